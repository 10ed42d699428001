#include "catalogue/sdktool.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestSdkTool : public QObject
{
    Q_OBJECT

private slots:
    void listingArguments_data();
    void listingArguments();
    void operationArguments();
    void toolPlace_data();
    void toolPlace();
    void relativeRootResolvesAgainstTheCurrentDirectory();
};

void TestSdkTool::listingArguments_data()
{
    QTest::addColumn<bool>("includeObsolete");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("stable") << false << 0 << QStringList{"--list", "--verbose", "--channel=0"};
    QTest::newRow("beta") << false << 1 << QStringList{"--list", "--verbose", "--channel=1"};
    QTest::newRow("dev, obsolete")
        << true << 2 << QStringList{"--list", "--verbose", "--include_obsolete", "--channel=2"};
    QTest::newRow("canary, obsolete")
        << true << 3 << QStringList{"--list", "--verbose", "--include_obsolete", "--channel=3"};
}

void TestSdkTool::listingArguments()
{
    QFETCH(bool, includeObsolete);
    QFETCH(int, channel);
    QFETCH(QStringList, expected);
    QCOMPARE(SdkTool::listingArguments(includeObsolete, channel), expected);
}

void TestSdkTool::operationArguments()
{
    const QString path = QStringLiteral("system-images;android-25;google apis;x86 \"quoted\"");
    QCOMPARE(SdkTool::removalArguments(path), (QStringList{"--uninstall", path}));
    QCOMPARE(SdkTool::installationArguments(path), QStringList{path});
}

void TestSdkTool::toolPlace_data()
{
    // Created under the root: a trailing / makes a directory, a trailing @ a dangling link.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("present");
    QTest::addColumn<QString>("program"); // relative to the root

    QTest::newRow("nothing") << QStringList{} << false << "tools/bin/sdkmanager";
    QTest::newRow("tools") << QStringList{"tools/bin/sdkmanager"} << true << "tools/bin/sdkmanager";
    QTest::newRow("cmdline-tools")
        << QStringList{"cmdline-tools/latest/bin/sdkmanager"} << true
        << "cmdline-tools/latest/bin/sdkmanager";
    QTest::newRow("both: tools first")
        << QStringList{"cmdline-tools/latest/bin/sdkmanager", "tools/bin/sdkmanager"} << true
        << "tools/bin/sdkmanager";
    QTest::newRow("an entry of any kind counts")
        << QStringList{"tools/bin/sdkmanager/"} << true << "tools/bin/sdkmanager";
    QTest::newRow("a dangling link counts")
        << QStringList{"tools/bin/sdkmanager@"} << true << "tools/bin/sdkmanager";
    QTest::newRow("other versions of cmdline-tools do not count")
        << QStringList{"cmdline-tools/9.0/bin/sdkmanager"} << false << "tools/bin/sdkmanager";
}

void TestSdkTool::toolPlace()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, present);
    QFETCH(QString, program);

    QTemporaryDir root;
    QDir dir(root.path());
    for (const QString &entry : qAsConst(entries)) {
        if (entry.endsWith(QLatin1Char('/'))) {
            QVERIFY(dir.mkpath(entry));
            continue;
        }
        if (entry.endsWith(QLatin1Char('@'))) {
            const QString link = entry.chopped(1);
            QVERIFY(dir.mkpath(QFileInfo(link).path()));
            QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath(link)));
            continue;
        }
        QVERIFY(dir.mkpath(QFileInfo(entry).path()));
        QFile file(dir.filePath(entry));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QCOMPARE(SdkTool::isPresent(root.path()), present);
    QCOMPARE(SdkTool::programPath(root.path()), dir.absoluteFilePath(program));
    QCOMPARE(SdkTool::programPath(root.path() + QLatin1Char('/')), dir.absoluteFilePath(program));
}

void TestSdkTool::relativeRootResolvesAgainstTheCurrentDirectory()
{
    QTemporaryDir base;
    QVERIFY(QDir(base.path()).mkpath("sdk/tools/bin"));
    QFile tool(base.path() + "/sdk/tools/bin/sdkmanager");
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.close();

    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(base.path()));
    const bool present = SdkTool::isPresent("sdk");
    const QString program = SdkTool::programPath("sdk");
    QDir::setCurrent(previous);

    QVERIFY(present);
    QCOMPARE(program, QDir(base.path()).absoluteFilePath("sdk/tools/bin/sdkmanager"));
}

QTEST_APPLESS_MAIN(TestSdkTool)
#include "tst_sdktool.moc"
