/*
 * Checks which folder the main window takes as the Android SDK: at start from environment
 * variables or the default folder, later from the directory chooser. One test calls
 * SdkLocator::locate directly with lambdas in place of the environment and the disk; the others
 * open a window through WindowDriver on folders built in temporary directories and read the result
 * from its status line. A window that accepts a folder starts scanning at once, so tests compare
 * that first status, then wait for "Scan complete.". Chooser tests need their ModalAnswerer and
 * DirectoryPicker in place before they trigger the action.
 */
#include "app/mainwindow.h"
#include "tool/sdklocator.h"

#include "fakesdk.h"
#include "modalanswerer.h"
#include "windowdriver.h"

#include <QDir>
#include <QFileDialog>
#include <QProcess>
#include <QLabel>
#include <QtTest>

#include <cstdio>
#include <cstdlib>

namespace {

const QString noSdk = QStringLiteral("No Android SDK selected.");
// Matched as a prefix, not as a whole: the window adds a blank and the folder's name after this
// sentence.
const QString notAnSdk = QStringLiteral("Selected directory does not contain an Android SDK.");
const QString scanning = QStringLiteral("Scanning...");

// Plays the directory chooser: picks a directory, or cancels when it is empty.
class DirectoryPicker
{
public:
    explicit DirectoryPicker(ModalAnswerer *answerer, const QString &pick)
    {
        // The handler keeps a pointer to this picker, so the picker must still exist, at the same
        // address, whenever the answerer passes it a modal widget.
        answerer->setOtherHandler([this, pick](QWidget *modal) {
            auto *dialog = qobject_cast<QFileDialog *>(modal);
            if (!dialog)
                return;
            // The dialog's state is copied before it is answered, so a test can compare it once
            // the dialog is gone. Modals that are not file dialogs stay unanswered and uncounted.
            ++shown;
            caption = dialog->windowTitle();
            dirsOnly = dialog->testOption(QFileDialog::ShowDirsOnly);
            startDirectory = dialog->directory().absolutePath();
            parent = dialog->parentWidget();
            if (pick.isEmpty()) {
                dialog->reject();
            } else {
                dialog->setDirectory(pick);
                // accept() is protected in QFileDialog but public in QDialog. The call is virtual,
                // so QFileDialog's own version still runs and takes the directory set just before.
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

// Qt Test calls a slot once for each row that its _data partner adds, and skips the partner itself
// as a test. Every row runs in a fresh call, so folders and windows built as locals are not
// carried over to the next one.
class TestSdkLocation : public QObject
{
    Q_OBJECT

private slots:
    void fromEnvironment_data();
    void fromEnvironment();
    void precedence_data();
    void precedence();
    void otherVariableWhenSdkHomeHoldsNoSdk();
    void defaultFolder_data();
    void defaultFolder();
    void folderNameNotInTheSystemEncoding();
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

    // Null and empty are kept apart all the way to WindowDriver::open: this row passes a null
    // QByteArray, the next one an empty but non-null one. Both must end as "no SDK", not as a
    // rejected folder.
    QTest::newRow("unset") << QString() << noSdk;
    QTest::newRow("empty") << "" << noSdk;
    QTest::newRow("missing directory") << "<tmp>/missing" << notAnSdk;
    QTest::newRow("a regular file") << "<tmp>/file" << notAnSdk;
    QTest::newRow("directory without tool") << "<tmp>" << notAnSdk;
    // The command-line tools in a versioned folder count as well.
    QTest::newRow("command-line tools of one version only") << "<tmp>/other" << scanning;
    QTest::newRow("SDK") << "<sdk>" << scanning;
    QTest::newRow("SDK with trailing separator") << "<sdk>/" << scanning;
    QTest::newRow("SDK with cmdline-tools only") << "<cmdline>" << scanning;
#ifndef Q_OS_WIN // where a file name cannot end in a blank
    // The test puts a tool in "blank " and makes no folder called "blank". If the value were
    // trimmed, this row would get notAnSdk instead of a scan.
    QTest::newRow("blanks are kept: name with a trailing blank") << "<tmp>/blank " << scanning;
#endif
    QTest::newRow("blanks are kept: the same name without it") << "<tmp>/blank" << notAnSdk;
    // A shell expands the tilde, the window does not: the value stays a relative folder name, and
    // the message must show it as it is.
    QTest::newRow("no tilde expansion") << "~" << notAnSdk;
}

// Builds the same set of folders for each row, then replaces the placeholders, so that rows differ
// in the value alone. With an SDK in /tmp/a, "<sdk>/" becomes "/tmp/a/".
void TestSdkLocation::fromEnvironment()
{
    QFETCH(QString, value);
    QFETCH(QString, status);

    FakeSdk sdk;
    FakeSdk cmdline(FakeSdk::CmdlineTools);
    QTemporaryDir tmp;
    QFile file(tmp.filePath("file"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // There is no "latest" folder here, so the tool can be found only by looking through the
    // version folders.
    QDir(tmp.path()).mkpath("other/cmdline-tools/9.0/bin");
#ifdef Q_OS_WIN
    // An empty batch file: it lists nothing and ends well.
    QVERIFY(QFile(tmp.filePath("other/cmdline-tools/9.0/bin/sdkmanager.bat")).open(QIODevice::WriteOnly));
#else
    // QFile::copy carries the permissions over, which leaves the copy executable.
    QVERIFY(QFile::copy(sdk.toolPath(), tmp.filePath("other/cmdline-tools/9.0/bin/sdkmanager")));
#endif
    QDir(tmp.path()).mkpath("blank /tools/bin");
    // The file name comes from the fake tool itself, so the copy keeps whatever extension the
    // platform needs.
    QVERIFY(QFile::copy(sdk.toolPath(),
                        tmp.filePath("blank /tools/bin/" + QFileInfo(sdk.toolPath()).fileName())));

    const QString resolved = QString(value)
                                 .replace("<sdk>", sdk.root())
                                 .replace("<cmdline>", cmdline.root())
                                 .replace("<tmp>", tmp.path());
    const auto window = WindowDriver::open(value.isNull() ? QByteArray() : resolved.toUtf8());
    if (status == notAnSdk) {
        // The sentence, then the folder it is about.
        const QString shown = WindowDriver::status(*window);
        QVERIFY2(shown.startsWith(status + QLatin1Char(' ')), qPrintable(shown));
        QVERIFY2(shown.contains(QDir::toNativeSeparators(resolved)), qPrintable(shown));
    } else {
        // The whole status is compared, so a note added after it would fail the row.
        QCOMPARE(WindowDriver::status(*window), status);
    }

    // These checks describe the moment after opening and must come before the wait below, which
    // runs the event loop and lets the scan finish. The tree and the rescan action are off in both
    // cases; the chooser is off only during a scan, and the scan shows as a QProcess child of the
    // window.
    const bool scans = status == scanning;
    QVERIFY(!WindowDriver::tree(*window)->isEnabled());
    QVERIFY(!WindowDriver::action(*window, "actionRescan")->isEnabled());
    QCOMPARE(WindowDriver::action(*window, "actionChoose_SDK")->isEnabled(), !scans);
    QCOMPARE(!window->findChildren<QProcess *>().isEmpty(), scans);
    if (scans)
        QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
}

void TestSdkLocation::precedence_data()
{
    // Each variable: empty for unset, "sdk" for a folder with an SDK, "none" for one without.
    QTest::addColumn<QString>("sdkHome");
    QTest::addColumn<QString>("androidHome");
    QTest::addColumn<QString>("sdkRoot");
    QTest::addColumn<bool>("defaultHoldsSdk");
    QTest::addColumn<QString>("directory"); // the value taken, by variable, or "default"
    // Filled only where ANDROID_SDK_HOME is set without an SDK and another variable supplies one.
    // Skipping ANDROID_HOME in the same way is not reported, as the "passed over" row shows.
    QTest::addColumn<QString>("passedOver");

    QTest::newRow("ANDROID_SDK_HOME first") << "sdk" << "sdk" << "sdk" << true
                                            << "ANDROID_SDK_HOME" << "";
    QTest::newRow("unset: ANDROID_HOME") << "" << "sdk" << "sdk" << true << "ANDROID_HOME" << "";
    QTest::newRow("unset: then ANDROID_SDK_ROOT")
        << "" << "" << "sdk" << true << "ANDROID_SDK_ROOT" << "";
    QTest::newRow("unset: ANDROID_HOME without an SDK is passed over")
        << "" << "none" << "sdk" << false << "ANDROID_SDK_ROOT" << "";
    QTest::newRow("settings folder: ANDROID_HOME used instead")
        << "none" << "sdk" << "" << false << "ANDROID_HOME" << "ANDROID_SDK_HOME";
    QTest::newRow("settings folder: ANDROID_SDK_ROOT used instead")
        << "none" << "none" << "sdk" << false << "ANDROID_SDK_ROOT" << "ANDROID_SDK_HOME";
    // The default folder holds an SDK in this row and the next, yet is not taken: once a variable
    // is set, a wrong value is reported rather than hidden behind the default.
    QTest::newRow("nothing holds an SDK: ANDROID_SDK_HOME, rejected")
        << "none" << "none" << "none" << true << "ANDROID_SDK_HOME" << "";
    QTest::newRow("only variables without an SDK: the first, rejected")
        << "" << "none" << "none" << true << "ANDROID_HOME" << "";
    QTest::newRow("none set: the default folder") << "" << "" << "" << true << "default" << "";
    QTest::newRow("none set, no default SDK: none") << "" << "" << "" << false << "" << "";
}

void TestSdkLocation::precedence()
{
    QFETCH(QString, sdkHome);
    QFETCH(QString, androidHome);
    QFETCH(QString, sdkRoot);
    QFETCH(bool, defaultHoldsSdk);
    QFETCH(QString, directory);
    QFETCH(QString, passedOver);

    // Values are the variable's own name with what it holds, so a result tells its source.
    const QMap<QString, QString> values{{"ANDROID_SDK_HOME", sdkHome},
                                        {"ANDROID_HOME", androidHome},
                                        {"ANDROID_SDK_ROOT", sdkRoot}};
    // For sdkHome "none" this gives "/ANDROID_SDK_HOME/none"; an empty column gives a null string,
    // which stands for an unset variable.
    const auto environment = [&values](const char *name) {
        const QString held = values.value(QString::fromLatin1(name));
        return held.isEmpty() ? QString() : QStringLiteral("/%1/%2").arg(QLatin1String(name), held);
    };
    // Judges by the text alone: "/ANDROID_HOME/sdk" holds an SDK, "/ANDROID_HOME/none" does not,
    // and "/default" follows the row's flag. Nothing is looked up on disk.
    const auto holdsSdk = [defaultHoldsSdk](const QString &folder) {
        return folder.endsWith(QLatin1String("/sdk"))
            || (folder == QLatin1String("/default") && defaultHoldsSdk);
    };
    const SdkLocator::Location location =
        SdkLocator::locate(environment, QStringLiteral("/default"), holdsSdk);

    if (directory.isEmpty()) {
        QCOMPARE(location.directory, QString());
    } else if (directory == QLatin1String("default")) {
        QCOMPARE(location.directory, QStringLiteral("/default"));
        QVERIFY(location.isDefaultFolder);
        QCOMPARE(location.source, QString());
    } else {
        // The expected folder is made by the same lambda that fed locate(), so "ANDROID_HOME" with
        // "sdk" must come back as "/ANDROID_HOME/sdk", with the variable's name as its source.
        QCOMPARE(location.directory, environment(directory.toLatin1().constData()));
        QCOMPARE(location.source, directory);
        QVERIFY(!location.isDefaultFolder);
    }
    QCOMPARE(location.passedOver, passedOver);
}

void TestSdkLocation::otherVariableWhenSdkHomeHoldsNoSdk()
{
    FakeSdk sdk;
    QTemporaryDir settings; // what ANDROID_SDK_HOME names for the Android tools: ~/.android
    const auto window = WindowDriver::open(settings.path().toUtf8(),
                                           {{"ANDROID_HOME", sdk.root().toUtf8()}});
    // Starts with a blank because it is joined to both statuses: the choice of folder must still
    // be explained when the scan is over.
    const QString note =
        QStringLiteral(" ANDROID_SDK_HOME holds no SDK; the SDK named by ANDROID_HOME is used.");
    QCOMPARE(WindowDriver::status(*window), scanning + note);
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete.") + note);
    // Both sides are made canonical, since the temporary folder may be reached through a link
    // while a process reports the resolved path.
    QCOMPARE(QFileInfo(sdk.workingDirectory(1)).canonicalFilePath(),
             QFileInfo(sdk.root()).canonicalFilePath());
    // The folder shows beside the status, with where it came from; the title stays.
    auto *folder = window->statusBar()->findChild<QLabel *>(QStringLiteral("sdkFolderLabel"));
    QVERIFY(folder);
    QCOMPARE(folder->text(), QStringLiteral("SDK: %1 (from ANDROID_HOME)")
                                 .arg(QDir::toNativeSeparators(sdk.root())));
    QCOMPARE(window->windowTitle(), QStringLiteral("SDK Manager"));

    // The note is said once; the next listing is plain.
    WindowDriver::trigger(*window, "actionRescan");
    QCOMPARE(WindowDriver::status(*window), scanning);
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
}

void TestSdkLocation::defaultFolder_data()
{
    QTest::addColumn<bool>("holdsSdk");
    QTest::newRow("an SDK there") << true;
    QTest::newRow("no SDK there") << false;
}

void TestSdkLocation::defaultFolder()
{
#ifdef Q_OS_WIN
    QSKIP("The default folder is under %LOCALAPPDATA%, which Wine keeps in its prefix");
#else
    QFETCH(bool, holdsSdk);
    QTemporaryDir home;
    // The folder exists in both rows. Without a tool in it, it must count as no SDK at all, not as
    // a selected folder that is wrong.
    QVERIFY(QDir(home.path()).mkpath("Android/Sdk"));
    FakeSdk sdk;
    if (holdsSdk) {
        QVERIFY(QDir(home.path()).mkpath("Android/Sdk/cmdline-tools/latest/bin"));
        QVERIFY(QFile::copy(sdk.toolPath(),
                            home.filePath("Android/Sdk/cmdline-tools/latest/bin/sdkmanager")));
    }
    // HOME is changed only while the window opens and is put back before the first check, because
    // a failing QCOMPARE leaves the function at once and would pass the temporary HOME on to later
    // tests.
    const QByteArray previous = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    const auto window = WindowDriver::open(QByteArray());
    qputenv("HOME", previous);

    QCOMPARE(WindowDriver::status(*window), holdsSdk ? scanning : noSdk);
    if (holdsSdk) {
        QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
        auto *folder = window->statusBar()->findChild<QLabel *>(QStringLiteral("sdkFolderLabel"));
        QCOMPARE(folder->text(),
                 QStringLiteral("SDK: %1 (the default folder)").arg(home.filePath("Android/Sdk")));
    }
#endif
}

void TestSdkLocation::folderNameNotInTheSystemEncoding()
{
#ifndef Q_OS_LINUX
    QSKIP("Names are bytes on Linux only");
#else
    // A Latin-1 name, as older systems made them: not valid UTF-8.
    FakeSdk sdk;
    QTemporaryDir parent;
    // The name holds the single byte 0xE9, which no valid UTF-8 text has in this position, so a
    // QString cannot carry it unharmed. The tree is therefore built under the name "plain" with
    // Qt's functions and then renamed with a C call that takes raw bytes.
    const QByteArray root = QFile::encodeName(parent.path()) + "/caf\xe9-sdk";
    QVERIFY(QDir().mkpath(parent.path() + QStringLiteral("/plain/tools/bin")));
    QVERIFY(QFile::copy(sdk.toolPath(), parent.path() + QStringLiteral("/plain/tools/bin/sdkmanager")));
    // The copied tool leaves its records under this folder; the test reads runs/1/directory from
    // it further down.
    QVERIFY(QDir().mkpath(parent.path() + QStringLiteral("/plain/.standin")));
    QVERIFY(::rename(QFile::encodeName(parent.path() + QStringLiteral("/plain")).constData(),
                     root.constData())
            == 0);

    const auto window = WindowDriver::open(root);
    QCOMPARE(WindowDriver::status(*window), scanning);
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    // The tool ran in the folder itself, named by its own bytes.
    char directory[4096] = {};
    const QByteArray cwdFile = root + "/.standin/runs/1/directory";
    // C file calls again, as the path contains the byte that QString would lose.
    FILE *file = ::fopen(cwdFile.constData(), "rb");
    QVERIFY(file);
    const size_t size = ::fread(directory, 1, sizeof directory - 1, file);
    ::fclose(file);
    char resolved[4096] = {};
    // realpath() resolves links in the temporary path, to match the directory recorded by the
    // tool. Bytes are compared with bytes, with no decoding between.
    QVERIFY(::realpath(root.constData(), resolved));
    QCOMPARE(QByteArray(directory, int(size)), QByteArray(resolved));
    auto *folder = window->statusBar()->findChild<QLabel *>(QStringLiteral("sdkFolderLabel"));
    // Only the display may lose the byte: it cannot be decoded, so the label shows U+FFFD in its
    // place.
    QVERIFY2(folder->text().contains(QStringLiteral("caf\uFFFD-sdk")), qPrintable(folder->text()));
#endif
}

void TestSdkLocation::relativeDirectory()
{
    FakeSdk sdk;
    const QFileInfo root(sdk.root());
    const QString previous = QDir::currentPath();
    // For an SDK in /tmp/a the current directory becomes /tmp and the window is given just "a".
    QVERIFY(QDir::setCurrent(root.path()));
    const auto window = WindowDriver::open(root.fileName().toUtf8());
    // Put back before any check can return, and before the test waits for the scan. A folder kept
    // as relative would name another place from here on.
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
    // The chooser is disabled during a scan, so the scan has to end before the action can be
    // triggered.
    if (withSdk)
        QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    const QString before = WindowDriver::status(*window);
    // Compared again at the end: cancelling must not start the tool another time.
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
    // One entry in the catalogue, so exactly one top-level item must appear once the scan is over.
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
    // The same package in two versions, 25.0.4 and 26.0.0, which makes the summary count one
    // update. That text has to be there first, or its clearing below would prove nothing.
    sdk.setCatalogue("1\t0\t0\tplatform-tools\t25.0.4\tPlatform-Tools\n"
                     "0\t0\t0\tplatform-tools\t26.0.0\tPlatform-Tools\n");
    FakeSdk empty(FakeSdk::NoTool);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    auto *summary = window->findChild<QLabel *>(QStringLiteral("summaryLabel"));
    QTRY_COMPARE(summary->text(), QStringLiteral("1 update available"));

    {
        // The inner block ends the life of this answerer and picker before a second pair, with
        // another folder to pick, is set up.
        ModalAnswerer answerer;
        DirectoryPicker picker(&answerer, empty.root());
        WindowDriver::trigger(*window, "actionChoose_SDK");
        QCOMPARE(picker.shown, 1);
    }
    // Not checked when chosen: the scan's launch failure says what went wrong.
    QTRY_VERIFY(WindowDriver::status(*window).startsWith("Failed to launch sdkmanager: "));
    // The tree of the folder before belongs to that folder, and so do its updates.
    QCOMPARE(WindowDriver::tree(*window)->topLevelItemCount(), 0);
    QTRY_COMPARE(summary->text(), QString());
    QVERIFY(!WindowDriver::tree(*window)->isEnabled());

    // A wrong choice can be mended without a restart.
    QVERIFY(WindowDriver::action(*window, "actionChoose_SDK")->isEnabled());
    ModalAnswerer answerer;
    DirectoryPicker picker(&answerer, sdk.root());
    WindowDriver::trigger(*window, "actionChoose_SDK");
    // The status was a launch failure until now, so "Scan complete." can only come from the new
    // scan.
    QTRY_COMPARE(WindowDriver::status(*window), QStringLiteral("Scan complete."));
    QVERIFY(WindowDriver::tree(*window)->isEnabled());
}

// QTEST_MAIN creates the QApplication that widgets need. The .moc file is included because the
// Q_OBJECT class is defined in this .cpp file and not in a header.
QTEST_MAIN(TestSdkLocation)
#include "tst_sdklocation.moc"
