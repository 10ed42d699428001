#pragma once

#include "listing/packageinfo.h"
#include "project/projectneeds.h"

#include <QDialog>

#include <memory>

class QTreeWidget;

namespace Ui {
class ProjectNeedsDialog;
}

// What a Gradle project asks of the SDK, one row per package with the places that ask for it
// and its state in the listing: installed, will be installed, not in the listing, or
// unreadable. "Tick missing" ticks every listed package the project needs that is not
// installed, and nothing else.
class ProjectNeedsDialog : public QDialog
{
    Q_OBJECT

public:
    enum State { Installed, WillBeInstalled, NotListed, Unreadable };

    // tree and packages are the window's, read as the dialog opens and when it ticks.
    ProjectNeedsDialog(const ProjectNeeds &needs, QTreeWidget *tree, const PackageList &packages,
                       QWidget *parent = nullptr);
    ~ProjectNeedsDialog() override;

    static QString stateText(State state);

private:
    struct Row
    {
        QString package;
        QStringList places;
        State state = NotListed;
        // The listing's path for the package.
        QString listedPath;
    };

    void addRows(const ProjectNeeds &needs);
    void tickMissing();

    const std::unique_ptr<Ui::ProjectNeedsDialog> ui;
    QTreeWidget *const tree;
    const PackageList &packages;
    QVector<Row> rows;
};
