#pragma once

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

// Where the window asks the user for a file or a folder: the platform's file dialogs, or
// answers set beforehand, as the tests give them, since a native dialog cannot be driven.
class FileChooser : public QObject
{
    Q_OBJECT

public:
    enum Purpose { ProjectFolder, PackageListToRead, PackageListToSave, LicenceFolder };
    // The chosen path for the purpose and the suggested one; empty for none chosen.
    using Answer = std::function<QString(Purpose purpose, const QString &suggestion)>;

    explicit FileChooser(QObject *parent = nullptr);

    QString choose(QWidget *parent, Purpose purpose, const QString &suggestion = QString()) const;
    void setAnswer(Answer given) { answer = std::move(given); }

private:
    Answer answer;
};
