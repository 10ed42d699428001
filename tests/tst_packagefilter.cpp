/*
 * Checks which packages a text and an installed-only switch let through, when one filter is known
 * to be stricter than another, and the summary line that goes with them. Each test takes its cases
 * from a data function of the same name. The narrowing test also checks its claim against sample
 * packages, using the matching that the first test covers.
 */
#include "tree/packagesummary.h"
#include "tree/packagefilter.h"

#include <QtTest>

class TestPackageFilter : public QObject
{
    Q_OBJECT

private slots:
    void matches_data();
    void matches();
    void narrows_data();
    void narrows();
    void summary_data();
    void summary();
};

// The text is taken as words separated by blanks. Each word must occur in the path or the
// description, in whatever case, and the switch additionally demands that the package is
// installed.
void TestPackageFilter::matches_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("installedOnly");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("installed");
    QTest::addColumn<bool>("expected");

    const QString image = QStringLiteral("system-images;android-35;google_apis;x86_64");
    const QString imageText = QStringLiteral("Google APIs Intel x86_64 Atom System Image");
    QTest::newRow("path with ';'") << "android-35;google" << false << image << imageText << false
                                   << true;
    // The path itself holds ';' here, so a typed '/' has to match that separator as well.
    QTest::newRow("path with '/'") << "system-images/android-35/google_apis" << false << image
                                   << imageText << false << true;
    QTest::newRow("last component") << "x86_64" << false << image << imageText << false << true;
    QTest::newRow("description") << "Atom System" << false << image << imageText << false << true;
    QTest::newRow("case of the path") << "ANDROID-35" << false << image << imageText << false
                                      << true;
    QTest::newRow("case of the description")
        << "intel x86_64 atom" << false << image << imageText << false << true;
    // The path holds neither word, so the match rests on folding Ä and Ü in the description.
    QTest::newRow("case beyond ASCII")
        << "GERÄT FÜR" << false << "extras;vendor" << QStringLiteral("Gerät für Tests") << false
        << true;
    QTest::newRow("no match") << "android-36" << false << image << imageText << false << false;
    QTest::newRow("'/' in the description is a '/'")
        << "Side/by" << false << "ndk;26.3.11579264" << "NDK (Side/by side)" << false << true;
    // The equivalence of separators runs one way: a typed '/' also finds a ';' in the path, but a
    // typed ';' does not find a '/' in the description.
    QTest::newRow("a ';' typed matches no '/' of the description")
        << "Side;by" << false << "ndk;26.3.11579264" << "NDK (Side/by side)" << false << false;
    // No single field holds this text as one string: "side" is found only in the description, and
    // the words stand in another order than there.
    QTest::newRow("every word, in path or description")
        << "ndk side 26.3" << false << "ndk;26.3.11579264" << "NDK (Side by side) 26.3.11579264"
        << false << true;
    // "platforms" is in the path, but 35 is in neither field, so the one word found does not
    // suffice.
    QTest::newRow("one word missing is no match")
        << "platforms 35" << false << "platforms;android-34" << "Android SDK Platform 34" << false
        << false;
    // Blanks leave no word to look for, so nothing is excluded and the filter counts as inactive.
    QTest::newRow("blanks alone match everything")
        << " \t " << false << "emulator" << "Android Emulator" << false << true;
    QTest::newRow("installed only: installed") << "" << true << "emulator" << "Android Emulator"
                                               << true << true;
    QTest::newRow("installed only: available") << "" << true << "emulator" << "Android Emulator"
                                               << false << false;
    QTest::newRow("installed only and a text that matches")
        << "emul" << true << "emulator" << "Android Emulator" << true << true;
    // Being installed does not make up for a text that fails; both conditions must hold.
    QTest::newRow("installed only and a text that does not")
        << "tools" << true << "emulator" << "Android Emulator" << true << false;
}

void TestPackageFilter::matches()
{
    QFETCH(QString, text);
    QFETCH(bool, installedOnly);
    QFETCH(QString, path);
    QFETCH(QString, description);
    QFETCH(bool, installed);
    QFETCH(bool, expected);
    const PackageFilter filter(text, installedOnly);
    const PackageInfo package{path, description, QStringLiteral("1"), installed};
    QCOMPARE(filter.matches(package), expected);
    // The same answer must come from the text prepared by haystackOf(), so that a caller may keep
    // that text and match it repeatedly.
    QCOMPARE(filter.matches(PackageFilter::haystackOf(package)), expected);
    // The switch alone makes a filter active, and so does text other than blanks.
    QCOMPARE(filter.isActive(), installedOnly || !text.trimmed().isEmpty());
}

// A filter narrows a wider one if each word of the wider text is contained in some word of its
// own, and if it does not drop the installed-only switch.
void TestPackageFilter::narrows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("installedOnly");
    QTest::addColumn<QString>("widerText");
    QTest::addColumn<bool>("widerInstalledOnly");
    QTest::addColumn<bool>("expected");

    QTest::newRow("a letter typed on") << "goo" << false << "go" << false << true;
    QTest::newRow("a letter taken back") << "go" << false << "goo" << false << false;
    // Containment counts, not only a common beginning: every text with "ogo" in it also has "go".
    QTest::newRow("a letter typed in front") << "ogo" << false << "go" << false << true;
    QTest::newRow("a word added") << "ndk side" << false << "ndk" << false << true;
    QTest::newRow("words in another order") << "side ndk" << false << "ndk" << false << true;
    // Without "side" the filter may match packages that the other one rejects.
    QTest::newRow("a word taken away") << "ndk" << false << "ndk side" << false << false;
    QTest::newRow("another letter") << "abc" << false << "abd" << false << false;
    QTest::newRow("case") << "NDK" << false << "nd" << false << true;
    QTest::newRow("'/' typed on") << "build-tools/" << false << "build-tools" << false << true;
    // An empty text without the switch lets every package through, so no filter can go beyond it.
    QTest::newRow("anything narrows no filter") << "x" << false << "" << false << true;
    QTest::newRow("installed only added") << "ndk" << true << "ndk" << false << true;
    // The words are equal, but without the switch packages that are not installed come back.
    QTest::newRow("installed only taken away") << "ndk" << false << "ndk" << true << false;
    // Narrowing includes equality; it need not exclude even one more package.
    QTest::newRow("the same filter") << "ndk" << true << "ndk" << true << true;
}

void TestPackageFilter::narrows()
{
    QFETCH(QString, text);
    QFETCH(bool, installedOnly);
    QFETCH(QString, widerText);
    QFETCH(bool, widerInstalledOnly);
    QFETCH(bool, expected);
    const PackageFilter filter(text, installedOnly);
    const PackageFilter wider(widerText, widerInstalledOnly);
    QCOMPARE(filter.narrows(wider), expected);

    // What narrows may claim: a package the filter matches, the wider one matches too.
    const QList<PackageInfo> packages{
        {"ndk;26.3.11579264", "NDK (Side by side) 26.3.11579264", "26.3.11579264", true},
        {"ndk;26.3.11579264", "NDK (Side by side) 26.3.11579264", "26.3.11579264", false},
        {"build-tools;34.0.0", "Android SDK Build-Tools 34", "34.0.0", true},
        {"extras;google;Go", "Google USB Driver", "13", false},
        {"ogo;abc", "abcd", "1", true},
    };
    // Only a positive claim can be checked this way. Where false is expected, these few samples
    // may happen to show no package that matches the filter but not the wider one.
    if (expected) {
        // The pair of ndk entries differs only in being installed, so it tests the switch as well
        // as the words.
        for (const PackageInfo &package : packages)
            QVERIFY(!filter.matches(package) || wider.matches(package));
    }
}

// The expected line has two optional parts: the count shown, which depends on the filtered flag,
// and the pending changes, of which a zero count is left out.
void TestPackageFilter::summary_data()
{
    QTest::addColumn<int>("shown");
    QTest::addColumn<int>("total");
    QTest::addColumn<bool>("filtered");
    QTest::addColumn<int>("removals");
    QTest::addColumn<int>("installations");
    QTest::addColumn<QString>("expected");

    QTest::newRow("nothing to say") << 34 << 34 << false << 0 << 0 << "";
    QTest::newRow("a filter") << 12 << 34 << true << 0 << 0 << "12 of 34 packages shown";
    // Zero is left out for changes but not here: with a filter set, an empty list still has to be
    // explained.
    QTest::newRow("a filter that shows nothing") << 0 << 34 << true << 0 << 0
                                                 << "0 of 34 packages shown";
    QTest::newRow("removals") << 34 << 34 << false << 2 << 0 << "2 to remove";
    QTest::newRow("installations") << 34 << 34 << false << 0 << 3 << "3 to install";
    QTest::newRow("both, removals first") << 34 << 34 << false << 1 << 5
                                          << "1 to remove, 5 to install";
    // A semicolon separates the filter's part from the changes, and a comma separates the changes
    // from each other.
    QTest::newRow("a filter and changes")
        << 3 << 34 << true << 1 << 1 << "3 of 34 packages shown; 1 to remove, 1 to install";
}

void TestPackageFilter::summary()
{
    QFETCH(int, shown);
    QFETCH(int, total);
    QFETCH(bool, filtered);
    QFETCH(int, removals);
    QFETCH(int, installations);
    QFETCH(QString, expected);
    QCOMPARE(PackageSummary::text(shown, total, filtered, removals, installations), expected);
}

QTEST_MAIN(TestPackageFilter)
#include "tst_packagefilter.moc"
