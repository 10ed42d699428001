/*
 * Gets a path from the Qt file dialog that fits the purpose, or from the answer function once one
 * is set, in which case no dialog opens.
 */
#include "app/filechooser.h"

#include <QDir>
#include <QFileDialog>

FileChooser::FileChooser(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("fileChooser"));
}

QString FileChooser::choose(QWidget *parent, Purpose purpose, const QString &suggestion) const
{
    // The function receives the suggestion unchanged, even when empty; the home folder is filled
    // in for the dialogs only.
    if (answer)
        return answer(purpose, suggestion);
    const QString start = suggestion.isEmpty() ? QDir::homePath() : suggestion;
    switch (purpose) {
    case ProjectFolder:
        return QFileDialog::getExistingDirectory(parent, tr("Choose the project's folder"), start,
                                                 QFileDialog::ShowDirsOnly);
    case LicenceFolder:
        return QFileDialog::getExistingDirectory(parent,
                                                 tr("Choose the folder to save the licences in"),
                                                 start, QFileDialog::ShowDirsOnly);
    case PackageListToRead:
        return QFileDialog::getOpenFileName(parent, tr("Open a package list"), start,
                                            tr("Package lists (*.txt);;All files (*)"));
    case PackageListToSave:
        return QFileDialog::getSaveFileName(parent, tr("Save the package list"), start,
                                            tr("Package lists (*.txt);;All files (*)"));
    }
    // Reached only with a value outside the enumeration. Without a default case, compilers can
    // warn about a purpose that is not handled.
    return QString();
}
