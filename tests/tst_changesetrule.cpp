// What the check boxes ask for: the change set as a pure function of the records and the
// tree's check states.
#include "changes/changeset.h"

#include <QtTest>

namespace {

// "path version" installed or not, with " -> update" for an update the listing names.
PackageInfo record(const QString &text, bool installed)
{
    // The arrow is a part of its own: "emulator 35.2.10 -> 35.3.11" splits into four, with the
    // update at index 3. A text of two parts gets an empty update.
    const QStringList parts = text.split(QLatin1Char(' '));
    return PackageInfo{parts.at(0), QStringLiteral("Package ") + parts.at(0), parts.at(1),
                       installed, parts.size() > 3 ? parts.at(3) : QString()};
}

// "path version" of each package, in order.
QStringList named(const PackageList &packages)
{
    // An update appears under the version that is installed, not the one it leads to, so the
    // expected lists say "emulator 35.2.10".
    QStringList names;
    for (const PackageInfo &package : packages)
        names << package.path + QLatin1Char(' ') + package.version;
    return names;
}

} // namespace

using States = QVector<int>; // a check state per record, in walk order

class TestChangeSetRule : public QObject
{
    Q_OBJECT

private slots:
    void changeSet_data();
    void changeSet();
};

// Unchecked on an installed record means removal, partly checked keeps it without its update, and
// checked takes the update if there is one.
void TestChangeSetRule::changeSet_data()
{
    QTest::addColumn<PackageList>("records");
    QTest::addColumn<States>("states");
    QTest::addColumn<QStringList>("removals");
    QTest::addColumn<QStringList>("updates");
    QTest::addColumn<QStringList>("installations");

    const PackageInfo emulator = record("emulator 35.2.10 -> 35.3.11", true);
    const PackageInfo newer = record("emulator 36.1.2", false);
    const PackageInfo platform = record("platforms;android-34 3", true);
    const PackageInfo ndk = record("ndk;27.0.1 27.0.1", false);
    const int no = Qt::Unchecked;
    const int partly = Qt::PartiallyChecked;
    const int yes = Qt::Checked;

    // The states at rest: an installed package with an update is partly checked, one without is
    // checked, and those not installed are unchecked.
    QTest::newRow("nothing asked") << PackageList{emulator, newer, platform, ndk}
                                   << States{partly, no, yes, no} << QStringList{}
                                   << QStringList{} << QStringList{};
    QTest::newRow("each kind, in walk order")
        << PackageList{ndk, emulator, platform} << States{yes, yes, no}
        << QStringList{"platforms;android-34 3"} << QStringList{"emulator 35.2.10"}
        << QStringList{"ndk;27.0.1 27.0.1"};
    QTest::newRow("an update unchecked removes it")
        << PackageList{emulator} << States{no} << QStringList{"emulator 35.2.10"} << QStringList{}
        << QStringList{};
    // The tool installs a path: the update's row and another version of its path are one
    // installation, the update.
    QTest::newRow("an update and another version of its path")
        << PackageList{emulator, newer} << States{yes, yes} << QStringList{}
        << QStringList{"emulator 35.2.10"} << QStringList{};
    QTest::newRow("the other version first in the walk")
        << PackageList{newer, emulator} << States{yes, yes} << QStringList{}
        << QStringList{"emulator 35.2.10"} << QStringList{};
    // Neither version is installed, so there is no update to prefer and the first in the walk
    // wins: 3.22.1, although 3.30.5 is newer.
    QTest::newRow("two versions of a path not installed")
        << PackageList{record("cmake 3.22.1", false), record("cmake 3.30.5", false)}
        << States{yes, yes} << QStringList{} << QStringList{} << QStringList{"cmake 3.22.1"};
    // The update is not asked for here, so it does not cover the path, and the ticked 36.1.2
    // counts as an installation.
    QTest::newRow("an update kept, another version of its path ticked")
        << PackageList{emulator, newer} << States{partly, yes} << QStringList{} << QStringList{}
        << QStringList{"emulator 36.1.2"};
}

void TestChangeSetRule::changeSet()
{
    QFETCH(PackageList, records);
    QFETCH(States, states);
    QFETCH(QStringList, removals);
    QFETCH(QStringList, updates);
    QFETCH(QStringList, installations);
    // A choice names its record by position. A row needs a state for each record, since
    // states.at(i) is read up to the last one.
    QVector<ChangeSet::Choice> choices;
    for (int i = 0; i < records.size(); ++i)
        choices.append({i, Qt::CheckState(states.at(i))});
    const ChangeSet changes = ChangeSet::of(records, choices);
    QCOMPARE(named(changes.removals), removals);
    QCOMPARE(named(changes.updates), updates);
    QCOMPARE(named(changes.installations), installations);
    // Updates lead in the joined list, whatever the walk says: in the second row the ndk is walked
    // first, yet the emulator comes before it.
    QCOMPARE(changes.installList(), changes.updates + changes.installations);
}

QTEST_APPLESS_MAIN(TestChangeSetRule)
#include "tst_changesetrule.moc"
