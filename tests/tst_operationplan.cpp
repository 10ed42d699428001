// The order of a run where the tool itself is removed or replaced.
#include "changes/operationplan.h"

#include <QtTest>

namespace {

// A path with " -> 2" after it is an update of its installed version 1 to 2.
PackageList packages(const QStringList &paths)
{
    PackageList list;
    for (const QString &path : paths) {
        // "platform-tools -> 2" splits into the path and "2"; a plain path gives one part.
        const QStringList update = path.split(QStringLiteral(" -> "));
        // Only an update is marked as installed. For a plain path, value(1) is out of range and
        // yields an empty string, so updateVersion stays empty.
        list.append(PackageInfo{update.constFirst(), QString(), QStringLiteral("1"),
                                update.size() > 1, update.value(1)});
    }
    return list;
}

} // namespace

class TestOperationPlan : public QObject
{
    Q_OBJECT

private slots:
    void arrange_data();
    void arrange();
    void leavesATool_data();
    void leavesATool();
};

// Each row gives the two lists as the user might have chosen them, the package the running tool
// belongs to, and the order expected of the plan. The lists use the notation of packages(), and
// the expected order adds a sign in front.
void TestOperationPlan::arrange_data()
{
    QTest::addColumn<QStringList>("uninstall");
    QTest::addColumn<QStringList>("install");
    QTest::addColumn<QString>("toolPackage");
    QTest::addColumn<QStringList>("order"); // "-path" removes, "+path" installs
    // Index in the order of the installation that takes over from the running tool, or -1 where
    // none does.
    QTest::addColumn<int>("successor");

    QTest::newRow("no tool at stake: removals, then installations, as listed")
        << QStringList{"platforms;android-34", "emulator"} << QStringList{"build-tools;35.0.0"}
        << "cmdline-tools;latest"
        << QStringList{"-platforms;android-34", "-emulator", "+build-tools;35.0.0"} << -1;
    // The tool's package stands second in the list but moves behind emulator, since the removals
    // before it still need a tool to carry them out.
    QTest::newRow("uninstall all: the tool's own package last")
        << QStringList{"build-tools;34.0.0", "cmdline-tools;latest", "emulator"} << QStringList{}
        << "cmdline-tools;latest"
        << QStringList{"-build-tools;34.0.0", "-emulator", "-cmdline-tools;latest"} << -1;
    // Both ends of the plan change here: the new tool moves ahead of build-tools and of all
    // removals to index 0, and the old one goes after the last installation. What lies between
    // keeps the usual order, removals first.
    QTest::newRow("replaced by a versioned one: the new one first, the old one last")
        << QStringList{"cmdline-tools;latest", "emulator"}
        << QStringList{"build-tools;35.0.0", "cmdline-tools;9.0"} << "cmdline-tools;latest"
        << QStringList{"+cmdline-tools;9.0", "-emulator", "+build-tools;35.0.0",
                       "-cmdline-tools;latest"}
        << 0;
    QTest::newRow("from the old tools to the command-line tools")
        << QStringList{"tools"} << QStringList{"platform-tools", "cmdline-tools;latest"} << "tools"
        << QStringList{"+cmdline-tools;latest", "+platform-tools", "-tools"} << 0;
    // The latest package goes first although 9.0 is listed before it. Only one successor is moved
    // to the front; 9.0 stays among the ordinary installations.
    QTest::newRow("of several new tools, the latest command-line tools")
        << QStringList{"tools"} << QStringList{"cmdline-tools;9.0", "cmdline-tools;latest"}
        << "tools" << QStringList{"+cmdline-tools;latest", "+cmdline-tools;9.0", "-tools"} << 0;
    // The running tool's package is not in the uninstall list, so no successor is needed and 9.0
    // gets no precedence over the removal.
    QTest::newRow("another tool installed while the running one stays: as listed")
        << QStringList{"emulator"} << QStringList{"cmdline-tools;9.0"} << "cmdline-tools;latest"
        << QStringList{"-emulator", "+cmdline-tools;9.0"} << -1;
    // The third path component keeps this package from counting as a tool, so the successor is -1.
    // The running tool's removal still goes last, which is why the installation precedes it.
    QTest::newRow("a package under cmdline-tools that is no tool")
        << QStringList{"cmdline-tools;latest"} << QStringList{"cmdline-tools;latest;docs"}
        << "cmdline-tools;latest"
        << QStringList{"+cmdline-tools;latest;docs", "-cmdline-tools;latest"} << -1;
    // ndk;27 is listed first but is new, so both updates pass it. The updates keep their own
    // order: platform-tools, then cmake.
    QTest::newRow("updates between the removals and the new packages")
        << QStringList{"emulator"} << QStringList{"ndk;27", "platform-tools -> 2", "cmake;3.30 -> 2"}
        << "cmdline-tools;latest"
        << QStringList{"-emulator", "+platform-tools -> 2", "+cmake;3.30 -> 2", "+ndk;27"} << -1;
    // An update leaves the tool at the same path and removes nothing, so there is no successor. It
    // comes first only because updates precede new packages.
    QTest::newRow("the running tool updated in its place: not moved")
        << QStringList{} << QStringList{"cmdline-tools;latest -> 2", "emulator"}
        << "cmdline-tools;latest" << QStringList{"+cmdline-tools;latest -> 2", "+emulator"} << -1;
    // With an empty tool package no removal can be recognised as the tool's own, so
    // cmdline-tools;latest is neither held back nor given a successor.
    QTest::newRow("the tool's package unknown: as listed")
        << QStringList{"cmdline-tools;latest", "emulator"} << QStringList{"cmdline-tools;9.0"} << ""
        << QStringList{"-cmdline-tools;latest", "-emulator", "+cmdline-tools;9.0"} << -1;
}

void TestOperationPlan::arrange()
{
    QFETCH(QStringList, uninstall);
    QFETCH(QStringList, install);
    QFETCH(QString, toolPackage);
    QFETCH(QStringList, order);
    QFETCH(int, successor);
    const OperationPlan plan =
        OperationPlan::arrange(packages(uninstall), packages(install), toolPackage);
    QStringList shown;
    // Writes each operation in the notation of the expected order, so that an update reads
    // "+platform-tools -> 2" and a mismatch shows as readable text.
    for (const OperationPlan::Operation &operation : plan.operations())
        shown << (operation.removal ? QLatin1Char('-') : QLatin1Char('+')) + operation.package.path
                + (operation.isUpdate() ? QStringLiteral(" -> ") + operation.package.updateVersion
                                        : QString());
    QCOMPARE(shown, order);
    QCOMPARE(plan.successor(), successor);
}

// Asks whether a tool remains once both lists are carried out. toolPackages names the packages
// that hold a tool before the run.
void TestOperationPlan::leavesATool_data()
{
    QTest::addColumn<QStringList>("uninstall");
    QTest::addColumn<QStringList>("install");
    QTest::addColumn<QStringList>("toolPackages");
    QTest::addColumn<bool>("leaves");

    QTest::newRow("nothing of the tool touched")
        << QStringList{"emulator"} << QStringList{} << QStringList{"cmdline-tools;latest"} << true;
    QTest::newRow("its only tool removed") << QStringList{"cmdline-tools;latest"} << QStringList{}
                                           << QStringList{"cmdline-tools;latest"} << false;
    // Removing tools leaves cmdline-tools;latest, so one remaining tool is enough.
    QTest::newRow("one of two tools removed")
        << QStringList{"tools"} << QStringList{} << QStringList{"tools", "cmdline-tools;latest"}
        << true;
    QTest::newRow("both removed") << QStringList{"tools", "cmdline-tools;latest"} << QStringList{}
                                  << QStringList{"tools", "cmdline-tools;latest"} << false;
    // The only tool goes, but the installation of 9.0 brings another, so the install list counts
    // as well.
    QTest::newRow("replaced") << QStringList{"cmdline-tools;latest"}
                              << QStringList{"cmdline-tools;9.0"}
                              << QStringList{"cmdline-tools;latest"} << true;
}

void TestOperationPlan::leavesATool()
{
    QFETCH(QStringList, uninstall);
    QFETCH(QStringList, install);
    QFETCH(QStringList, toolPackages);
    QFETCH(bool, leaves);
    QCOMPARE(OperationPlan::leavesATool(packages(uninstall), packages(install), toolPackages),
             leaves);
}

QTEST_APPLESS_MAIN(TestOperationPlan)
#include "tst_operationplan.moc"
