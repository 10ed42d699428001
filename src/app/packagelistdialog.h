#pragma once

#include "listing/packageinfo.h"

#include <QDialog>
#include <QStringList>

#include <memory>

class FileChooser;
class QTreeWidget;

namespace Ui {
class PackageListDialog;
}

// The package list of this SDK, as `sdkmanager --package_file=` reads it: the installed
// packages or those ticked now, in the tree's order, to save or copy; the licences accepted
// here, to save beside it; and the commands that install the same set on a build machine.
class PackageListDialog : public QDialog
{
    Q_OBJECT

public:
    static const QString defaultFileName;

    // tree and packages are the window's; channel is the listing's, which the install command
    // names when it is not Stable.
    PackageListDialog(QTreeWidget *tree, const PackageList &packages, const QString &sdkRoot,
                      int channel, const FileChooser &chooser, QWidget *parent = nullptr);
    ~PackageListDialog() override;

    // The commands that install a list of that name and the licences beside it.
    static QString commands(const QString &fileName, int channel);

private:
    void showList();
    void save();
    void saveLicences();

    const std::unique_ptr<Ui::PackageListDialog> ui;
    const QString sdkRoot;
    const int channel;
    const FileChooser &chooser;
    QStringList installed;
    QStringList ticked;
    QString savedAs;
};
