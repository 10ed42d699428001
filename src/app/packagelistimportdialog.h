#pragma once

#include "listing/packageinfo.h"
#include "tool/packagelistreading.h"

#include <QDialog>

#include <memory>

class QTreeWidget;

namespace Ui {
class PackageListImportDialog;
}

// What ticking a package list would do: the packages it ticks (a path in several versions:
// the newest), those already installed, those the listing does not hold, and the list's
// warnings. OK ticks every path the list names, an installed one that was unticked again, and
// with removeOthers unticks the installed packages it does not name; nothing else changes.
class PackageListImportDialog : public QDialog
{
    Q_OBJECT

public:
    PackageListImportDialog(const PackageListReading &reading, const QString &fileName,
                            QTreeWidget *tree, const PackageList &packages,
                            QWidget *parent = nullptr);
    ~PackageListImportDialog() override;

    void accept() override;

private:
    void showRemovals();

    const std::unique_ptr<Ui::PackageListImportDialog> ui;
    QTreeWidget *const tree;
    const PackageList &packages;
    QStringList paths;
};
