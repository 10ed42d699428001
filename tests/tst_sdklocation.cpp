#include "app/mainwindow.h"

#include "fakesdk.h"
#include "modalanswerer.h"
#include "windowdriver.h"

#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QtTest>

namespace {

const QString noSdk = QStringLiteral("No Android SDK selected.");
const QString notAnSdk = QStringLiteral("Selected directory does not contain an Android SDK.");
const QString scanning = QStringLiteral("Scanning...");

// Plays the directory chooser: picks a directory, or cancels when it is empty.
class DirectoryPicker
{
public:
    explicit DirectoryPicker(ModalAnswerer *answerer, const QString &pick)
    {
        answerer->setOtherHandler([this, pick](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog)
                return;
            ++shown;
            caption = dialog->windowTitle();
            dirsOnly = dialog->testOption(QFileDialog::ShowDirsOnly);
            startDirectory = dialog->directory().absolutePath();
            parent = dialog->parentWidget();
            if (pick.isEmpty()) {
                dialog->reject();
            } else {
                dialog->setDirectory(pick);
                static_cast<QDialog *>(dialog)->accept();
            }
        });
    }

    int shown = 0;
    QString caption;
    bool dirsOnly = false;
    QString startDirectory;
    QWidget *parent = nullptr;
};

} // namespace

class TestSdkLocation : public QObject
{
    Q_OBJECT

private slots:
    void fromEnvironment_data();
    void fromEnvironment();
    void relativeDirectory();
    void chooserCancelled_data();
    void chooserCancelled();
    void chooserPicksAnSdk();
    void chooserPicksADirectoryWithoutTool();
};

void TestSdkLocation::fromEnvironment_data()
{
    QTest::addColumn<QString>("value"); // <sdk> stands for a working SDK, <tmp> for a scratch dir
    QTest::addColumn<QString>("status");

    QTest::newRow("unset") << QString() << noSdk;
    QTest::newRow("empty") << "" << noSdk;
    QTest::newRow("missing directory") << "<tmp>/missing" << notAnSdk;
    QTest::newRow("a regular file") << "<tmp>/file" << notAnSdk;
    QTest::newRow("directory without tool") << "<tmp>" << notAnSdk;
    QTest::newRow("tool of another version only") << "<tmp>/other" << notAnSdk;
    QTest::newRow("SDK") << "<sdk>" << scanning;
    QTest::newRow("SDK with trailing separator") << "<sdk>/" << scanning;
    QTest::newRow("SDK with cmdline-tools only") << "<cmdline>" << scanning;
#ifndef Q_OS_WIN // where a file name cannot end in a blank
    QTest::newRow("blanks are kept: name with a trailing blank") << "<tmp>/blank " << scanning;
#endif
    QTest::newRow("blanks are kept: the same name without it") << "<tmp>/blank" << notAnSdk;
    QTest::newRow("no tilde expansion") << "~" << notAnSdk;
}

void TestSdkLocation::fromEnvironment()
{
    QFETCH(QString, value);
    QFETCH(QString, status);

    FakeSdk sdk;
    FakeSdk cmdline(FakeSdk::CmdlineTools);
    QTemporaryDir tmp;
    QFile file(tmp.filePath("file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    QDir(tmp.path()).mkpath("other/cmdline-tools/9.0/bin");
    QFile(tmp.filePath("other/cmdline-tools/9.0/bin/sdkmanager")).open(QIODevice::WriteOnly);
    QDir(tmp.path()).mkpath("blank /tools/bin");
    QVERIFY(QFile::copy(sdk.toolPath(),
                        tmp.filePath("blank /tools/bin/" + QFileInfo(sdk.toolPath()).fileName())));

    const QString resolved = QString(value)
                                 .replace("<sdk>", sdk.root())
                                 .replace("<cmdline>", cmdline.root())
                                 .replace("<tmp>", tmp.path());
    const auto window = WindowDriver::open(value.isNull() ? QByteArray() : resolved.toUtf8());
    QCOMPARE(WindowDriver::status(*window), status);

    const bool scans = status == scanning;
    QVERIFY(!WindowDriver::tree(*window)->isEnabled());
    QVERIFY(!WindowDriver::action(*window, "actionRescan")->isEnabled());
    QCOMPARE(WindowDriver::action(*window, "actionChoose_SDK")->isEnabled(), !scans);
    QCOMPARE(!window->findChildren<QProcess *>().isEmpty(), scans);
    if (scans)
        QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
}

void TestSdkLocation::relativeDirectory()
{
    FakeSdk sdk;
    const QFileInfo root(sdk.root());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(root.path()));
    const auto window = WindowDriver::open(root.fileName().toUtf8());
    QDir::setCurrent(previous);

    QCOMPARE(WindowDriver::status(*window), scanning);
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    QCOMPARE(QFileInfo(sdk.workingDirectory(1)).canonicalFilePath(), root.canonicalFilePath());
}

void TestSdkLocation::chooserCancelled_data()
{
    QTest::addColumn<bool>("withSdk");
    QTest::newRow("no SDK before") << false;
    QTest::newRow("an SDK before") << true;
}

void TestSdkLocation::chooserCancelled()
{
    QFETCH(bool, withSdk);
    FakeSdk sdk;
    const auto window = WindowDriver::open(withSdk ? sdk.root().toUtf8() : QByteArray());
    if (withSdk)
        QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    const QString before = WindowDriver::status(*window);
    const int runs = sdk.runCount();

    ModalAnswerer answerer;
    DirectoryPicker picker(&answerer, QString());
    WindowDriver::trigger(*window, "actionChoose_SDK");

    QCOMPARE(picker.shown, 1);
    QCOMPARE(picker.caption, QStringLiteral("Select Android SDK directory..."));
    QCOMPARE(picker.parent, window.get());
    QVERIFY(picker.dirsOnly);
    // It starts at its own default place, not in the SDK.
    QVERIFY(QDir(picker.startDirectory) != QDir(sdk.root()));
    QCOMPARE(WindowDriver::status(*window), before);
    QCOMPARE(WindowDriver::tree(*window)->isEnabled(), withSdk);
    QCOMPARE(sdk.runCount(), runs);
}

void TestSdkLocation::chooserPicksAnSdk()
{
    FakeSdk sdk;
    sdk.setCatalogue("1\t0\t0\tplatform-tools\t25.0.4\tPlatform-Tools\n");
    const auto window = WindowDriver::open(QByteArray());
    ModalAnswerer answerer;
    DirectoryPicker picker(&answerer, sdk.root());
    WindowDriver::trigger(*window, "actionChoose_SDK");
    QCOMPARE(picker.shown, 1);
    QCOMPARE(WindowDriver::status(*window), scanning);
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    QCOMPARE(WindowDriver::tree(*window)->topLevelItemCount(), 1);
    QCOMPARE(QDir(sdk.workingDirectory(1)), QDir(sdk.root()));
}

void TestSdkLocation::chooserPicksADirectoryWithoutTool()
{
    FakeSdk sdk;
    sdk.setCatalogue("1\t0\t0\tplatform-tools\t25.0.4\tPlatform-Tools\n");
    FakeSdk empty(FakeSdk::NoTool);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));

    {
        ModalAnswerer answerer;
        DirectoryPicker picker(&answerer, empty.root());
        WindowDriver::trigger(*window, "actionChoose_SDK");
        QCOMPARE(picker.shown, 1);
    }
    // Not checked when chosen: the scan's launch failure says what went wrong.
    QTRY_VERIFY(WindowDriver::status(*window).startsWith("Failed to launch sdkmanager: "));
    QCOMPARE(WindowDriver::tree(*window)->topLevelItemCount(), 1);
    QVERIFY(!WindowDriver::tree(*window)->isEnabled());

    // A wrong choice can be mended without a restart.
    QVERIFY(WindowDriver::action(*window, "actionChoose_SDK")->isEnabled());
    ModalAnswerer answerer;
    DirectoryPicker picker(&answerer, sdk.root());
    WindowDriver::trigger(*window, "actionChoose_SDK");
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    QVERIFY(WindowDriver::tree(*window)->isEnabled());
}

QTEST_MAIN(TestSdkLocation)
#include "tst_sdklocation.moc"
