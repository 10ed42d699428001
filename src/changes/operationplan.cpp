/*
 * Puts removals and installations into one list whose order keeps a tool available, and checks
 * whether a tool remains at all. arrange() first finds the removal of the running tool's own
 * package, and only if there is one does it look for a successor among the installations.
 */
#include "changes/operationplan.h"

#include "tool/toolplaces.h"

#include <algorithm>

namespace {

// Of several tools the change set installs, the one most likely to run on a current Java.
int preference(const QString &path)
{
    if (path == QLatin1String("cmdline-tools;latest"))
        return 0;
    if (path.startsWith(QLatin1String("cmdline-tools;")))
        return 1;
    return 2;
}

} // namespace

OperationPlan OperationPlan::arrange(const PackageList &uninstallList,
                                     const PackageList &installList, const QString &toolPackage)
{
    OperationPlan plan;
    // Stays at the end of the list when toolPackage is empty or is not being removed; both special
    // places in the order then fall away.
    const auto ownRemoval = std::find_if(
        uninstallList.cbegin(), uninstallList.cend(), [&](const PackageInfo &package) {
            return !toolPackage.isEmpty() && package.path == toolPackage;
        });
    int successor = -1;
    if (ownRemoval != uninstallList.cend()) {
        for (int i = 0; i < installList.size(); ++i) {
            const QString &path = installList.at(i).path;
            // The strict comparison keeps the earlier of two equals: a "cmdline-tools;latest"
            // listed later replaces another "cmdline-tools;" package, but a second one of that
            // kind does not.
            if (ToolPlaces::providesTool(path) && path != toolPackage
                && (successor < 0 || preference(path) < preference(installList.at(successor).path)))
                successor = i;
        }
    }

    if (successor >= 0) {
        plan.list.append({false, installList.at(successor)});
        plan.successorIndex = 0;
    }
    // Compares positions, not paths, so just the one entry found above is held back for the end.
    for (auto removal = uninstallList.cbegin(); removal != uninstallList.cend(); ++removal)
        if (removal != ownRemoval)
            plan.list.append({true, *removal});
    // Updates before new packages: the overview lists them so, under a heading of their own.
    for (const bool updates : {true, false})
        for (int i = 0; i < installList.size(); ++i)
            if (i != successor && Operation{false, installList.at(i)}.isUpdate() == updates)
                plan.list.append({false, installList.at(i)});
    if (ownRemoval != uninstallList.cend())
        plan.list.append({true, *ownRemoval});
    return plan;
}

bool OperationPlan::leavesATool(const PackageList &uninstallList, const PackageList &installList,
                                const QStringList &toolPackages)
{
    const auto removed = [&uninstallList](const QString &path) {
        return std::any_of(uninstallList.cbegin(), uninstallList.cend(),
                           [&path](const PackageInfo &package) { return package.path == path; });
    };
    // With no toolPackages this is false, and only an installation can make the answer true.
    const bool kept = std::any_of(toolPackages.cbegin(), toolPackages.cend(),
                                  [&removed](const QString &path) { return !removed(path); });
    const bool installed
        = std::any_of(installList.cbegin(), installList.cend(), [](const PackageInfo &package) {
              return ToolPlaces::providesTool(package.path);
          });
    return kept || installed;
}
