#pragma once

#include "listing/packageinfo.h"

#include <QStringList>
#include <QVector>

// The order in which a change set is carried out: every removal, then every update, then
// every other installation, as the user listed them, except where the tool itself is at stake. The
// package that holds the running tool is removed last, after everything else; a package that puts
// another tool in place is installed first, so that the operations after it can run with that tool.
class OperationPlan
{
public:
    struct Operation
    {
        bool removal = false;
        PackageInfo package;
        // An installation of a newer version of an installed package, in its place.
        bool isUpdate() const
        {
            return !removal && package.installed && !package.updateVersion.isEmpty();
        }
    };

    // toolPackage: the package that holds the tool the run starts with ("tools",
    // "cmdline-tools;latest"...), or empty when that is not known.
    static OperationPlan arrange(const PackageList &uninstallList, const PackageList &installList,
                                 const QString &toolPackage);

    // Whether the SDK keeps a tool after the change set: of the packages that hold one now
    // (toolPackages), one that is not removed, or one that is installed.
    static bool leavesATool(const PackageList &uninstallList, const PackageList &installList,
                            const QStringList &toolPackages);

    const QVector<Operation> &operations() const { return list; }
    int size() const { return list.size(); }
    const Operation &at(int index) const { return list.at(index); }
    // The position of the installation whose tool the later operations use, or -1.
    int successor() const { return successorIndex; }

private:
    QVector<Operation> list;
    int successorIndex = -1;
};
