// The licences of one SDK carried to another machine's: regular files of <sdk>/licenses into
// licenses/ of a chosen folder, nothing through a link, nothing into the SDK's own.
#include "tool/licencecopy.h"

#include "scratchfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

} // namespace

// Each test works on a fake SDK and a target folder side by side in one temporary directory, calls
// LicenceCopy::copy() once, then checks both the returned Result and what is on disk.
class TestLicenceCopy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void copiesRegularFilesOnly();
    void refused_data();
    void refused();
    void othersAlreadyThereAreNamed();
#ifdef Q_OS_UNIX
    void aLinkInTheTargetIsReplacedNotFollowed();
#endif

private:
    // Owns the directory that holds both paths below; replacing or destroying it deletes
    // everything a test wrote.
    std::unique_ptr<QTemporaryDir> scratch;
    QString sdk;
    QString folder;
};

// Qt Test runs this before each test function and each data row, so a row may wreck its SDK or
// folder without touching the next. The target folder starts without a licenses folder of its own.
void TestLicenceCopy::init()
{
    scratch = std::make_unique<QTemporaryDir>();
    sdk = scratch->filePath(QStringLiteral("sdk"));
    folder = scratch->filePath(QStringLiteral("machine"));
    QVERIFY(ScratchFiles::write(sdk + QStringLiteral("/licenses/android-sdk-license"), "\nhash-a\n"));
    QVERIFY(ScratchFiles::write(sdk + QStringLiteral("/licenses/android-sdk-arm-dbt-license"), "\nhash-b\n"));
    QVERIFY(QDir().mkpath(folder));
}

void TestLicenceCopy::copiesRegularFilesOnly()
{
    // One byte over the limit, the smallest file that has to be passed over for its size.
    QVERIFY(ScratchFiles::write(sdk + QStringLiteral("/licenses/huge-license"),
                  QByteArray(LicenceCopy::maxLicenceSize + 1, 'x')));
    QVERIFY(QDir().mkpath(sdk + QStringLiteral("/licenses/folder")));
#ifdef Q_OS_UNIX
    // The link's target lies outside the SDK, so a copy that followed the link would carry a file
    // the SDK does not hold.
    QVERIFY(ScratchFiles::write(scratch->filePath(QStringLiteral("private")), "secret"));
    QVERIFY(QFile::link(scratch->filePath(QStringLiteral("private")),
                        sdk + QStringLiteral("/licenses/linked-license")));
#endif
    const LicenceCopy::Result result = LicenceCopy::copy(sdk, folder);
    QCOMPARE(result.error, QString());
    // The result is in name order, not in the order init() wrote the files: "android-sdk-a..."
    // sorts before "android-sdk-l...".
    QCOMPARE(result.copied, (QStringList {"android-sdk-arm-dbt-license", "android-sdk-license"}));
    QStringList passedOver {"folder", "huge-license"};
#ifdef Q_OS_UNIX
    passedOver << QStringLiteral("linked-license");
#endif
    QCOMPARE(result.passedOver, passedOver);
    // AllEntries takes in folders as well as files, so an entry copied without being reported
    // would fail here too. QDir sorts by name by default, which lets the two lists be compared as
    // they are.
    QCOMPARE(QDir(folder + QStringLiteral("/licenses"))
                 .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             result.copied);
    QCOMPARE(ScratchFiles::contents(folder + QStringLiteral("/licenses/android-sdk-license")),
             QByteArray("\nhash-a\n"));
}

void TestLicenceCopy::refused_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("error");

    QTest::newRow("into the SDK")
        << "sdk"
        << "That is this SDK's own licenses folder; choose another folder.";
    QTest::newRow("into the SDK's licenses folder")
        << "sdk/licenses"
        << "That is this SDK's own licenses folder; choose another folder.";
    QTest::newRow("an SDK without licences")
        << "no licences"
        << "This SDK has no licenses folder: no licence has been accepted in it yet.";
    // <folder> stands for the target's path, which is known only once init() has run; refused()
    // puts it in.
    QTest::newRow("licenses is a file in the folder") << "file"
                                                      << "<folder>/licenses is not a folder.";
#ifdef Q_OS_UNIX
    QTest::newRow("licenses is a link in the folder")
        << "link"
        << "<folder>/licenses is a link; the licences are not written through it.";
    // The link leads to the SDK's own folder, yet the message expected is the one about links:
    // being a link counts before where it leads.
    QTest::newRow("a link to the SDK's licenses folder")
        << "link to sdk"
        << "<folder>/licenses is a link; the licences are not written through it.";
#endif
}

void TestLicenceCopy::refused()
{
    QFETCH(QString, setup);
    QFETCH(QString, error);

    QString target = folder;
    if (setup == QLatin1String("sdk"))
        target = sdk;
    else if (setup == QLatin1String("sdk/licenses"))
        target = sdk + QStringLiteral("/licenses");
    else if (setup == QLatin1String("no licences"))
        QVERIFY(QDir(sdk + QStringLiteral("/licenses")).removeRecursively());
    else if (setup == QLatin1String("file"))
        QVERIFY(ScratchFiles::write(folder + QStringLiteral("/licenses"), "x"));
    else if (setup == QLatin1String("link"))
        QVERIFY(QFile::link(scratch->path(), folder + QStringLiteral("/licenses")));
    else if (setup == QLatin1String("link to sdk"))
        QVERIFY(
            QFile::link(sdk + QStringLiteral("/licenses"), folder + QStringLiteral("/licenses")));

    const LicenceCopy::Result result = LicenceCopy::copy(sdk, target);
    // replace() changes the string in place, hence the copy of the fetched value. The path is put
    // in with native separators, as the message shows it.
    QCOMPARE(result.error,
             QString(error).replace(QLatin1String("<folder>"), QDir::toNativeSeparators(folder)));
    QVERIFY(result.copied.isEmpty());
    // A refused copy must leave the source as it was. The "no licences" row is left out because it
    // removed that folder itself.
    if (setup != QLatin1String("no licences"))
        QCOMPARE(QDir(sdk + QStringLiteral("/licenses"))
                     .entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList {"android-sdk-arm-dbt-license", "android-sdk-license"}));
    QVERIFY(!QFileInfo::exists(scratch->filePath(QStringLiteral("android-sdk-license"))));
}

// A folder that held licences of another SDK keeps them, and says so: a build machine would
// accept them too.
void TestLicenceCopy::othersAlreadyThereAreNamed()
{
    QVERIFY(ScratchFiles::write(folder + QStringLiteral("/licenses/android-sdk-preview-license"),
                                "\nhash-c\n"));
    // A licence of the same name is overwritten with the SDK's, and so counts as copied and not
    // among the others.
    QVERIFY(ScratchFiles::write(folder + QStringLiteral("/licenses/android-sdk-license"), "old"));
    const LicenceCopy::Result result = LicenceCopy::copy(sdk, folder);
    QCOMPARE(result.error, QString());
    QCOMPARE(result.copied, (QStringList{"android-sdk-arm-dbt-license", "android-sdk-license"}));
    QCOMPARE(result.others, QStringList{"android-sdk-preview-license"});
    QCOMPARE(ScratchFiles::contents(folder + QStringLiteral("/licenses/android-sdk-license")),
             QByteArray("\nhash-a\n"));
    QCOMPARE(ScratchFiles::contents(folder
                                    + QStringLiteral("/licenses/android-sdk-preview-license")),
             QByteArray("\nhash-c\n"));
}

#ifdef Q_OS_UNIX
void TestLicenceCopy::aLinkInTheTargetIsReplacedNotFollowed()
{
    const QString elsewhere = scratch->filePath(QStringLiteral("elsewhere"));
    QVERIFY(ScratchFiles::write(elsewhere, "keep me"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/licenses")));
    QVERIFY(QFile::link(elsewhere, folder + QStringLiteral("/licenses/android-sdk-license")));
    const LicenceCopy::Result result = LicenceCopy::copy(sdk, folder);
    QCOMPARE(result.error, QString());
    QCOMPARE(ScratchFiles::contents(elsewhere), QByteArray("keep me"));
    // isSymLink() looks at the entry itself, while reading the contents would follow a link; both
    // checks are needed to tell a replaced link from one written through.
    QVERIFY(!QFileInfo(folder + QStringLiteral("/licenses/android-sdk-license")).isSymLink());
    QCOMPARE(ScratchFiles::contents(folder + QStringLiteral("/licenses/android-sdk-license")),
             QByteArray("\nhash-a\n"));
}
#endif

// The copy needs no widgets, so a QCoreApplication is enough and the test runs without a display.
QTEST_GUILESS_MAIN(TestLicenceCopy)
#include "tst_licencecopy.moc"
