/*
 * Feeds recorded and hand-written package listings to parsePackageListing and compares the records
 * it returns, in three layouts: blocks of labelled lines, tables aligned in columns and tables
 * divided by '|'. Expected records are written out in the rows, read from a record file, or
 * computed from the same text by a regular expression that serves as a second, simpler parser.
 * That expression knows nothing of updates, so those tests clear the updates before comparing
 * records and check them separately. Recorded texts are also altered or cut at known places, and
 * the helpers doing this abort when the place is not found.
 */
#include "listing/packagelisting.h"

#include "fakesdk.h"
#include "listingtext.h"

#include <QMap>
#include <QRegularExpression>
#include <QtTest>

namespace {

// The location is not set here. Rows whose text has an Installed Location line still expect these
// records to compare equal, so the comparison has to leave the location out; installedLocation()
// checks it instead.
PackageInfo package(const QString &path, const QString &description, const QString &version,
                    bool installed, const QString &updateVersion = QString())
{
    return PackageInfo{path, description, version, installed, updateVersion};
}

// Takes the list by value, so a caller can clear the updates for one comparison and still inspect
// them in its own list afterwards.
PackageList withoutUpdates(PackageList packages)
{
    for (PackageInfo &p : packages)
        p.updateVersion.clear();
    return packages;
}

// "path version -> update" for each record with an update, in record order.
QStringList updatesOf(const PackageList &packages)
{
    // The three-argument arg() fills its places in one pass, so a '%' followed by a digit inside a
    // path would not be replaced again.
    QStringList updates;
    for (const PackageInfo &p : packages)
        if (!p.updateVersion.isEmpty())
            updates.append(QStringLiteral("%1 %2 -> %3").arg(p.path, p.version, p.updateVersion));
    return updates;
}

// Records kept in a file of the test data: one a line, tab separated: path, version,
// 1 when installed, description.
PackageList recordsFile(const QString &name)
{
    PackageList records;
    const QList<QByteArray> lines = readTestData(name).split('\n');
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        // Skips the empty piece after the last line feed, but also any line with another number of
        // tabs. A record without a description must keep its third tab to be counted.
        if (fields.size() == 4)
            records.append(package(QString::fromUtf8(fields.at(0)), QString::fromUtf8(fields.at(3)),
                                   QString::fromUtf8(fields.at(1)), fields.at(2) == "1"));
    }
    return records;
}

// text with its one occurrence of from replaced by to.
QByteArray replaced(QByteArray text, const QByteArray &from, const QByteArray &to)
{
    // Demanding exactly one match keeps a changed fixture from leaving a row with unaltered text,
    // or from changing a second place unnoticed.
    if (text.count(from) != 1)
        qFatal("not once in the text: %s", from.constData());
    return text.replace(from, to);
}

// text up to where marker starts, or up to its end when through is set.
QByteArray cutAt(const QByteArray &text, const QByteArray &marker, bool through = false)
{
    // The first occurrence counts. With through set, the marker itself may end in the middle of a
    // value: "    Remote Version: 45" leaves "45" of 45.0.0 as the last characters.
    const int at = text.indexOf(marker);
    if (at < 0)
        qFatal("not in the text: %s", marker.constData());
    return text.left(at + (through ? marker.size() : 0));
}

// The records of the old tools' non-verbose listing as recorded, read by eye.
PackageList pipeTableRecords()
{
    // The lists are compared element by element, so the records stand in the parser's order, not
    // the printed one: google_apis;x86_64 comes before google_apis_playstore;x86 because ';'
    // (0x3B) is below '_' (0x5F). No update is set; pipeTable_data() adds the one it needs.
    const QString googleApis = QStringLiteral("Google APIs");
    const QString addOn = QStringLiteral("add-ons;addon-google_apis-google-%1");
    return PackageList{
        package(addOn.arg(15), googleApis, "3", false),
        package(addOn.arg(16), googleApis, "4", false),
        package(addOn.arg(17), googleApis, "4", false),
        package(addOn.arg(18), googleApis, "4", false),
        package(addOn.arg(19), googleApis, "20", false),
        package(addOn.arg(21), googleApis, "1", false),
        package(addOn.arg(22), googleApis, "1", false),
        package(addOn.arg(23), googleApis, "1", false),
        package("emulator", "Android Emulator", "30.0.5", true),
        package("extras;android;m2repository", "Android Support Repository", "47.0.0", true),
        package("extras;google;m2repository", "Google Repository", "58", true),
        package("patcher;v4", "SDK Patch Applier v4", "1", true),
        package("platform-tools", "Android SDK Platform-Tools", "29.0.6", true),
        package("system-images;android-Q;android-tv;x86", "Android TV Intel x86 Atom System Image",
                "1", false),
        package("system-images;android-R;google_apis;x86",
                "Google APIs Intel x86 Atom System Image", "4", false),
        package("system-images;android-R;google_apis;x86_64",
                "Google APIs Intel x86 Atom_64 System Image", "4", false),
        package("system-images;android-R;google_apis_playstore;x86",
                "Google Play Intel x86 Atom System Image", "4", false),
        package("tools", "Android SDK Tools 1", "1.0.0", true)};
}

// The block expression the listing format is defined by, applied as a global match. It is
// the oracle for output on which the line-end mends make no difference.
PackageList referenceParse(const QByteArray &output)
{
    // Text after the first NUL is dropped here as well, as the parser is expected to do.
    const int nul = output.indexOf('\0');
    const QString text = QString::fromUtf8(output.constData(), nul < 0 ? output.size() : nul);
    // The expression needs a line feed before the path and uses up the one after the version. It
    // therefore misses a block on the very first line, and one that directly follows another
    // block's Version line. Its blanks after a label may also run over a line feed: with an empty
    // Version, the next line becomes the version. Texts given to it must avoid these cases, which
    // parse_data() covers with written-out records.
    static const QRegularExpression block(QStringLiteral(
        "\n([^ \n]+)\n    Description:[\\s\\t]*([^\n]*)\n    Version:[\\s\\t]*([^\n]*)\n"
        "(    Installed Location)?"));
    // The key of path and version merges repeated blocks and also sorts the result, first by path
    // and then by version, in the order the parser must return.
    QMap<QPair<QString, QString>, QPair<QString, bool>> store;
    auto matches = block.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const auto key = qMakePair(match.captured(1), match.captured(3));
        const bool installed = !match.captured(4).isEmpty();
        // A repeated block can only turn the record to installed. It never turns it back, and the
        // description of the first block stays.
        auto found = store.find(key);
        if (found == store.end())
            store.insert(key, qMakePair(match.captured(2), installed));
        else if (installed)
            found->second = true;
    }
    PackageList result;
    for (auto it = store.cbegin(); it != store.cend(); ++it)
        result.append(package(it.key().first, it.value().first, it.key().second, it.value().second));
    return result;
}

// Makes up a location for an installed package and passes an empty one otherwise. No blank line is
// added here; rows put line feeds between blocks themselves, since some of them test blocks that
// touch.
QByteArray block(const QByteArray &path, const QByteArray &description, const QByteArray &version,
                 bool installed = false)
{
    return ListingText::block(path, description, version,
                              installed ? "/opt/sdk/" + path : QByteArray());
}

} // namespace

namespace QTest {
// Lets a failed QCOMPARE print whole records. It has to be declared before the first comparison
// that uses it, and the text must come from qstrdup because Qt Test releases it with delete[].
template<>
char *toString(const PackageInfo &p)
{
    const QString state = p.installed ? QStringLiteral("installed") : QStringLiteral("available");
    QString text
        = QStringLiteral("{%1 | %2 | %3 | %4").arg(p.path, p.description, p.version, state);
    if (!p.updateVersion.isEmpty())
        text += QStringLiteral(" | update %1").arg(p.updateVersion);
    return qstrdup((text + QLatin1Char('}')).toUtf8().constData());
}
} // namespace QTest

// Qt Test calls a slot's "_data" partner before it and then runs the slot once for each row. Some
// data slots also call another one's to take over its rows.
class TestPackageListing : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void recordedListingsMatchTheBlockExpression_data();
    void recordedListingsMatchTheBlockExpression();
    void windowsLineEndsGiveTheSameRecords_data();
    void windowsLineEndsGiveTheSameRecords();
    void recordedMacListing();
    void table_data();
    void table();
    void updates_data();
    void updates();
    void cutInsideTheUpdatesSection_data();
    void cutInsideTheUpdatesSection();
    void pipeTable_data();
    void pipeTable();
    void installedLocation_data();
    void installedLocation();
};

// Expected lists are complete: a row fails on a record too many, on another order and on a wrong
// update version, not only on a missing record.
void TestPackageListing::parse_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<PackageList>("expected");

    QTest::newRow("example listing")
        << QByteArray("Package listing\n---------------\n"
                      "build-tools;25.0.2\n"
                      "    Description:        Android SDK Build-Tools 25.0.2\n"
                      "    Version:            25.0.2\n"
                      "    Installed Location: /opt/sdk/build-tools/25.0.2\n\n"
                      "build-tools;25.0.2\n"
                      "    Description:        Android SDK Build-Tools 25.0.2\n"
                      "    Version:            25.0.2\n\n"
                      "platforms;android-25\n"
                      "    Description:        Android SDK Platform 25\n"
                      "    Version:            3\n\n")
        << PackageList{package("build-tools;25.0.2", "Android SDK Build-Tools 25.0.2", "25.0.2", true),
                       package("platforms;android-25", "Android SDK Platform 25", "3", false)};

    QTest::newRow("empty output") << QByteArray() << PackageList{};
    // Headings, rulers and the closing word have no Description line after them, so none of them
    // may become a path.
    QTest::newRow("headings only")
        << QByteArray("Installed packages:\n--------------------------------------\n\n"
                      "Available Packages:\n--------------------------------------\n\ndone\n")
        << PackageList{};

    // Both versions remain records of their own. Only the installed one carries the update, here
    // worked out from the versions since the text has no updates section.
    QTest::newRow("two versions of one path: the newer one is the update")
        << QByteArray("\n" + block("tools", "Android SDK Tools", "25.2.5", true) + "\n"
                      + block("tools", "Android SDK Tools", "25.3.1") + "\n")
        << PackageList{package("tools", "Android SDK Tools", "25.2.5", true, "25.3.1"),
                       package("tools", "Android SDK Tools", "25.3.1", false)};

    // Three blocks share path and version and become one record. The third, not installed, must
    // not undo what the second established.
    QTest::newRow("available first, installed later: first description wins")
        << QByteArray("\n" + block("emulator", "first", "25.3.0") + "\n"
                      + block("emulator", "second", "25.3.0", true) + "\n"
                      + block("emulator", "third", "25.3.0") + "\n")
        << PackageList{package("emulator", "first", "25.3.0", true)};

    // Two malformed blocks come first, to show that the parser goes on to the valid one after
    // rejecting them.
    QTest::newRow("indented path line or path with a space is no block")
        << QByteArray("\n  indented\n    Description:        a\n    Version:            1\n\n"
                      "with space\n    Description:        b\n    Version:            1\n\n"
                      "ok\n    Description:        c\n    Version:            1\n")
        << PackageList{package("ok", "c", "1", false)};

    QTest::newRow("empty description")
        << QByteArray("\ndocs\n    Description:\n    Version:            1\n\n")
        << PackageList{package("docs", "", "1", false)};

    // The value ends with its line even when it is empty. referenceParse would skip over the line
    // feed here and read "second" as the version, losing the second block.
    QTest::newRow("empty version stays empty and the next block is kept")
        << QByteArray("\nfirst\n    Description:        a\n    Version:\n"
                      "second\n    Description:        b\n    Version:            2\n")
        << PackageList{package("first", "a", "", false), package("second", "b", "2", false)};

    // The blanks after the label are skipped up to the line end and no further, so the next line
    // is still seen as the location marker.
    QTest::newRow("empty version with blanks before the line end")
        << QByteArray("\nfirst\n    Description:        a\n    Version:   \t\n"
                      "    Installed Location: /x\n")
        << PackageList{package("first", "a", "", true)};

    // No line feed precedes the path. The start of the output has to count as the start of a line.
    QTest::newRow("block at the very start of the output")
        << block("platform-tools", "Android SDK Platform-Tools", "25.0.4")
        << PackageList{package("platform-tools", "Android SDK Platform-Tools", "25.0.4", false)};

    // The line feed that ends the Version line also has to serve as the one before the next path,
    // as no blank line separates the two blocks.
    QTest::newRow("block right after a Version line")
        << QByteArray("\n" + block("a", "first", "1") + block("b", "second", "2"))
        << PackageList{package("a", "first", "1", false), package("b", "second", "2", false)};

    QTest::newRow("block right after an Installed Location line")
        << QByteArray("\n" + block("a", "first", "1", true) + block("b", "second", "2"))
        << PackageList{package("a", "first", "1", true), package("b", "second", "2", false)};

    // A Version line that ends with the output still completes its record.
    QTest::newRow("last Version line without a line feed")
        << QByteArray("\nndk-bundle\n    Description:        NDK\n    Version:            14.0.3770861")
        << PackageList{package("ndk-bundle", "NDK", "14.0.3770861", false)};

    // The CR must not stay in a value. The empty values of docs show it best: they have to come
    // out as "", not as a single CR.
    QTest::newRow("carriage returns belong to the line end")
        << QByteArray("Installed packages:\r\n\r\n"
                      "build-tools;25.0.2\r\n"
                      "    Description:        Build-Tools\r\n"
                      "    Version:            25.0.2\r\n"
                      "    Installed Location: C:\\sdk\\build-tools\\25.0.2\r\n\r\n"
                      "docs\r\n    Description:\r\n    Version:\r\n")
        << PackageList{package("build-tools;25.0.2", "Build-Tools", "25.0.2", true),
                       package("docs", "", "", false)};

    // Blanks are dropped between label and value only, so "3.6 " keeps its last character and
    // would be another key than "3.6".
    QTest::newRow("trailing blanks are part of the value")
        << QByteArray("\ncmake\n    Description:        CMake  \n    Version:            3.6 \n")
        << PackageList{package("cmake", "CMake  ", "3.6 ", false)};

    QTest::newRow("tabs after the label")
        << QByteArray("\ncmake\n    Description:\t\tCMake\n    Version:\t3.6\n")
        << PackageList{package("cmake", "CMake", "3.6", false)};

    // The Dependencies line in between breaks the link, so the package counts as available
    // although a location is printed further down.
    QTest::newRow("Installed Location must follow the Version line directly")
        << QByteArray("\ntools\n    Description:        Tools\n    Version:            25\n"
                      "    Dependencies:\n    Installed Location: /opt/sdk/tools\n")
        << PackageList{package("tools", "Tools", "25", false)};

    // Only the beginning of the line is compared, without the colon, which matches the last group
    // of the expression in referenceParse.
    QTest::newRow("a line starting with the Installed Location words is the marker")
        << QByteArray("\ntools\n    Description:        Tools\n    Version:            25\n"
                      "    Installed Locations elsewhere\n")
        << PackageList{package("tools", "Tools", "25", true)};

    // Each block breaks one rule: a lower-case label, five spaces instead of four, and a tab in
    // place of the spaces before Version.
    QTest::newRow("labels are case-sensitive and need four spaces")
        << QByteArray("\na\n    description:        x\n    Version:            1\n\n"
                      "b\n     Description:        x\n    Version:            1\n\n"
                      "c\n    Description:        x\n\tVersion:            1\n")
        << PackageList{};

    // The NUL is built with a count, because one inside a string literal would end the text at
    // that point.
    QTest::newRow("nothing after the first NUL byte is read")
        << QByteArray("\n" + block("a", "first", "1") + "\n" + QByteArray(1, '\0') + "\n"
                      + block("b", "second", "2"))
        << PackageList{package("a", "first", "1", false)};

    // 'Z' (0x5A) comes before 'a' (0x61), and '-' (0x2D) before ';' (0x3B). Version "10" comes
    // before "9" because records are sorted as text; which version is newer is decided
    // differently, by number.
    QTest::newRow("order by UTF-16 code units, path then version")
        << QByteArray("\n" + block("a", "lower", "1") + "\n" + block("Z", "upper", "1") + "\n"
                      + block("m", "nine", "9") + "\n" + block("m", "ten", "10") + "\n"
                      + block("a;b", "child", "1") + "\n" + block("a-b", "dash", "1") + "\n")
        << PackageList{package("Z", "upper", "1", false), package("a", "lower", "1", false),
                       package("a-b", "dash", "1", false), package("a;b", "child", "1", false),
                       package("m", "ten", "10", false), package("m", "nine", "9", false)};

    // The literal is split before the "e" because a hex escape takes in every hex digit that
    // follows: unsplit, \x9fe would be read as one escape.
    QTest::newRow("UTF-8 texts")
        << QByteArray("\nextras;caf\xc3\xa9\n    Description:        Gr\xc3\xbc\xc3\x9f" "e \xe2\x9c\x93\n"
                      "    Version:            1\n")
        << PackageList{package(QStringLiteral("extras;caf\u00e9"),
                               QStringLiteral("Gr\u00fc\u00dfe \u2713"), "1", false)};

    QTest::newRow("small fake repository")
        << readTestData(QStringLiteral("listing-small-fake-repository.txt"))
        << PackageList{package("depended_on", "fake package", "1", false),
                       package("depends_on", "fake package", "1", false),
                       package("test;p1", "package 1", "1", true),
                       package("test;remote1", "fake package", "1", false),
                       package("upgrade", "upgrade v1", "1", true, "2"),
                       package("upgrade", "upgrade v2", "2", false)};
}

void TestPackageListing::parse()
{
    QFETCH(QByteArray, output);
    QFETCH(PackageList, expected);
    QCOMPARE(parsePackageListing(output), expected);
}

// Two other tests take over these rows. A fixture added here must therefore be readable by
// referenceParse and also hold an "Available Updates:" section with at least one update, or
// cutInsideTheUpdatesSection() fails.
void TestPackageListing::recordedListingsMatchTheBlockExpression_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("mac 2017") << QStringLiteral("listing-mac-2017-tools25.txt");
    QTest::newRow("small fake repository") << QStringLiteral("listing-small-fake-repository.txt");
}

void TestPackageListing::recordedListingsMatchTheBlockExpression()
{
    QFETCH(QString, fixture);
    const QByteArray output = readTestData(fixture);
    const PackageList expected = referenceParse(output);
    // Guards against a comparison of two empty lists, which would pass without showing anything.
    QVERIFY(!expected.isEmpty());
    QCOMPARE(withoutUpdates(parsePackageListing(output)), expected);
}

void TestPackageListing::windowsLineEndsGiveTheSameRecords_data()
{
    // Adds the "fixture" column as well as the rows, so the column must not be added again. The
    // tables can only join here, because this test compares the parser with itself and not with
    // the block expression.
    recordedListingsMatchTheBlockExpression_data();
    QTest::newRow("2026 table") << QStringLiteral("listing-2026-android-cli-table.txt");
    QTest::newRow("pipe table") << QStringLiteral("listing-nonverbose-pipe-table.txt");
}

void TestPackageListing::windowsLineEndsGiveTheSameRecords()
{
    QFETCH(QString, fixture);
    QByteArray output = readTestData(fixture);
    const PackageList unix = parsePackageListing(output);
    QVERIFY(!unix.isEmpty());
    // replace() changes output in place, so the listing with plain line feeds has to be parsed
    // before this line.
    QCOMPARE(parsePackageListing(output.replace("\n", "\r\n")), unix);
}

void TestPackageListing::recordedMacListing()
{
    const PackageList packages
        = parsePackageListing(readTestData(QStringLiteral("listing-mac-2017-tools25.txt")));
    // Looks for path and version together, since one path can have several records, as
    // platform-tools has here.
    const auto find = [&packages](const QString &path, const QString &version) {
        for (const PackageInfo &p : packages)
            if (p.path == path && p.version == version)
                return p;
        return PackageInfo{};
    };
    // Listed as installed and as available: merged into one installed record.
    QCOMPARE(find("build-tools;19.1.0", "19.1.0"),
             package("build-tools;19.1.0", "Android SDK Build-Tools 19.1", "19.1.0", true));
    // The corrupt line is kept as printed.
    QCOMPARE(find("system-images;android-10;default;armeabi-v7a", "4       4").description,
             QStringLiteral("ARM EABI v7a System Image"));
    // Two versions: the installed one and the newer available one.
    QCOMPARE(find("platform-tools", "25.0.3").installed, true);
    QCOMPARE(find("platform-tools", "25.0.4").installed, false);
    // Entries of the updates section are not blocks.
    for (const PackageInfo &p : packages)
        QVERIFY2(!p.version.contains(QLatin1String("Version")), qPrintable(p.path));
    // The same order as referenceParse gets from its map: by path, and by version as text where
    // the paths are equal.
    QVERIFY(std::is_sorted(packages.cbegin(), packages.cend(),
                           [](const PackageInfo &a, const PackageInfo &b) {
                               return a.path != b.path ? a.path < b.path : a.version < b.version;
                           }));
}

// Each row checks one record in full and the total number of records. For the 2026 listing that
// total is 5 + 51 - 4 = 52, as a package listed in both sections becomes one record.
void TestPackageListing::table_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<int>("count");
    QTest::addColumn<PackageInfo>("expected"); // one of the records

    const QByteArray recorded = readTestData(QStringLiteral("listing-2026-android-cli-table.txt"));
    // 5 installed rows, 51 available ones, 4 of them listed in both sections.
    QTest::newRow("2026: available row")
        << recorded << 52
        << package("add-ons;addon-google_apis-google-24", "Google APIs", "1.0.0", false);
    QTest::newRow("2026: installed and available merge")
        << recorded << 52 << package("emulator", "Android Emulator", "37.1.11", true);
    QTest::newRow("2026: installed only")
        << recorded << 52
        << package("ndk;29.0.14206865", "NDK (Side by side) 29.0.14206865", "29.0.14206865", true);
    // The version is the last cell of this row. The description must come out empty and the record
    // must not be dropped.
    QTest::newRow("2026: row without description")
        << recorded << 52 << package("cmake;9.9.9", "", "9.9.9", false);
    QTest::newRow("2026: description with a run of blanks")
        << recorded << 52 << package("build;templates", "Android Project   Templates", "0.1.1", false);
    QTest::newRow("2026: version with a blank")
        << recorded << 52 << package("ndk-bundle", "NDK", "22.1.7171670 (+13)", false);
    QTest::newRow("2026: four components")
        << recorded << 52
        << package("system-images;android-37.0;google_apis;x86_64",
                   "Google APIs Intel x86_64 Atom System Image", "6.0.0", false);

    // The cells start at the same columns in each row, and that is what tells them apart. One
    // blank separates "build/templates" from its version, fewer than the three inside "Project
    // Templates", so a split at runs of blanks would fail. The '/' of a path becomes ';'. Five
    // rows give 4 records because platform-tools is in both sections.
    const QByteArray narrow = "Warning: Flag --verbose is no longer supported. Ignoring.\n"
                              "Installed packages:\n"
                              "  platform-tools  35.0.2      Platform-Tools\n"
                              "Available packages:\n"
                              "  platform-tools  35.0.2      Platform-Tools\n"
                              "  ndk-bundle      22.1 (+13)  NDK\n"
                              "  build/templates 0.1.1       Project   Templates\n"
                              "  cmake/9.9.9     9.9.9\n";
    QTest::newRow("other widths: version with a blank")
        << narrow << 4 << package("ndk-bundle", "NDK", "22.1 (+13)", false);
    QTest::newRow("other widths: description with a run of blanks")
        << narrow << 4 << package("build;templates", "Project   Templates", "0.1.1", false);
    QTest::newRow("other widths: installed")
        << narrow << 4 << package("platform-tools", "Platform-Tools", "35.0.2", true);
    QTest::newRow("other widths, Windows line ends")
        << QByteArray(narrow).replace("\n", "\r\n") << 4
        << package("cmake;9.9.9", "", "9.9.9", false);
    // An unknown heading ends the installed section. The second tools row must not reset the
    // installed mark of the first, and merging the two leaves 2 records.
    QTest::newRow("a further section is read as not installed")
        << QByteArray("Installed packages:\n  tools  26.1.1  SDK Tools\n"
                      "Obsolete packages:\n  docs   1       Documentation\n"
                      "  tools  26.1.1  SDK Tools\n")
        << 2 << package("tools", "SDK Tools", "26.1.1", true);
    // The versions start at columns 8 and 14, counted from 0, so no common cell borders exist.
    // Each row is then split at its own runs of blanks: the single blank inside "22.1.7171670
    // (+13)" stays, the four after it separate.
    QTest::newRow("rows that share no column are read one by one")
        << QByteArray("Available packages:\n  docs  1  Documentation for Android SDK\n"
                      "  ndk-bundle  22.1.7171670 (+13)    NDK\n")
        << 2 << package("ndk-bundle", "NDK", "22.1.7171670 (+13)", false);
    // One row stands before any section heading and another is indented by four blanks instead of
    // two, so a single record remains.
    QTest::newRow("rows outside a section and banner lines are skipped")
        << QByteArray("WARNING: The SDK Manager CLI tool (sdkmanager) is deprecated.\n"
                      "  stray  1  Not in a section\n\n"
                      "Available packages:\n  emulator  37.1.11  Android Emulator\n"
                      "    deeper  1  Not a row\n")
        << 1 << package("emulator", "Android Emulator", "37.1.11", false);

    // One valid block is enough for the table rows to be ignored altogether: the emulator row adds
    // nothing, and the count is 1.
    QTest::newRow("blocks win over a table")
        << QByteArray("Available packages:\n  emulator  37.1.11  From the table\n"
                      "\ntools\n    Description:        Android SDK Tools\n"
                      "    Version:            25.3.1\n")
        << 1 << package("tools", "Android SDK Tools", "25.3.1", false);
}

void TestPackageListing::table()
{
    QFETCH(QByteArray, output);
    QFETCH(int, count);
    QFETCH(PackageInfo, expected);

    const PackageList packages = parsePackageListing(output);
    QCOMPARE(packages.size(), count);
    const auto found = std::find_if(packages.cbegin(), packages.cend(), [&](const PackageInfo &p) {
        return p.path == expected.path && p.version == expected.version;
    });
    // Has to come before the comparison, which would otherwise read through the end iterator.
    QVERIFY2(found != packages.cend(), qPrintable(expected.path));
    QCOMPARE(*found, expected);
    // These rules hold for each record, not only for the expected one: separators are converted,
    // and the padding of a column does not end up in the version.
    for (const PackageInfo &p : packages) {
        QVERIFY2(!p.path.contains(QLatin1Char('/')) && !p.path.contains(QLatin1Char(' ')),
                 qPrintable(p.path));
        QVERIFY2(!p.version.isEmpty() && !p.version.endsWith(QLatin1Char(' ')), qPrintable(p.path));
    }
    QVERIFY(std::is_sorted(packages.cbegin(), packages.cend(),
                           [](const PackageInfo &a, const PackageInfo &b) {
                               return a.path != b.path ? a.path < b.path : a.version < b.version;
                           }));
}

void TestPackageListing::updates_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<PackageList>("records"); // what the same text gives without its updates
    QTest::addColumn<QStringList>("expected");

    // Computes the expected records from the same, possibly altered, text, so a row names only its
    // updates. The text must be one that referenceParse reads correctly.
    const auto blocks = [](const char *name, const QByteArray &output,
                           const QStringList &expected) {
        QTest::newRow(name) << output << referenceParse(output) << expected;
    };

    // The tool's own section, in both label styles.
    const QByteArray mac = readTestData(QStringLiteral("listing-mac-2017-tools25.txt"));
    const QStringList macUpdates{"emulator 25.3.0 -> 25.3.1",
                                 "extras;android;m2repository 44.0.0 -> 45.0.0",
                                 "platform-tools 25.0.3 -> 25.0.4"};
    // The section knows an update the list of packages does not hold (45.0.0).
    blocks("mac 2017: Local and Remote Version", mac, macUpdates);
    const QByteArray fake = readTestData(QStringLiteral("listing-small-fake-repository.txt"));
    // Its "(Obsolete)" entry names a package that is not listed: it adds nothing.
    blocks("fake repository: Installed and Available Version", fake, {"upgrade 1 -> 2"});
    // With "obsolete" added as an installed package of version 1, the section's entry finds its
    // record and counts. The text is inserted before the Available heading, which puts the block
    // among the installed ones.
    blocks("fake repository: the obsolete entry of an installed package",
           replaced(fake, "Available Packages:",
                    block("obsolete", "obsolete package", "1", true) + "\nAvailable Packages:"),
           {"obsolete 1 -> 2", "upgrade 1 -> 2"});
    // Only a newer version is an update: the section naming an older one is ignored.
    blocks("fake repository: an entry naming an older version",
           replaced(fake, "upgrade\n    Installed Version: 1\n    Available Version: 2",
                    "upgrade\n    Installed Version: 1\n    Available Version: 0.9"),
           {});
    // The list still holds emulator 25.3.1, which would be found as an update if there were no
    // section. None is expected, because a section, once present, replaces the search through the
    // listed versions.
    blocks("mac 2017: a downgrade among the updates",
           replaced(mac, "    Local Version:  25.3.0\n    Remote Version: 25.3.1",
                    "    Local Version:  25.3.0\n    Remote Version: 24.0.0"),
           {"extras;android;m2repository 44.0.0 -> 45.0.0", "platform-tools 25.0.3 -> 25.0.4"});
    // The entry speaks of installed version 2 while version 1 is installed. It is skipped, and
    // version 2 from the list is not used in its place either.
    blocks("fake repository: an entry naming a version that is not installed",
           replaced(fake, "upgrade\n    Installed Version: 1\n    Available Version: 2",
                    "upgrade\n    Installed Version: 2\n    Available Version: 3"),
           {});

    // A section cut short keeps what it completed, and still stands for the tool's word.
    blocks("mac 2017: cut between an entry's lines", cutAt(mac, "    Remote Version: 45.0.0"),
           {"emulator 25.3.0 -> 25.3.1"});
    // The text ends in "45", which is newer than 44.0.0 and would pass as an update. A version
    // without its line end may be incomplete and is not taken.
    blocks("mac 2017: cut inside an available version",
           cutAt(mac, "    Remote Version: 45", true), {"emulator 25.3.0 -> 25.3.1"});
    blocks("mac 2017: cut after an entry's path", cutAt(mac, "platform-tools\n    Local", true),
           {"emulator 25.3.0 -> 25.3.1", "extras;android;m2repository 44.0.0 -> 45.0.0"});
    // The heading alone is enough to switch off the search through the versions. Without it, the
    // same packages give two updates, as a row below shows.
    blocks("mac 2017: cut right after the heading", cutAt(mac, "Available Updates:\n", true), {});

    // Without a section, by the revision order of the versions listed.
    const QByteArray macWithout = cutAt(mac, "Available Updates:");
    const QByteArray emulator = "emulator\n    Description:        Android Emulator\n"
                                "    Version:            25.3.1\n";
    const QByteArray platformTools = "platform-tools\n    Description:        Android SDK "
                                     "Platform-Tools\n    Version:            25.0.4\n";
    // The version is replaced together with its line feed by a placeholder, so the rows below can
    // put in another one. The whole block is the search text, which tells the available
    // platform-tools from the installed one.
    const QByteArray platformToolsTo = QByteArray(platformTools).replace("25.0.4\n", "%1\n");
    const auto availablePlatformTools = [&](const char *version) {
        return replaced(macWithout, platformTools,
                        QByteArray(platformToolsTo).replace("%1", version));
    };
    blocks("mac 2017 without its section", macWithout,
           {"emulator 25.3.0 -> 25.3.1", "platform-tools 25.0.3 -> 25.0.4"});
    blocks("fake repository without its section", cutAt(fake, "Available Updates:"),
           {"upgrade 1 -> 2"});
    // The location line is part of the search text so that the installed emulator is changed and
    // no other package. A release counts as newer than its own preview: 25.3.1 rc1 is followed by
    // 25.3.1.
    blocks("inferred: an installed preview before its release",
           replaced(macWithout,
                    "    Version:            25.3.0\n"
                    "    Installed Location: /Users/dev/Library/Android/sdk/emulator\n",
                    "    Version:            25.3.1 rc1\n"
                    "    Installed Location: /Users/dev/Library/Android/sdk/emulator\n"),
           {"emulator 25.3.1 rc1 -> 25.3.1", "platform-tools 25.0.3 -> 25.0.4"});
    // The numbers decide before the preview mark does: 25.4.0-rc1 is newer than 25.3.0 although it
    // is not a release.
    blocks("inferred: a preview of a later release",
           replaced(macWithout, emulator, QByteArray(emulator).replace("25.3.1", "25.4.0-rc1")),
           {"emulator 25.3.0 -> 25.4.0-rc1", "platform-tools 25.0.3 -> 25.0.4"});
    // Compared as text, "25.0.10" would come before "25.0.3" and the update would be missed.
    blocks("inferred: numbers compared as numbers", availablePlatformTools("25.0.10"),
           {"emulator 25.3.0 -> 25.3.1", "platform-tools 25.0.3 -> 25.0.10"});
    blocks("inferred: an older available version is none", availablePlatformTools("25.0.2"),
           {"emulator 25.3.0 -> 25.3.1"});
    // The record with version "latest" is kept; it only cannot be ranked against 25.0.3.
    blocks("inferred: a version that is no revision is none", availablePlatformTools("latest"),
           {"emulator 25.3.0 -> 25.3.1"});
    // 25.0.4 stays in the list and 25.0.10 is added, so both are newer than the installed 25.0.3
    // and the higher one has to win. The line feed in front is there for referenceParse, which
    // needs one before a path.
    blocks("inferred: the newest of several",
           macWithout + "\n" + QByteArray(platformToolsTo).replace("%1", "25.0.10"),
           {"emulator 25.3.0 -> 25.3.1", "platform-tools 25.0.3 -> 25.0.10"});
    // The installed block has to come first. In referenceParse a match on an installed block stops
    // inside its location line and leaves that line's feed for the next path, so the touching
    // blocks are both found.
    blocks("inferred: four numbers",
           "\n" + block("ndk", "NDK", "1.2.3.4", true) + block("ndk", "NDK", "1.2.3.10"),
           {"ndk 1.2.3.4 -> 1.2.3.10"});
    // Both numbers exceed the signed 64-bit maximum of 9223372036854775807 and differ in their
    // last digit only, which a double could not tell apart.
    blocks("inferred: numbers of twenty digits",
           "\n" + block("x", "X", "1.12345678901234567890", true)
               + block("x", "X", "1.12345678901234567891"),
           {"x 1.12345678901234567890 -> 1.12345678901234567891"});
    // Two versions are installed. By number 3.10.10 is the newest and gets the update; 3.10.9 gets
    // none, although 3.10.11 is newer than it too.
    blocks("inferred: only the newest installed version",
           "\n" + block("cmake", "CMake", "3.10.9", true) + block("cmake", "CMake", "3.10.10", true)
               + block("cmake", "CMake", "3.10.11"),
           {"cmake 3.10.10 -> 3.10.11"});

    // Tables: the 2026 one has no section, the old '|' one its own kind of it.
    const QByteArray table = readTestData(QStringLiteral("listing-2026-android-cli-table.txt"));
    // The block expression cannot read a table, so these records come from a file kept next to the
    // listing.
    const PackageList tableRecords
        = recordsFile(QStringLiteral("listing-2026-android-cli-table.records.tsv"));
    QTest::newRow("2026 table: installed versions are the available ones")
        << table << tableRecords << QStringList{};
    // The version cell is ten characters wide: "37.1.11" with three blanks, the same as "36.1.0
    // rc1". The row put in below therefore keeps the columns in place.
    const QByteArray installedEmulator = "  emulator" + QByteArray(80, ' ') + "37.1.11   ";
    PackageList olderEmulator = tableRecords;
    const auto newest = std::find(olderEmulator.begin(), olderEmulator.end(),
                                  package("emulator", "Android Emulator", "37.1.11", true));
    QVERIFY(newest != olderEmulator.end());
    // The newest version is now merely available. The mark has to be changed before the insertion,
    // which may invalidate the iterator. The older record goes in front, as "36.1.0 rc1" sorts
    // before "37.1.11".
    newest->installed = false;
    olderEmulator.insert(newest, package("emulator", "Android Emulator", "36.1.0 rc1", true));
    // The emulator row is in both sections and replaced() demands a single match, so only the
    // installed part is searched and the rest is appended unchanged.
    const QByteArray installedSection = cutAt(table, "Available packages:");
    QTest::newRow("2026 table: an older preview installed")
        << replaced(installedSection, installedEmulator,
                    "  emulator" + QByteArray(80, ' ') + "36.1.0 rc1")
               + table.mid(installedSection.size())
        << olderEmulator << QStringList{"emulator 36.1.0 rc1 -> 37.1.11"};

    const QByteArray pipe = readTestData(QStringLiteral("listing-nonverbose-pipe-table.txt"));
    QTest::newRow("pipe table: its updates table")
        << pipe << pipeTableRecords() << QStringList{"platform-tools 29.0.6 -> 30.0.1"};
    // The cut leaves "30.0" of 30.0.1. It is newer than 29.0.6 but has no line end, and the
    // packages themselves list no later version to fall back on.
    QTest::newRow("pipe table: cut inside its updates table")
        << cutAt(pipe, "  platform-tools | 29.0.6    | 30.0", true) << pipeTableRecords()
        << QStringList{};
}

void TestPackageListing::updates()
{
    QFETCH(QByteArray, output);
    QFETCH(PackageList, records);
    QFETCH(QStringList, expected);

    const PackageList packages = parsePackageListing(output);
    QVERIFY(!records.isEmpty());
    // The records are checked first: a section or an updates table must not add, drop or change a
    // package, whatever it says.
    QCOMPARE(withoutUpdates(packages), records);
    QCOMPARE(updatesOf(packages), expected);
    // An update belongs to an installed version. The newer version's own record must not carry
    // one.
    for (const PackageInfo &p : packages)
        QVERIFY2(p.updateVersion.isEmpty() || p.installed, qPrintable(p.path));
}

void TestPackageListing::cutInsideTheUpdatesSection_data()
{
    recordedListingsMatchTheBlockExpression_data();
    QTest::newRow("pipe table") << QStringLiteral("listing-nonverbose-pipe-table.txt");
}

// Wherever the output ends inside the section, the records stay, and what updates are
// read are the complete listing's.
void TestPackageListing::cutInsideTheUpdatesSection()
{
    QFETCH(QString, fixture);
    const QByteArray output = readTestData(fixture);
    const PackageList complete = parsePackageListing(output);
    QVERIFY(!updatesOf(complete).isEmpty());
    // indexOf() gives -1 when the heading is missing, which this check catches before the value is
    // used as a starting point.
    const int section = output.indexOf("Available Updates:");
    QVERIFY(section > 0);
    // The first cut ends just before the heading, where updates are worked out from the versions;
    // later cuts end inside the section. An update may be absent in either case, but one that
    // differs from the complete listing's is a failure.
    for (int cut = section; cut < output.size(); ++cut) {
        const PackageList packages = parsePackageListing(output.left(cut));
        // This also ensures that both lists have the same length, so the index below is valid in
        // the complete list too.
        QCOMPARE(withoutUpdates(packages), withoutUpdates(complete));
        for (int i = 0; i < packages.size(); ++i)
            QVERIFY2(packages.at(i).updateVersion.isEmpty()
                         || packages.at(i).updateVersion == complete.at(i).updateVersion,
                     qPrintable(QStringLiteral("cut at %1: %2").arg(cut).arg(packages.at(i).path)));
    }
}

void TestPackageListing::pipeTable_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<PackageList>("expected");

    const QByteArray recorded = readTestData(QStringLiteral("listing-nonverbose-pipe-table.txt"));
    PackageList records = pipeTableRecords();
    // pipeTableRecords() holds no updates because updates() compares it with cleared records. Here
    // lists are compared whole, so the one update is filled in.
    for (PackageInfo &p : records)
        if (p.path == QLatin1String("platform-tools"))
            p.updateVersion = QStringLiteral("30.0.1");
    QTest::newRow("recorded") << recorded << records;
    QTest::newRow("recorded, Windows line ends") << QByteArray(recorded).replace("\n", "\r\n")
                                                 << records;

    // An installed table has a fourth column, Location. The two headers differ, and with them the
    // number of cells that make up a row.
    const QByteArray installedHeader = "  Path     | Version | Description | Location\n"
                                       "  -------  | ------- | -------     | -------\n";
    const QByteArray availableHeader = "  Path     | Version | Description\n"
                                       "  -------  | ------- | -------\n";
    QTest::newRow("headings in either capitalisation; installed only under Installed")
        << QByteArray("Installed Packages:\n" + installedHeader
                      + "  emulator | 30.0.5  | Emulator    | emulator\\\n"
                        "Available packages:\n"
                      + availableHeader
                      + "  emulator | 30.0.5  | Emulator\n  tools    | 26.1.1  | Tools\n")
        << PackageList{package("emulator", "Emulator", "30.0.5", true),
                       package("tools", "Tools", "26.1.1", false)};
    // The extra '|' belongs to the description in both tables. With a Location column, the last
    // cell is still the location, so docs gives "A | B"; without one, everything after the version
    // is description.
    QTest::newRow("a description holding '|'")
        << QByteArray("Installed packages:\n" + installedHeader
                      + "  docs     | 1       | A | B       | docs\\\n"
                        "Available Packages:\n"
                      + availableHeader + "  tools    | 26.1.1  | Tools | more\n")
        << PackageList{package("docs", "A | B", "1", true),
                       package("tools", "Tools | more", "26.1.1", false)};
    // In turn: a row of two cells, the header once more, a path with a blank and an empty version.
    // Only the emulator row is complete.
    QTest::newRow("rows of other widths, repeated headers and blanks in paths are no records")
        << QByteArray("Available Packages:\n" + availableHeader
                      + "  tools    | 26.1.1\n"
                        "  Path     | Version | Description\n"
                        "  my tools | 1       | Spaced\n"
                        "  docs     |         | No version\n"
                        "  emulator | 30.0.5  | Emulator\n")
        << PackageList{package("emulator", "Emulator", "30.0.5", false)};
    // A ruler without the header line above it does not start a table, and cells divided by '|'
    // without blanks are not read either.
    QTest::newRow("rows without their header are no records")
        << QByteArray("Available Packages:\n  emulator | 30.0.5  | Emulator\n"
                      "  -------  | ------- | -------\n  emulator|30.0.5|Emulator\n")
        << PackageList{};
    // The header here is that of a package table, and one row is written in aligned columns. The
    // heading above decides, so neither kind of row is read as a package.
    QTest::newRow("an updates heading holds no packages")
        << QByteArray("Available Updates:\n" + availableHeader + "  emulator | 30.0.5  | Emulator\n"
                      + "  tools  26.1.1  SDK Tools\n")
        << PackageList{};
    // The tools entry has no record to attach to. The emulator entry names 30.0.4 as installed
    // while the list has 30.0.5, so 30.0.6 is not taken as its update.
    QTest::newRow("updates of packages the listing does not hold add nothing")
        << QByteArray("Installed packages:\n" + installedHeader
                      + "  emulator | 30.0.5  | Emulator    | emulator\\\n"
                        "Available Updates:\n"
                        "  ID       | Installed | Available\n"
                        "  -------  | -------   | -------\n"
                        "  tools    | 26.1.0    | 26.1.1\n"
                        "  emulator | 30.0.4    | 30.0.6\n")
        << PackageList{package("emulator", "Emulator", "30.0.5", true)};
}

void TestPackageListing::pipeTable()
{
    QFETCH(QByteArray, output);
    QFETCH(PackageList, expected);
    QCOMPARE(parsePackageListing(output), expected);
}

// The location is expected exactly as printed: an absolute path in the blocks, a relative one with
// backslashes and a closing one in the '|' table. It is empty where the package is not installed
// or the layout prints none.
void TestPackageListing::installedLocation_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("location");

    const QByteArray mac = readTestData(QStringLiteral("listing-mac-2017-tools25.txt"));
    QTest::newRow("verbose") << mac << "build-tools;19.1.0"
                             << "/Users/dev/Library/Android/sdk/build-tools/19.1.0";
    QTest::newRow("verbose, deep path")
        << mac << "system-images;android-25;google_apis;x86_64"
        << "/Users/dev/Library/Android/sdk/system-images/android-25/google_apis/x86_64";
    QTest::newRow("verbose, Windows line ends")
        << QByteArray(mac).replace("\n", "\r\n") << "tools" << "/Users/dev/Library/Android/sdk/tools";
    QTest::newRow("verbose, not installed") << mac << "cmake;3.6.3155560" << "";
    // The last line has no line end, so "/sdk/emul" may be only part of the path. An empty
    // location is expected rather than a shortened one.
    QTest::newRow("verbose, a location the end of the output cut off")
        << QByteArray("emulator\n    Description:        Android Emulator\n"
                      "    Version:            25.3.0\n    Installed Location: /sdk/emul")
        << "emulator" << "";
    const QByteArray pipe = readTestData(QStringLiteral("listing-nonverbose-pipe-table.txt"));
    QTest::newRow("pipe table") << pipe << "extras;android;m2repository"
                                << "extras\\android\\m2repository\\";
    QTest::newRow("pipe table, not installed")
        << pipe << "add-ons;addon-google_apis-google-15" << "";
    QTest::newRow("the 2026 table names none")
        << readTestData(QStringLiteral("listing-2026-android-cli-table.txt")) << "emulator" << "";
}

// Where an installed package lies, as the listing says it; not a part of which record it is.
void TestPackageListing::installedLocation()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, path);
    QFETCH(QString, location);
    const PackageList packages = parsePackageListing(output);
    // Takes the first record with this path. For a path with several versions that is the lowest
    // one in text order, so a new row has to name a path whose first record is the one meant.
    const auto found = std::find_if(packages.cbegin(), packages.cend(),
                                    [&path](const PackageInfo &p) { return p.path == path; });
    QVERIFY(found != packages.cend());
    QCOMPARE(found->location, location);
}

// Runs without an application object, so nothing tested here may depend on one, such as an event
// loop.
QTEST_APPLESS_MAIN(TestPackageListing)
#include "tst_packagelisting.moc"
