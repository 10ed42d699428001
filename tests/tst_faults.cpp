// Faults of the tool, injected through the stand-in: what the user sees, and that nothing is
// lost or left running. Cases already covered elsewhere are not repeated here:
// tst_scan (crash reported once, exit through the menu, empty standard output) and
// tst_runner (crash or kill in the first operation, failure in each position, NUL byte in
// an operation's output, a tool that never reads its answer).
#include "app/mainwindow.h"
#include "tree/packageroles.h"
#include "changes/applychangeswizard.h"

#include "catalogueentry.h"
#include "fakesdk.h"
#include "listingtext.h"
#include "toolendings.h"
#include "modalanswerer.h"
#include "windowdriver.h"
#include "wizardsteps.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QTreeWidgetItemIterator>
#include <QWizard>
#include <QWizardPage>
#include <QHelpEvent>
#include <QListWidget>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QToolTip>
#include <QtTest>

#include <cstring>
#include <memory>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace {

// Long enough for 50 MB through a sanitizer build on a busy machine; no speed is measured.
constexpr int longTimeout = 240000;

const QString complete = QStringLiteral("Scan complete.");
const QString crashedListing =
    QStringLiteral("Failed to enumerate packages. ") + endedUnexpectedly(false);
const QString replacement(QChar::ReplacementCharacter);

const QString catalogue = QStringLiteral(
    "1\t0\t0\tplatform-tools\t25.0.4\tAndroid SDK Platform-Tools\n"
    "0\t0\t0\tbuild-tools;25.0.3\t25.0.3\tAndroid SDK Build-Tools 25.0.3\n"
    "1\t0\t0\tplatforms;android-25\t3\tAndroid SDK Platform 25\n"
    "0\t0\t0\tsystem-images;android-25;google_apis;x86\t4\t"
    "Google APIs Intel x86 Atom System Image\n");
const QString cataloguePackages = QStringLiteral(
    "build-tools;25.0.3 [25.0.3] Android SDK Build-Tools 25.0.3 ( )\n"
    "platform-tools [25.0.4] Android SDK Platform-Tools (x)\n"
    "platforms;android-25 [3] Android SDK Platform 25 (x)\n"
    "system-images;android-25;google_apis;x86 [4] Google APIs Intel x86 Atom System Image ( )\n");

#ifdef Q_OS_LINUX
// Whether pid still has a pipe as its standard input. Once closed, descriptor 0 may soon
// name the next file the tool opens, so its mere presence says nothing.
bool inputIsPipe(qint64 pid)
{
    const QByteArray link = "/proc/" + QByteArray::number(pid) + "/fd/0";
    char target[64] = {};
    const ssize_t size = ::readlink(link.constData(), target, sizeof target - 1);
    return size > 0 && std::strncmp(target, "pipe:", 5) == 0;
}
#endif

// Every package item of the tree as "path [version] description (x)", sorted, so that the
// lines do not depend on the collation the tree orders by.
QString packagesOf(QTreeWidget *tree)
{
    QStringList lines;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QTreeWidgetItem *item = *it;
        const QString path = item->data(0, PackagePathRole).toString();
        if (path.isEmpty())
            continue;
        lines << QStringLiteral("%1 [%2] %3 (%4)\n")
                     .arg(path, item->text(1), item->text(2),
                          item->checkState(0) == Qt::Checked ? QStringLiteral("x")
                                                             : QStringLiteral(" "));
    }
    lines.sort();
    return lines.join(QString());
}

// One block of the verbose listing and an empty line; a location marks it installed.
QByteArray block(const QByteArray &path, const QByteArray &description, const QByteArray &version,
                 const QByteArray &location = QByteArray())
{
    return ListingText::block(path, description, version, location) + '\n';
}

QByteArray listing(const QByteArray &installed, const QByteArray &available)
{
    return ListingText::listing(installed, available, "");
}

// The control line "key=value" set on sdk.
void setControl(FakeSdk *sdk, const QString &line)
{
    sdk->setControl(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
}

// Goes through the change wizard the window opened, as the user does, up to the run.
QWizard *startWizard(const MainWindow &window)
{
    WindowDriver::trigger(window, "actionApply_changes");
    auto *wizard = window.findChild<QWizard *>(QStringLiteral("ApplyChangesWizard"));
    if (!wizard)
        return nullptr;
    return goToProgressPage(wizard) ? wizard : nullptr;
}

const CatalogueEntry platform{"platforms;android-25", "3", "Android SDK Platform 25", true};
const CatalogueEntry emulator{"emulator", "26.0.0", "Android Emulator", false};
const CatalogueEntry systemImage{"system-images;android-25;google_apis;x86", "4",
                        "Google APIs Intel x86 Atom System Image", false};

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void crashedListingLeavesTheWindowUsable_data();
    void crashedListingLeavesTheWindowUsable();
    void exitWhileTheToolHangs_data();
    void exitWhileTheToolHangs();
    void floodedListing_data();
    void floodedListing();
    void oddBytesInTheListing_data();
    void oddBytesInTheListing();
    void headingsOnly_data();
    void headingsOnly();
    void inputClosedDuringInstallation_data();
    void inputClosedDuringInstallation();
    void killedInTheSecondOfThree_data();
    void killedInTheSecondOfThree();
    void markupStaysText_data();
    void markupStaysText();
    void markupInTheStatusLine();

private:
    // The wizard on its own, for the runs: started on the given change set and taken to
    // the progress page as the user does; true when it got there.
    bool startRun(const PackageList &uninstall, const PackageList &install);
    void waitForEnd();
    QString output() const
    {
        return wizard->findChild<QPlainTextEdit *>(QStringLiteral("outputArea"))->toPlainText();
    }
    QProgressBar *bar() const
    {
        return wizard->findChild<QProgressBar *>(QStringLiteral("progressBar"));
    }
    QWizardPage *progressPage() const
    {
        return wizard->findChild<QWizardPage *>(QStringLiteral("progressPage"));
    }

    std::unique_ptr<FakeSdk> sdk;
    std::unique_ptr<ApplyChangesWizard> wizard;
};

void TestFaults::cleanup()
{
    wizard.reset();
    sdk.reset();
}

bool TestFaults::startRun(const PackageList &uninstall, const PackageList &install)
{
    wizard = std::make_unique<ApplyChangesWizard>(sdk->root(), uninstall, install);
    wizard->show();
    return goToProgressPage(wizard.get(), longTimeout);
}

void TestFaults::waitForEnd()
{
    QTRY_VERIFY_WITH_TIMEOUT(wizard->button(QWizard::FinishButton)->isEnabled(), longTimeout);
}

void TestFaults::crashedListingLeavesTheWindowUsable_data()
{
    QTest::addColumn<bool>("chooseAnotherSdk"); // or rescan the same one once it is mended
    QTest::newRow("then Rescan") << false;
    QTest::newRow("then Choose SDK") << true;
}

// The user sees the crash on the status line and no box; the packages and the ticks they
// had set stay on screen, and both ways out still work.
void TestFaults::crashedListingLeavesTheWindowUsable()
{
    QFETCH(bool, chooseAnotherSdk);
    FakeSdk first;
    first.setCatalogue(catalogue);
    FakeSdk second;
    second.setCatalogue(QStringLiteral("0\t0\t0\tndk-bundle\t14\tNDK\n"));
    ModalAnswerer answerer;
    int choosers = 0;
    answerer.setOtherHandler([&choosers, &second](QWidget *modal) {
        if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            ++choosers;
            dialog->setDirectory(second.root());
            static_cast<QDialog *>(dialog)->accept();
        }
    });
    const auto window = WindowDriver::open(first.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    QTreeWidget *tree = WindowDriver::tree(*window);
    tree->findItems(QStringLiteral("25.0.3"), Qt::MatchRecursive)
        .constFirst()
        ->setCheckState(0, Qt::Checked);
    const QString before = WindowDriver::dump(tree);
    QVERIFY(before.contains(QStringLiteral("25.0.3 [25.0.3] (x)")));

    first.setControl(QStringLiteral("crash"), QStringLiteral("1"));
    WindowDriver::trigger(*window, "actionRescan");
    QTRY_COMPARE(WindowDriver::status(*window), crashedListing);
    QTRY_VERIFY(window->findChildren<QProcess *>().isEmpty());
    QCOMPARE(first.runCount(), 2);
    QTRY_VERIFY(processGone(first.pid(2)));
    QCOMPARE(answerer.count(), 0);
    QCOMPARE(WindowDriver::dump(tree), before);
    QVERIFY(WindowDriver::action(*window, "actionRescan")->isEnabled());
    QVERIFY(WindowDriver::action(*window, "actionChoose_SDK")->isEnabled());

    if (chooseAnotherSdk) {
        WindowDriver::trigger(*window, "actionChoose_SDK");
        QCOMPARE(choosers, 1);
        QTRY_COMPARE(WindowDriver::status(*window), complete);
        QCOMPARE(second.runCount(), 1);
        QCOMPARE(first.runCount(), 2);
        QCOMPARE(packagesOf(tree), QStringLiteral("ndk-bundle [14] NDK ( )\n"));
    } else {
        first.setControl(QStringLiteral("crash"), QStringLiteral("0"));
        WindowDriver::trigger(*window, "actionRescan");
        QTRY_COMPARE(WindowDriver::status(*window), complete);
        QCOMPARE(first.runCount(), 3);
        // A fresh listing: the tick the tool knows nothing of is gone.
        QCOMPARE(packagesOf(tree), cataloguePackages);
    }
    QVERIFY(tree->isEnabled());
    QVERIFY(WindowDriver::action(*window, "actionApply_changes")->isEnabled());
    QCOMPARE(answerer.count(), 0);
}

void TestFaults::exitWhileTheToolHangs_data()
{
    QTest::addColumn<bool>("duringOperation"); // or during the first scan
    QTest::newRow("scan, window destroyed while shown") << false;
    QTest::newRow("operation, window destroyed under the wizard") << true;
}

// When the program ends while the tool hangs, the tool ends with it and is reaped; a
// package it had not installed yet is not recorded as installed.
void TestFaults::exitWhileTheToolHangs()
{
    QFETCH(bool, duringOperation);
    FakeSdk fake;
    fake.setCatalogue(catalogue);
    if (!duringOperation)
        fake.setControl(QStringLiteral("delay-ms"), QStringLiteral("600000"));
    auto window = WindowDriver::open(fake.root().toUtf8());
    window->show();
    int run = 1;
    if (duringOperation) {
        QTRY_COMPARE(WindowDriver::status(*window), complete);
        fake.setControl(QStringLiteral("delay-ms"), QStringLiteral("600000"));
        WindowDriver::tree(*window)
            ->findItems(QStringLiteral("25.0.3"), Qt::MatchRecursive)
            .constFirst()
            ->setCheckState(0, Qt::Checked);
        QWizard *wizard = startWizard(*window);
        QVERIFY(wizard);
        QVERIFY(!wizard->button(QWizard::FinishButton)->isEnabled());
        run = 2;
    }
    QTRY_VERIFY(fake.pid(run) > 0);
    const qint64 pid = fake.pid(run);
    QVERIFY(!processGone(pid));
    QCOMPARE(WindowDriver::status(*window),
             duringOperation ? complete : QStringLiteral("Scanning..."));

    window.reset();
    QTRY_VERIFY(processGone(pid));
    QCOMPARE(fake.runCount(), run);
    QVERIFY(!fake.isInstalled(QStringLiteral("build-tools;25.0.3"), QStringLiteral("25.0.3")));
    QCOMPARE(fake.catalogue(), catalogue);
}

void TestFaults::floodedListing_data()
{
    QTest::addColumn<QStringList>("controls");
    QTest::newRow("50 MB on standard output before the listing")
        << QStringList{"flood-stdout=52428800"};
    QTest::newRow("50 MB on standard output in small writes")
        << QStringList{"flood-stdout=52428800", "chunk=4096"};
    QTest::newRow("8 MB on standard error") << QStringList{"flood-stderr=8000000"};
    QTest::newRow("8 MB on standard error, then 50 MB on standard output")
        << QStringList{"flood-stderr=8000000", "flood-stdout=52428800"};
}

// However much the tool says around its listing, the scan ends and shows every package
// and nothing more; a full standard error pipe would hold the tool and the scan forever.
void TestFaults::floodedListing()
{
    QFETCH(QStringList, controls);
    FakeSdk fake;
    fake.setCatalogue(catalogue);
    for (const QString &control : qAsConst(controls))
        setControl(&fake, control);
    const auto window = WindowDriver::open(fake.root().toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, longTimeout);
    QCOMPARE(packagesOf(WindowDriver::tree(*window)), cataloguePackages);
    QVERIFY(WindowDriver::tree(*window)->isEnabled());
    QCOMPARE(fake.runCount(), 1);
    QTRY_VERIFY(window->findChildren<QProcess *>().isEmpty());
    QTRY_VERIFY(processGone(fake.pid(1)));
}

void TestFaults::oddBytesInTheListing_data()
{
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QString>("packages"); // as packagesOf() writes them

    const QString u = replacement;
    // Home directories in a legacy 8-bit encoding are the usual source of such bytes.
    QTest::newRow("invalid UTF-8: Latin-1 bytes in an Installed Location")
        << listing(block("platform-tools", "Android SDK Platform-Tools", "25.0.4",
                         "/home/Jos\xe9/sdk/platform-tools"),
                   block("build-tools;25.0.3", "Android SDK Build-Tools 25.0.3", "25.0.3")
                       + block("platform-tools", "Android SDK Platform-Tools", "25.0.4"))
        << QStringLiteral("build-tools;25.0.3 [25.0.3] Android SDK Build-Tools 25.0.3 ( )\n"
                          "platform-tools [25.0.4] Android SDK Platform-Tools (x)\n");
    // Each of these sequences has one reading: every byte of it is replaced on its own.
    QTest::newRow("invalid UTF-8: descriptions, ASCII paths")
        << listing(block("docs", "Gr\xfc\xdf" "e aus M\xfcnchen", "1", "/sdk/docs"),
                   block("a", "Truncated at the line end \xc3", "1")
                       + block("b", "Overlong \xc0\xaf slash", "2")
                       + block("c", "Lone \x80 continuation", "3")
                       + block("d", "Surrogate \xed\xa0\x80 half", "4")
                       + block("e", "Well-formed caf\xc3\xa9", "5"))
        << QStringLiteral("a [1] Truncated at the line end %1 ( )\n"
                          "b [2] Overlong %1%1 slash ( )\n"
                          "c [3] Lone %1 continuation ( )\n"
                          "d [4] Surrogate %1%1%1 half ( )\n"
                          "docs [1] Gr%1%1e aus M%1nchen (x)\n"
                          "e [5] Well-formed caf\u00e9 ( )\n")
               .arg(u);
    QTest::newRow("invalid UTF-8: paths and versions")
        << listing(block("extras;vendor\xff;driver", "Driver", "1",
                         "/sdk/extras/vendor\xff/driver"),
                   block("extras;vendor\xff;driver", "Driver", "1")
                       + block("extras;caf\xc3\xa9", "Caf\xc3\xa9 \xe2\x9c\x93", "2")
                       + block("ndk;r\xe9", "NDK", "14\xfe")
                       + block("tools", "Android SDK Tools", "25.2.5"))
        << QStringLiteral("extras;caf\u00e9 [2] Caf\u00e9 \u2713 ( )\n"
                          "extras;vendor%1;driver [1] Driver (x)\n"
                          "ndk;r%1 [14%1] NDK ( )\n"
                          "tools [25.2.5] Android SDK Tools ( )\n")
               .arg(u);

    const QByteArray nul(1, '\0');
    QTest::newRow("NUL: between two blocks")
        << listing(QByteArray(), block("a", "first", "1") + nul + block("b", "second", "2"))
        << QStringLiteral("a [1] first ( )\n");
    QTest::newRow("NUL: inside a version")
        << listing(QByteArray(), block("a", "first", "1")
                                     + block("b", "second", "25.0" + nul + ".4")
                                     + block("c", "third", "3"))
        << QStringLiteral("a [1] first ( )\nb [25.0] second ( )\n");
    QTest::newRow("NUL: inside an Installed Location")
        << listing(block("x", "installed", "1", "/sdk" + nul + "/x"), block("y", "available", "2"))
        << QStringLiteral("x [1] installed (x)\n");
    QTest::newRow("NUL: the first byte")
        << QByteArray(nul + listing(block("x", "installed", "1", "/sdk/x"),
                                    block("y", "available", "2")))
        << QString();
}

// The tool's bytes reach the tree as they were read: no crash, bad bytes show as U+FFFD
// and the rest of their text and of the listing stays; nothing after a NUL byte is read.
void TestFaults::oddBytesInTheListing()
{
    QFETCH(QByteArray, output);
    QFETCH(QString, packages);
    FakeSdk fake;
    fake.setListing(output);
    const auto window = WindowDriver::open(fake.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    QCOMPARE(packagesOf(WindowDriver::tree(*window)), packages);
    QVERIFY(WindowDriver::tree(*window)->isEnabled());
    QTRY_VERIFY(window->findChildren<QProcess *>().isEmpty());
}

void TestFaults::headingsOnly_data()
{
    QTest::addColumn<QString>("format"); // of the stand-in's own listing
    QTest::addColumn<QByteArray>("output"); // printed instead when not null

    QTest::newRow("verbose listing of an empty catalogue") << QString() << QByteArray();
    QTest::newRow("table listing of an empty catalogue") << QStringLiteral("table") << QByteArray();
    QTest::newRow("verbose headings after a warning")
        << QString()
        << QByteArray("Warning: File /home/user/.android/repositories.cfg could not be loaded.\n"
                      + listing(QByteArray(), QByteArray()));
}

// A listing without packages is a successful scan of an empty SDK: the old packages go,
// and the window is ready for the next step.
void TestFaults::headingsOnly()
{
    QFETCH(QString, format);
    QFETCH(QByteArray, output);
    FakeSdk fake;
    fake.setCatalogue(catalogue);
    ModalAnswerer answerer;
    const auto window = WindowDriver::open(fake.root().toUtf8());
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    QTreeWidget *tree = WindowDriver::tree(*window);
    QCOMPARE(packagesOf(tree), cataloguePackages);

    fake.setCatalogue(QString());
    if (!format.isEmpty())
        fake.setControl(QStringLiteral("format"), format);
    if (!output.isNull())
        fake.setListing(output);
    WindowDriver::trigger(*window, "actionRescan");
    QCOMPARE(WindowDriver::status(*window), QStringLiteral("Scanning..."));
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    QCOMPARE(fake.runCount(), 2);
    QCOMPARE(tree->topLevelItemCount(), 0);
    QVERIFY(tree->isEnabled());
    for (const char *name : {"actionRescan", "actionChoose_SDK", "actionApply_changes"})
        QVERIFY2(WindowDriver::action(*window, name)->isEnabled(), name);
    QCOMPARE(answerer.count(), 0);
    QTRY_VERIFY(window->findChildren<QProcess *>().isEmpty());
}

void TestFaults::inputClosedDuringInstallation_data()
{
    QTest::addColumn<QString>("exitCode"); // forced on the tool; empty for its own
    QTest::addColumn<bool>("writeAfterClose");

    QTest::newRow("tool says it succeeded") << QString() << false;
    QTest::newRow("tool says it failed") << QStringLiteral("1") << false;
#ifdef Q_OS_LINUX
    QTest::newRow("tool says it succeeded, answer written after the close") << QString() << true;
#endif
}

// A tool that shuts its standard input takes no answer and skips the package; its words,
// not the failed write of the answer nor an exit code of 0, tell how the operation went.
void TestFaults::inputClosedDuringInstallation()
{
    QFETCH(QString, exitCode);
    QFETCH(bool, writeAfterClose);
    sdk = std::make_unique<FakeSdk>();
    sdk->setCatalogue(catalogueOf({platform, emulator, systemImage}));
    sdk->setControl(QStringLiteral("close-stdin"), QStringLiteral("1"));
    if (!exitCode.isEmpty())
        sdk->setControl(QStringLiteral("exit-code"), exitCode);
    ModalAnswerer answerer;
    QVERIFY(startRun({}, {packageOf(emulator), packageOf(systemImage)}));

    bool closedFirst = false;
    QList<QProcess::ProcessError> errors;
    QObject watcher; // ends the connections to these locals with this function
    if (writeAfterClose) {
        auto *process = wizard->findChild<QProcess *>();
        QVERIFY(process);
        QCOMPARE(process->state(), QProcess::Starting);
        connect(process, &QProcess::errorOccurred, &watcher,
                [&errors](QProcess::ProcessError error) { errors << error; });
        // Runs after the wizard has queued its answer, which would go out from the event
        // loop: holds it until the tool has closed its end, then sends it, so that the write
        // meets a pipe nobody reads rather than a tool already gone.
        connect(process, &QProcess::started, &watcher, [this, process, &closedFirst] {
#ifdef Q_OS_LINUX
            // The tool as it records itself: the process started is the one above it.
            const QDeadlineTimer deadline(longTimeout);
            qint64 pid = 0;
            while (!deadline.hasExpired() && (pid = sdk->pid(1)) <= 0) {
            }
            while (!deadline.hasExpired() && inputIsPipe(pid)) {
            }
            closedFirst = pid > 0 && !inputIsPipe(pid);
#endif
            process->waitForBytesWritten(0);
        });
    }
    waitForEnd();
    QTRY_VERIFY(wizard->findChildren<QProcess *>().isEmpty());

    // Declined for want of an answer: a failure either way, whatever the exit code says,
    // and the run stops there.
    const bool exitCodeSays = !exitCode.isEmpty();
    QCOMPARE(sdk->runCount(), 1);
    QCOMPARE(sdk->input(1), QByteArray());
    QTRY_VERIFY(processGone(sdk->pid(1)));
    if (writeAfterClose) {
        QVERIFY(closedFirst);
        QVERIFY(errors.contains(QProcess::WriteError));
    }
    const QString text = output();
    const QString declined
        = QStringLiteral("Skipping following packages as the license is not accepted:");
    QVERIFY2(text.contains(QStringLiteral("Accept? (y/N): ")), qPrintable(text));
    QVERIFY(text.contains(declined));
    QVERIFY(!text.contains(QStringLiteral("Installing 'system-images")));
    QVERIFY(!sdk->isInstalled(emulator.path, emulator.version));
    QVERIFY(!sdk->isInstalled(systemImage.path, systemImage.version));

    const QString message = exitCodeSays
        ? QStringLiteral("Process exit code 1")
        : QStringLiteral("sdkmanager did not install 'emulator':\n") + declined
            + QStringLiteral("\nAndroid Emulator\nemulator");
    QCOMPARE(answerer.count(), 1);
    QVERIFY2(answerer.texts().constFirst().startsWith(message),
             qPrintable(answerer.texts().constFirst()));
    QCOMPARE(answerer.boxes().constFirst().icon, QMessageBox::Critical);
    QCOMPARE(text.count(QStringLiteral("Error performing operation.")), 1);
    const QString reported = QStringLiteral("\nError performing operation.\n") + message;
    QVERIFY2(text.indexOf(declined) < text.indexOf(reported), qPrintable(text));
    QVERIFY2(text.contains(reported), qPrintable(text));
    QCOMPARE(bar()->value(), 0);
    QCOMPARE(progressPage()->subTitle(), QStringLiteral("Applying changes..."));
}

void TestFaults::killedInTheSecondOfThree_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("lastWords"); // what the tool printed before it died
    QTest::addColumn<QString>("crashed");

    QTest::newRow("killed by a signal")
        << "kill-on-run" << "25% Unzipping..." << endedUnexpectedly(true);
    QTest::newRow("segmentation fault")
        << "crash-on-run" << "0% Downloading emulator.zip..." << endedUnexpectedly(false);
}

// The first operation stays applied and shown, the dead one is reported once, in the
// output and in one box, and the third never starts.
void TestFaults::killedInTheSecondOfThree()
{
    QFETCH(QString, control);
    QFETCH(QString, lastWords);
    QFETCH(QString, crashed);
    sdk = std::make_unique<FakeSdk>();
    sdk->setCatalogue(catalogueOf({platform, emulator, systemImage}));
    sdk->setControl(control, QStringLiteral("2"));
    ModalAnswerer answerer;
    QVERIFY(startRun({packageOf(platform)}, {packageOf(emulator), packageOf(systemImage)}));
    waitForEnd();
    // Once the process object is gone, it has said all it will say.
    QTRY_VERIFY_WITH_TIMEOUT(wizard->findChildren<QProcess *>().isEmpty(), longTimeout);

    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.boxes().constFirst().text, crashed);
    QCOMPARE(answerer.boxes().constFirst().icon, QMessageBox::Critical);

    const QString text = output();
    QCOMPARE(text.count(QStringLiteral("Error performing operation.")), 1);
    QVERIFY2(text.endsWith(QStringLiteral("\nError performing operation.\n") + crashed),
             qPrintable(text));
    const int applied = text.indexOf(QStringLiteral("Uninstalled platforms;android-25"));
    const int started = text.indexOf(QStringLiteral("Installing 'emulator'..."));
    const int said = text.indexOf(lastWords);
    QVERIFY2(applied >= 0 && applied < started && started < said
                 && said < text.indexOf(QStringLiteral("Error performing operation.")),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Installing 'system-images")));

    QCOMPARE(sdk->runCount(), 2);
    QCOMPARE(bar()->value(), 1);
    QCOMPARE(bar()->maximum(), 3);
    QCOMPARE(progressPage()->subTitle(), QStringLiteral("Applying changes..."));
    QVERIFY(!sdk->isInstalled(platform.path, platform.version));
    QVERIFY(!sdk->isInstalled(emulator.path, emulator.version));
    QVERIFY(!sdk->isInstalled(systemImage.path, systemImage.version));
    QTRY_VERIFY(processGone(sdk->pid(1)));
    QTRY_VERIFY(processGone(sdk->pid(2)));
    QVERIFY(wizard->button(QWizard::FinishButton)->isEnabled());
}

namespace {

// What a tool tip shown over the item at index of view reads, as the user sees it.
QString toolTipOver(QAbstractItemView *view, const QModelIndex &index)
{
    QToolTip::hideText();
    const QRect rect = view->visualRect(index);
    QHelpEvent event(QEvent::ToolTip, rect.center(), view->viewport()->mapToGlobal(rect.center()));
    QApplication::sendEvent(view->viewport(), &event);
    QTextDocument shown;
    shown.setHtml(QToolTip::text());
    return shown.toPlainText();
}

// The text a view paints for the item at index, as its delegate makes it.
QString textShownAt(QAbstractItemView *view, const QModelIndex &index)
{
    const auto *delegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegate(index));
    return delegate ? delegate->displayText(index.data(), view->locale()) : QString();
}

} // namespace

void TestFaults::markupStaysText_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown"); // the path as every place shows it
    QTest::newRow("bold") << "extras;<b>bold</b>" << "extras;<b>bold</b>";
    QTest::newRow("an image") << "extras;<img/src=/tmp/x.png>" << "extras;<img/src=/tmp/x.png>";
    QTest::newRow("an entity") << "extras;&lt;" << "extras;&lt;";
    QTest::newRow("bidirectional override")
        << QStringLiteral("extras;abc\u202Egnp.exe") << "extras;abc<U+202E>gnp.exe";
    QTest::newRow("isolates and marks")
        << QStringLiteral("extras;\u2067x\u2069\u200F") << "extras;<U+2067>x<U+2069><U+200F>";
}

// Package paths are the package site's: in the tree's and the overview's rows and tool tips
// and in the box that refuses one, they are text, and controls that reorder text show.
void TestFaults::markupStaysText()
{
    QFETCH(QString, path);
    QFETCH(QString, shown);
    FakeSdk fake;
    fake.setListing(listing(QByteArray(), block(path.toUtf8(), "Odd <b>package</b>", "1")));
    const auto window = WindowDriver::open(fake.root().toUtf8());
    window->show();
    QTRY_COMPARE(WindowDriver::status(*window), complete);
    QTreeWidget *tree = WindowDriver::tree(*window);
    QTreeWidgetItem *item = WindowDriver::packageItem(tree, path);
    QVERIFY(item);
    // The item's own data stays the path as listed.
    QCOMPARE(item->toolTip(0), QStringLiteral("Component path: ") + path);
    tree->setCurrentItem(item);
    QCOMPARE(toolTipOver(tree, tree->currentIndex()), QStringLiteral("Component path: ") + shown);
    QCOMPARE(item->text(0), path.section(QLatin1Char(';'), -1));
    QCOMPARE(textShownAt(tree, tree->currentIndex()), shown.section(QLatin1Char(';'), -1));

    ApplyChangesWizard wizard(fake.root(), {}, {PackageInfo{path, path, "1", false}});
    wizard.show();
    auto *list = wizard.findChild<QListWidget *>(QStringLiteral("listWidget"));
    QVERIFY(list && list->count() == 1);
    QCOMPARE(toolTipOver(list, list->model()->index(0, 0)),
             QStringLiteral("Component path: ") + shown);
    QCOMPARE(textShownAt(list, list->model()->index(0, 0)),
             QStringLiteral("Install '%1' v1").arg(shown));
    QToolTip::hideText();
}

void TestFaults::markupInTheStatusLine()
{
    // A folder named like markup, and a path that is refused in a box.
    QTemporaryDir parent;
#ifdef Q_OS_WIN
    // No '<' in a Windows name, and only the code page's characters in its environment.
    const QString name = QStringLiteral("&amp;sdk");
    const QString shown = name;
#else
    const QString name = QStringLiteral("<b>sdk</b>\u202Eevil");
    const QString shown = QStringLiteral("<b>sdk</b><U+202E>evil");
#endif
    const QString folder = parent.path() + QLatin1Char('/') + name;
    QVERIFY(QDir().mkpath(folder));
    const auto window = WindowDriver::open(QFile::encodeName(folder));
    auto *label = window->statusBar()->findChildren<QLabel *>().constFirst();
    QCOMPARE(label->textFormat(), Qt::PlainText);
    const QString expected = QDir::toNativeSeparators(parent.path() + QLatin1Char('/')) + shown
        + QStringLiteral(" (from ANDROID_SDK_HOME).");
    QVERIFY2(label->text().endsWith(expected), qPrintable(label->text()));
    // The folder's own label, and its tool tip as a tool tip shows it.
    auto *folderLabel = window->findChild<QLabel *>(QStringLiteral("sdkFolderLabel"));
    QVERIFY(folderLabel);
    QCOMPARE(folderLabel->textFormat(), Qt::PlainText);
    const QString folderShown = expected.chopped(1); // without the sentence's full stop
    QCOMPARE(folderLabel->text(), QStringLiteral("SDK: ") + folderShown);
    QTextDocument toolTip;
    toolTip.setHtml(folderLabel->toolTip());
    QCOMPARE(toolTip.toPlainText(), folderShown);

    sdk = std::make_unique<FakeSdk>();
    ModalAnswerer answerer;
    QVERIFY(startRun({}, {PackageInfo{QStringLiteral("-<b>dash</b>"), "Dash", "1", false}}));
    waitForEnd();
    QCOMPARE(answerer.count(), 1);
    QCOMPARE(answerer.boxes().constFirst().textFormat, Qt::PlainText);
    QVERIFY(answerer.texts().constFirst().startsWith(QStringLiteral("The package path '-<b>dash</b>'")));
}

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
