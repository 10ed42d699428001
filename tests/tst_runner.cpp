/*
 * Drives the whole ApplyChangesWizard against a fake SDK whose sdkmanager records every run. A
 * test sets up the SDK and its controls, starts the wizard, goes to the progress page, waits until
 * Finish is enabled, and then compares three accounts of the run: what the tool recorded, what the
 * wizard shows, and which message boxes the ModalAnswerer met. Controls must be set before the
 * operation they are meant for starts, because they change how the tool behaves. The three helpers
 * live in members that init and cleanup renew for each row, so no test sees another's SDK.
 */
#include "tool/toolarguments.h"
#include "tool/toolplaces.h"
#include "changes/applychangeswizard.h"

#include "catalogueentry.h"
#include "fakesdk.h"
#include "toolendings.h"
#include "timeouts.h"
#include "modalanswerer.h"
#include "wizardsteps.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QWizardPage>
#include <QtTest>

#include <memory>

namespace {

// The last field tells whether the package is installed at the start. The first two entries can
// therefore be removed, and the last two can be installed.
const CatalogueEntry platform{"platforms;android-25", "3", "Android SDK Platform 25", true};
const CatalogueEntry buildTools{"build-tools;25.0.2", "25.0.2", "Android SDK Build-Tools 25.0.2", true};
const CatalogueEntry emulator{"emulator", "26.0.0", "Android Emulator", false};
const CatalogueEntry systemImage{"system-images;android-25;google_apis;x86", "4",
                        "Google APIs Intel x86 Atom System Image", false};
// The rows of outputShapes pick entries by position, 0 for the platform and 2 for the emulator, so
// a new entry belongs at the end.
const QList<CatalogueEntry> catalogueEntries{platform, buildTools, emulator, systemImage};

// The position of the first line at or after from that equals text, or -1.
int lineIndex(const QStringList &lines, const QString &text, int from = 0)
{
    // A negative start counts as 0. The whole line must be equal, so a marker inside a longer line
    // is not found.
    for (int i = qMax(from, 0); i < lines.size(); ++i) {
        if (lines.at(i) == text)
            return i;
    }
    return -1;
}

} // namespace

// Without these declarations the two enumerations could not be columns of a test table or be read
// with QFETCH.
Q_DECLARE_METATYPE(FakeSdk::ToolPlace)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class TestRunner : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void completedRun_data();
    void completedRun();
    void everyQuestionAnswered();
    void twoLicencesOfOneInstallation();
    void toolThatReadsItsInputToTheEnd();
    void toolThatTakesNoAnswer();
    void outputShapes_data();
    void outputShapes();
    void failureStopsTheRun_data();
    void failureStopsTheRun();
    void launchFailure_data();
    void launchFailure();
    void crashIsReportedOnce_data();
    void crashIsReportedOnce();
    void optionLikePathNeverReachesTheTool_data();
    void optionLikePathNeverReachesTheTool();
    void pathReachesTheToolUnchanged_data();
    void pathReachesTheToolUnchanged();
    void unsafePathNeverReachesABatchFile_data();
    void unsafePathNeverReachesABatchFile();
    void closeGuard_data();
    void closeGuard();
    void progressMovesTheStepBar();
    void stopAfterTheCurrentPackage();
    void secondStopEndsTheTool_data();
    void secondStopEndsTheTool();
    void notFoundByThe2026Tools();
    void channelReachesTheTool();
    void toolItselfAtStake_data();
    void toolItselfAtStake();
    void otherQuestionGoesToTheUser_data();
    void otherQuestionGoesToTheUser();
    void otherQuestionClosesWhenTheToolEnds();
    void endNowQuestionClosesWithItsOperation();
    void questionWaitsForTheEndNowBox();
    void retry_data();
    void retry();

private:
    // The defaults give a tool in tools/bin and the four shared entries. Tests that need other
    // packages pass their own list.
    void makeSdk(FakeSdk::ToolPlace place = FakeSdk::Tools,
                 const QList<CatalogueEntry> &entries = catalogueEntries);
    // Shows the wizard and goes through the first two pages as the user does; true when the
    // progress page was reached.
    bool startRun(const PackageList &uninstall, const PackageList &install);
    void waitForEnd();
    QAbstractButton *button(QWizard::WizardButton which) const { return wizard->button(which); }
    // The lookups here and below go by object name and give null when the wizard has no such
    // child, so renaming a widget in the wizard breaks these tests.
    QAbstractButton *stopButton() const { return wizard->findChild<QAbstractButton *>("stopButton"); }
    QProgressBar *bar() const { return wizard->findChild<QProgressBar *>("progressBar"); }
    QWizardPage *progressPage() const { return wizard->findChild<QWizardPage *>("progressPage"); }
    QString output() const
    {
        return wizard->findChild<QPlainTextEdit *>("outputArea")->toPlainText();
    }
    // Empty lines stay in the list as empty strings, so positions in it match the lines of the
    // output area.
    QStringList outputLines() const { return output().split(QLatin1Char('\n')); }

    // The order of declaration matters: members are destroyed in reverse, so the wizard goes
    // before the answerer and the SDK it depends on, just as in cleanup.
    std::unique_ptr<FakeSdk> sdk;
    std::unique_ptr<ModalAnswerer> answerer;
    std::unique_ptr<ApplyChangesWizard> wizard;
};

void TestRunner::init()
{
    // Made before any wizard, so that it is already there when the first message box opens. A
    // modal box that nobody answers would hold up the test.
    answerer = std::make_unique<ModalAnswerer>();
}

void TestRunner::cleanup()
{
    // The wizard goes first, as its tool works inside the fake SDK's directory and its boxes need
    // the answerer.
    wizard.reset();
    answerer.reset();
    sdk.reset();
}

void TestRunner::makeSdk(FakeSdk::ToolPlace place, const QList<CatalogueEntry> &entries)
{
    sdk = std::make_unique<FakeSdk>(place);
    QVERIFY(sdk->isValid());
    // The catalogue decides what the fake tool knows and what counts as installed, so it has to be
    // in place before a wizard is started on this root.
    sdk->setCatalogue(catalogueOf(entries));
}

bool TestRunner::startRun(const PackageList &uninstall, const PackageList &install)
{
    // Builds a new wizard on the current SDK, so makeSdk or an equivalent must have run before. A
    // test that has to touch the wizard before it is shown builds it by hand instead.
    wizard = std::make_unique<ApplyChangesWizard>(sdk->root(), uninstall, install);
    wizard->show();
    return goToProgressPage(wizard.get(), runTimeout);
}

void TestRunner::waitForEnd()
{
    // Finish is disabled while operations run and is enabled at the end of a run, whether it
    // completed, failed or was stopped. Callers therefore still have to check which of these
    // happened.
    QTRY_VERIFY_WITH_TIMEOUT(button(QWizard::FinishButton)->isEnabled(), runTimeout);
}

void TestRunner::completedRun_data()
{
    QTest::addColumn<FakeSdk::ToolPlace>("place");
    QTest::newRow("tools/bin") << FakeSdk::Tools;
    QTest::newRow("cmdline-tools/latest/bin") << FakeSdk::CmdlineTools;
#ifdef Q_OS_WIN
    QTest::newRow("tools/bin, batch file") << FakeSdk::ToolsBatch;
#endif
}

void TestRunner::completedRun()
{
    QFETCH(FakeSdk::ToolPlace, place);
    makeSdk(place);
    // Two removals and two installations make four operations, which is where the maximum of 4
    // below comes from.
    QVERIFY(startRun({packageOf(platform), packageOf(buildTools)},
                     {packageOf(emulator), packageOf(systemImage)}));

    // From the moment the page shows, the user can neither go back nor cancel.
    QVERIFY(!button(QWizard::BackButton)->isEnabled());
    QVERIFY(!button(QWizard::CancelButton)->isEnabled());
    QVERIFY(!button(QWizard::FinishButton)->isEnabled());
    QCOMPARE(bar()->minimum(), 0);
    QCOMPARE(bar()->maximum(), 4);
    QCOMPARE(bar()->value(), 0);
    QCOMPARE(progressPage()->subTitle(), QStringLiteral("Applying changes..."));

    // Attached before the run ends, so it would also catch a wizard that closed by itself instead
    // of waiting for the click on Finish.
    QSignalSpy wizardFinished(wizard.get(), &QDialog::finished);
    waitForEnd();
    // A run without trouble must not show a single box, the licence questions included.
    QCOMPARE(answerer->count(), 0);
    QCOMPARE(sdk->runCount(), 4);
    // One run of the tool for each package, removals before installations, each group in the order
    // it was given. Without a call to setChannel the channel is 0.
    const QList<QStringList> expectedArguments{
        {"--uninstall", platform.path, "--channel=0"},
        {"--uninstall", buildTools.path, "--channel=0"},
        {emulator.path, "--channel=0"},
        {systemImage.path, "--channel=0"},
    };
    // A temporary directory may lie behind a symbolic link, so the recorded working directory is
    // compared with the resolved path.
    const QString root = QFileInfo(sdk->root()).canonicalFilePath();
    // Runs count from 1 and the list from 0: run 3 is compared with entry 2, the installation of
    // the emulator.
    for (int run = 1; run <= 4; ++run) {
        QCOMPARE(sdk->arguments(run), expectedArguments.at(run - 1));
        QCOMPARE(sdk->workingDirectory(run), root);
    }
    // Runs 3 and 4 are the installations. Each got exactly one answer, so nothing was carried over
    // from one process to the next.
    QCOMPARE(sdk->input(3), QByteArray("y\n"));
    QCOMPARE(sdk->input(4), QByteArray("y\n"));
    QVERIFY(!sdk->isInstalled(platform.path, platform.version));
    QVERIFY(!sdk->isInstalled(buildTools.path, buildTools.version));
    QVERIFY(sdk->isInstalled(emulator.path, emulator.version));
    QVERIFY(sdk->isInstalled(systemImage.path, systemImage.version));

    // The maximum is checked again because the bar must count operations to the end and not be
    // rescaled on the way.
    QCOMPARE(bar()->maximum(), 4);
    QCOMPARE(bar()->value(), 4);
    QCOMPARE(progressPage()->subTitle(), QStringLiteral("All operations completed."));
    QVERIFY(!button(QWizard::BackButton)->isEnabled());
    QVERIFY(!button(QWizard::CancelButton)->isEnabled());

    // Each operation's own line, then what the tool said about it, strictly in turn.
    const QStringList lines = outputLines();
    const QStringList markers{
        "Uninstalling 'platforms;android-25'...",
        "Uninstalled platforms;android-25",
        "Uninstalling 'build-tools;25.0.2'...",
        "Uninstalled build-tools;25.0.2",
        "Installing 'emulator'...",
        "Installed Android Emulator (emulator, version 26.0.0)",
        "Installing 'system-images;android-25;google_apis;x86'...",
        "Installed Google APIs Intel x86 Atom System Image "
        "(system-images;android-25;google_apis;x86, version 4)",
    };
    int at = -1;
    for (const QString &marker : markers) {
        at = lineIndex(lines, marker, at + 1);
        QVERIFY2(at >= 0, qPrintable(QStringLiteral("'%1' missing or out of order in:\n%2")
                                         .arg(marker, output())));
    }
    QVERIFY(!output().contains(QStringLiteral("Error performing operation.")));

    // Finish closes the wizard with Accepted, unlike the close button of the window, which
    // closeGuard expects to give Rejected.
    button(QWizard::FinishButton)->click();
    QCOMPARE(wizardFinished.count(), 1);
    QCOMPARE(wizardFinished.at(0).at(0).toInt(), int(QDialog::Accepted));
}

void TestRunner::everyQuestionAnswered()
{
    makeSdk();
    // Makes the tool ask once more in the same run.
    sdk->setControl(QStringLiteral("second-question"), QStringLiteral("1"));
    QVERIFY(startRun({}, {packageOf(emulator)}));
    waitForEnd();

    QCOMPARE(answerer->count(), 0);
    QCOMPARE(sdk->runCount(), 1);
    // One "y" line for each of the two questions. A single answer at the start would leave the
    // second question waiting, and the run would not end.
    QCOMPARE(sdk->input(1), QByteArray("y\ny\n"));
    QCOMPARE(sdk->secondAnswer(1), QStringLiteral("y"));
    QVERIFY(sdk->isInstalled(emulator.path, emulator.version));
    QCOMPARE(progressPage()->subTitle(), QStringLiteral("All operations completed."));
}

void TestRunner::twoLicencesOfOneInstallation()
{
    // A system image and the emulator it depends on, each under a licence never accepted.
    sdk = std::make_unique<FakeSdk>();
    // Comes from a test data file instead of the shared entries, because the installation has to
    // bring in a dependency with a licence of its own.
    sdk->setCatalogue(QString::fromUtf8(readTestData(QStringLiteral("licences-catalogue.tsv"))));
    sdk->setControl(QStringLiteral("licences"), QStringLiteral("1"));
    // Unknown to the review of licences, both are asked for by the installation.
    sdk->setControl(QStringLiteral("unlisted-licences"),
                    QStringLiteral("android-sdk-license,android-sdk-arm-dbt-license"));
    const PackageInfo armImage{"system-images;android-35;google_apis;arm64-v8a",
                               "Google APIs ARM 64 v8a System Image", "9", false};
    // Only the system image is asked for. The emulator checked below is installed by the tool
    // itself, within the same run.
    QVERIFY(startRun({}, {armImage}));
    waitForEnd();

    // Comparing the texts instead of the count makes a failed check print what the unexpected box
    // said.
    QCOMPARE(answerer->texts(), QStringList());
    QCOMPARE(sdk->runCount(), 1);
    QCOMPARE(sdk->input(1), QByteArray("y\ny\n"));
    QVERIFY(sdk->isInstalled(armImage.path, armImage.version));
    QVERIFY(sdk->isInstalled(emulator.path, emulator.version));
    // The tool keeps an accepted licence as a file under licenses, so both files prove that both
    // answers reached the right question.
    for (const char *licence : {"android-sdk-license", "android-sdk-arm-dbt-license"})
        QVERIFY2(QFile::exists(sdk->root() + QStringLiteral("/licenses/") + QLatin1String(licence)),
                 licence);
    QCOMPARE(progressPage()->subTitle(), QStringLiteral("All operations completed."));
}

void TestRunner::toolThatReadsItsInputToTheEnd()
{
    // The input is closed once the tool has asked nothing for a while, so such a tool ends.
    makeSdk();
    sdk->setControl(QStringLiteral("read-input-to-end"), QStringLiteral("1"));
    wizard = std::make_unique<ApplyChangesWizard>(sdk->root(), PackageList{},
                                                  PackageList{packageOf(emulator)});
    wizard->show();
    QVERIFY(goToProgressPage(wizard.get(), runTimeout));
    // This would time out if the input stayed open, since the tool would go on reading and Finish
    // would stay disabled.
    waitForEnd();

    QCOMPARE(answerer->texts(), QStringList());
    // Closing the input must not cost the answer: the "y" arrived before the end of input did.
    QCOMPARE(sdk->input(1), QByteArray("y\n"));
    QVERIFY(sdk->isInstalled(emulator.path, emulator.version));
}

void TestRunner::toolThatTakesNoAnswer()
{
#ifndef Q_OS_LINUX
    QSKIP("Tells an ended child by its /proc entry");
#else
    // A removal never reads standard input. When the tool has ended before its answer is
    // written, as on a busy machine, the write fails; the operation still succeeded.
    makeSdk();
    QVERIFY(startRun({packageOf(platform)}, {packageOf(emulator)}));
    // The running process is a child of the wizard and is found by its type alone.
    auto *process = wizard->findChild<QProcess *>();
    QVERIFY(process);
    // Guards the connection below: started has not been emitted yet, so the handler cannot miss
    // it.
    QCOMPARE(process->state(), QProcess::Starting);
    connect(process, &QProcess::started, this, [process] {
        // Waits for the tool's end outside the event loop, which would write the answer in
        // time, then lets the write go first, as a busy machine may.
        const QString stat = QStringLiteral("/proc/%1/stat").arg(process->processId());
        const QDeadlineTimer deadline(runTimeout);
        while (!deadline.hasExpired()) {
            QFile file(stat);
            // The entry is gone once the process has been collected, which also means that it has
            // ended.
            if (!file.open(QIODevice::ReadOnly))
                break;
            const QByteArray fields = file.readAll();
            // The second field is the program name in parentheses and may itself hold blanks or a
            // ')', so the state is looked up from the last ')'. In "812 (sdkmanager) Z 1" that is
            // position 15, and position 17 holds the Z of a process that has ended but has not
            // been collected by its parent.
            if (fields.mid(fields.lastIndexOf(')') + 2, 1) == "Z")
                break;
        }
        // With a timeout of 0 this attempts the pending write at once, now that nobody is left to
        // read it.
        process->waitForBytesWritten(0);
    });
    waitForEnd();

    QCOMPARE(answerer->texts(), QStringList());
    // The second run shows that the failed write did not stop the operations after it.
    QCOMPARE(sdk->runCount(), 2);
    QVERIFY(!sdk->isInstalled(platform.path, platform.version));
    QVERIFY(sdk->isInstalled(emulator.path, emulator.version));
    QCOMPARE(progressPage()->subTitle(), QStringLiteral("All operations completed."));
#endif
}

void TestRunner::outputShapes_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("removal");
    // For a removal the entry goes into the uninstall list, otherwise into the install list.
    QTest::addColumn<int>("entry"); // in catalogueEntries
    QTest::addColumn<QStringList>("shownLines");
    // A text that must not appear anywhere in the output. An empty one switches this check off.
    QTest::addColumn<QString>("hidden");

    // Removing a package that is not installed makes the tool warn on standard error.
    QTest::newRow("standard error")
        << QString() << true << 2 << QStringList{"Warning: Unable to find package emulator"}
        << QString();
    // The output is one stream: a line written in two pieces stays one line.
    QTest::newRow("two chunks without a line feed, removal")
        << "two-chunks" << true << 0 << QStringList{"first chunksecond chunk"} << QString();
    QTest::newRow("two chunks without a line feed, installation")
        << "two-chunks" << false << 2 << QStringList{"first chunksecond chunk"} << QString();
    // The two texts are checked in different ways: "shown" has to be a line of its own, while
    // "hidden" must be missing from the entire output.
    QTest::newRow("NUL byte") << "nul-byte" << false << 2 << QStringList{"shown"} << "hidden";
}

void TestRunner::outputShapes()
{
    QFETCH(QString, control);
    QFETCH(bool, removal);
    QFETCH(int, entry);
    QFETCH(QStringList, shownLines);
    QFETCH(QString, hidden);
    makeSdk();
    // An empty control leaves the tool as it is, which the row about standard error relies on.
    if (!control.isEmpty())
        sdk->setControl(control, QStringLiteral("1"));
    const PackageList packages{packageOf(catalogueEntries.at(entry))};
    QVERIFY(removal ? startRun(packages, {}) : startRun({}, packages));
    waitForEnd();

    QCOMPARE(answerer->count(), 0);
    const QStringList lines = outputLines();
    // The comparison takes whole lines, so a break put between the two chunks would fail here.
    // qAsConst keeps the range loop from detaching the list.
    for (const QString &line : qAsConst(shownLines))
        QVERIFY2(lines.contains(line), qPrintable(output()));
    if (!hidden.isEmpty())
        QVERIFY2(!output().contains(hidden), qPrintable(output()));
}

void TestRunner::failureStopsTheRun_data()
{
    QTest::addColumn<QString>("control");
    // Counted from 0 in the order platform, emulator, system image. It equals the number of
    // operations that succeeded before the failure, and so the value of the bar.
    QTest::addColumn<int>("failing"); // position of the operation that fails
    QTest::addColumn<int>("applied"); // operations the tool carried out
    QTest::addColumn<QString>("message");

    QTest::newRow("first of three") << "fail-on-run=1" << 0 << 0 << "Process exit code 1";
    QTest::newRow("second of three") << "fail-on-run=2" << 1 << 1 << "Process exit code 1";
    QTest::newRow("third of three") << "fail-on-run=3" << 2 << 2 << "Process exit code 1";
    // The tool did its work but says otherwise: its word counts.
    QTest::newRow("other exit code") << "exit-code=42" << 0 << 1 << "Process exit code 42";
}

void TestRunner::failureStopsTheRun()
{
    QFETCH(QString, control);
    QFETCH(int, failing);
    QFETCH(int, applied);
    QFETCH(QString, message);
    makeSdk();
    // Splits a row such as "fail-on-run=2" into the control "fail-on-run" and its value "2". The
    // second call takes everything after the first '='.
    sdk->setControl(control.section(QLatin1Char('='), 0, 0),
                    control.section(QLatin1Char('='), 1));
    QVERIFY(startRun({packageOf(platform)}, {packageOf(emulator), packageOf(systemImage)}));
    waitForEnd();

    // A failure gives exactly one box, with a single button, as there is nothing to choose.
    QCOMPARE(answerer->count(), 1);
    const ModalAnswerer::Box box = answerer->boxes().constFirst();
    QCOMPARE(box.text, message);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QString());
    QCOMPARE(box.buttonCount, 1);

    // With fail-on-run=2, failing is 1: the tool ran twice, the bar stands at 1 of 3, and the
    // third operation was not tried.
    QCOMPARE(sdk->runCount(), failing + 1);
    QCOMPARE(bar()->value(), failing);
    QCOMPARE(bar()->maximum(), 3);
    // The report must be the very end of the output, so nothing of the tool may arrive after it.
    QVERIFY2(output().endsWith(QStringLiteral("\nError performing operation.\n") + message),
             qPrintable(output()));
    QCOMPARE(output().count(QStringLiteral("Error performing operation.")), 1);
    if (control.startsWith(QLatin1String("fail-on-run"))) {
        // The tool's last words come before the report.
        const QStringList lines = outputLines();
        // The tool numbers its runs from 1, hence failing + 1.
        const int said = lineIndex(
            lines, QStringLiteral("Error: simulated failure of run %1").arg(failing + 1));
        QVERIFY2(said >= 0, qPrintable(output()));
        QVERIFY(said < lineIndex(lines, QStringLiteral("Error performing operation.")));
    }
    // The heading of the third operation may appear only when that operation is the one that
    // fails.
    QCOMPARE(output().contains(QStringLiteral("Installing 'system-images")), failing >= 2);
    // The subtitle stays as it was during the run, so that a failed run does not read as
    // completed.
    QCOMPARE(progressPage()->subTitle(), QStringLiteral("Applying changes..."));
    QVERIFY(!button(QWizard::BackButton)->isEnabled());
    QVERIFY(!button(QWizard::CancelButton)->isEnabled());

    // Nothing is rolled back, nothing after the failure is touched.
    QCOMPARE(sdk->isInstalled(platform.path, platform.version), applied == 0);
    // The platform is a removal and goes with the first operation applied, the emulator comes with
    // the second. With applied at 1, the platform is gone and the emulator is not there yet.
    QCOMPARE(sdk->isInstalled(emulator.path, emulator.version), applied >= 2);
    QVERIFY(!sdk->isInstalled(systemImage.path, systemImage.version));

    QSignalSpy finished(wizard.get(), &QDialog::finished);
    // Finish means Accepted after a failure too, so the result of the dialog does not tell whether
    // the run succeeded.
    button(QWizard::FinishButton)->click();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
}

void TestRunner::launchFailure_data()
{
    QTest::addColumn<QString>("broken");
    QTest::newRow("missing") << "missing";
    QTest::newRow("not executable") << "not executable";
    QTest::newRow("a directory") << "directory";
#ifdef Q_OS_UNIX
    // Found and executable, but no program the system can run.
    QTest::newRow("cannot be started") << "garbage";
#endif
}

void TestRunner::launchFailure()
{
    QFETCH(QString, broken);
    // Every broken kind but "missing" starts from a working tool, which is then spoilt in place
    // below.
    makeSdk(broken == QLatin1String("missing") ? FakeSdk::NoTool : FakeSdk::Tools);
    const QString tool = ToolPlaces::programPath(sdk->root());
    if (broken == QLatin1String("not executable")) {
#ifdef Q_OS_WIN
        QSKIP("Windows runs a file by its name, not by its permissions");
#endif
        QVERIFY(QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner));
    } else if (broken == QLatin1String("directory")) {
        QVERIFY(QFile::remove(tool));
        // A directory usually carries execute permission as well, so testing the permission alone
        // would take it for a program.
        QVERIFY(QDir().mkpath(tool));
    } else if (broken == QLatin1String("garbage")) {
        QFile file(tool);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // These bytes are neither a program nor a script with a "#!" line, while the file keeps
        // its execute permission. It is therefore found, and only the attempt to start it fails.
        file.write(QByteArray(64, '\x7f'));
    }
    // The process facility's own words for this start failure.
    QProcess probe;
    // Starting the same path here yields the text that belongs to this system, so the test need
    // not know the wording for each platform.
    probe.start(tool, {});
    QVERIFY(!probe.waitForStarted());
    // Then, in words, the places that were tried and what is there.
    const QString expected = QStringLiteral("Failed to launch sdkmanager: ") + probe.errorString()
        + QStringLiteral(" Tried: ") + ToolPlaces::placesTried(sdk->root(), tool) + QLatin1Char('.');
    // The rest of the expected text is built with placesTried itself. This literal piece pins down
    // its wording in one case.
    if (broken == QLatin1String("garbage"))
        QVERIFY2(expected.contains(QStringLiteral("tools/bin/sdkmanager (found, but it could not "
                                                  "be started)")),
                 qPrintable(expected));

    // Two installations, so that the checks can show that the second was not tried after the first
    // failed to launch.
    QVERIFY(startRun({}, {packageOf(emulator), packageOf(systemImage)}));
    waitForEnd();

    QCOMPARE(answerer->count(), 1);
    QCOMPARE(answerer->boxes().constFirst().text, expected);
    QCOMPARE(answerer->boxes().constFirst().icon, QMessageBox::Critical);
    QVERIFY2(output().endsWith(QStringLiteral("\nError performing operation.\n") + expected),
             qPrintable(output()));
    QCOMPARE(output().count(QStringLiteral("Error performing operation.")), 1);
    QCOMPARE(bar()->value(), 0);
    // The recorded runs prove that no tool did any work, beyond what the message says.
    QCOMPARE(sdk->runCount(), 0);
    QVERIFY(!output().contains(QStringLiteral("Installing 'system-images")));
}

void TestRunner::crashIsReportedOnce_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("said");
    // The expected text comes from a shared helper, which gets false for a crash and true for a
    // kill.
    QTest::newRow("segmentation fault") << "crash-on-run" << endedUnexpectedly(false);
    QTest::newRow("killed") << "kill-on-run" << endedUnexpectedly(true);
}

void TestRunner::crashIsReportedOnce()
{
    QFETCH(QString, control);
    QFETCH(QString, said);
    makeSdk();
    sdk->setControl(control, QStringLiteral("1"));
    QVERIFY(startRun({}, {packageOf(emulator), packageOf(systemImage)}));
    waitForEnd();
    // Once the process object is gone, it has said all it will say.
    QTRY_VERIFY_WITH_TIMEOUT(wizard->findChildren<QProcess *>().isEmpty(), runTimeout);

    // A tool that started and died is no launch failure.
    QCOMPARE(answerer->count(), 1);
    QCOMPARE(answerer->boxes().constFirst().text, said);
    QCOMPARE(output().count(QStringLiteral("Error performing operation.")), 1);
    QVERIFY2(output().endsWith(answerer->boxes().constFirst().text), qPrintable(output()));
    QCOMPARE(sdk->runCount(), 1);
    QCOMPARE(bar()->value(), 0);
    // The run is recorded, yet the package is absent: the tool died before it had installed
    // anything.
    QVERIFY(!sdk->isInstalled(emulator.path, emulator.version));

    // The wizard still answers the user.
    QSignalSpy finished(wizard.get(), &QDialog::finished);
    // Finish must still work after the crash.
    button(QWizard::FinishButton)->click();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
}

void TestRunner::optionLikePathNeverReachesTheTool_data()
{
    QTest::addColumn<PackageList>("uninstall");
    QTest::addColumn<PackageList>("install");
    QTest::addColumn<QString>("path");
    // Also the expected value of the bar: 0 when the refused path comes first, 1 when the emulator
    // was installed before it.
    QTest::addColumn<int>("runs"); // operations that ran before it

    // The description stands before the version here, the other way round than in CatalogueEntry.
    const PackageInfo licences{"--licenses", "Looks like an option", "1", false};
    // Marked as installed, as it is used as a removal. There the path would follow --uninstall,
    // and it must be refused all the same.
    const PackageInfo dashed{"-x;y", "Starts with a dash", "1", true};
    QTest::newRow("installation") << PackageList{} << PackageList{licences} << licences.path << 0;
    QTest::newRow("removal") << PackageList{dashed} << PackageList{packageOf(emulator)}
                             << dashed.path << 0;
    QTest::newRow("after a good operation")
        << PackageList{} << PackageList{packageOf(emulator), licences} << licences.path << 1;
    // Its bytes were not UTF-8: the tool never listed the path as it would be passed.
    const PackageInfo undecodable{QStringLiteral("extras;vendor\uFFFD;driver"), "Driver", "1", true};
    QTest::newRow("a path that was not valid text")
        << PackageList{undecodable} << PackageList{} << undecodable.path << 0;
}

void TestRunner::optionLikePathNeverReachesTheTool()
{
    QFETCH(PackageList, uninstall);
    QFETCH(PackageList, install);
    QFETCH(QString, path);
    QFETCH(int, runs);
    makeSdk();
    QVERIFY(startRun(uninstall, install));
    waitForEnd();

    // The refused operation leaves no recorded run: the path is checked before a process is
    // started.
    QCOMPARE(sdk->runCount(), runs);
    for (int run = 1; run <= runs; ++run)
        QVERIFY(!sdk->arguments(run).contains(path));
    QCOMPARE(answerer->count(), 1);
    const QString message = answerer->boxes().constFirst().text;
    // The message has to name the path in quotes, so that the user can tell which package was
    // refused.
    QVERIFY2(message.contains(QLatin1Char('\'') + path + QLatin1Char('\'')), qPrintable(message));
    QVERIFY2(output().endsWith(QStringLiteral("\nError performing operation.\n") + message),
             qPrintable(output()));
    QCOMPARE(bar()->value(), runs);
    // In the removal row the emulator comes after the refused path and must not be announced. Only
    // the row with one good run before the refusal may show this line.
    QVERIFY(!output().contains(QStringLiteral("Installing 'emulator'")) || runs == 1);
}

void TestRunner::pathReachesTheToolUnchanged_data()
{
    QTest::addColumn<FakeSdk::ToolPlace>("place");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("removal");

    // Blanks, then quotes and a backslash, then characters that a Unix shell would act on. Each
    // must arrive as plain text.
    const QStringList paths{
        "extras;my vendor;usb driver",
        "extras;\"quoted\" and 'single';a\\b",
        "extras;$(touch pwned);`touch pwned`;*;a|b&c>d",
    };
    // addRow takes a printf format, so the path is passed as an argument for %s and not as the
    // format itself.
    for (const QString &path : paths) {
        QTest::addRow("removal of %s", qPrintable(path)) << FakeSdk::Tools << path << true;
        QTest::addRow("installation of %s", qPrintable(path)) << FakeSdk::Tools << path << false;
    }
#ifdef Q_OS_WIN
    // cmd.exe splits at blanks, ';', ',' and '='; each path still arrives as one argument.
    const QString separators = QStringLiteral("extras;my vendor,usb=driver;a b\\c");
    QTest::newRow("removal through a batch file") << FakeSdk::ToolsBatch << separators << true;
    QTest::newRow("installation through a batch file")
        << FakeSdk::CmdlineTools << separators << false;
    // Backslashes before the closing quote must not escape it.
    QTest::newRow("installation through a batch file, trailing backslashes")
        << FakeSdk::CmdlineTools << QStringLiteral("extras;a b\\\\") << false;
#endif
}

void TestRunner::pathReachesTheToolUnchanged()
{
    QFETCH(FakeSdk::ToolPlace, place);
    QFETCH(QString, path);
    QFETCH(bool, removal);
    // The installed flag follows the row: a removal needs the package to be there, and an
    // installation needs it to be only on offer.
    const CatalogueEntry entry{path, "1.0", "Odd path", removal};
    makeSdk(place, {entry});
    const PackageList packages{packageOf(entry)};
    QVERIFY(removal ? startRun(packages, {}) : startRun({}, packages));
    waitForEnd();

    QCOMPARE(answerer->count(), 0);
    QCOMPARE(sdk->runCount(), 1);
    const QStringList expected = removal ? QStringList{"--uninstall", path, "--channel=0"}
                                         : QStringList{path, "--channel=0"};
    // The path has to be one element of the list. If it were split at a blank, the list would be
    // longer.
    QCOMPARE(sdk->arguments(1), expected);
    QCOMPARE(sdk->isInstalled(path, entry.version), !removal);
    // The tool's working directory is the SDK's root, so a shell that carried out the "touch
    // pwned" in the path would have left the file here.
    QVERIFY(!QFile::exists(sdk->root() + QStringLiteral("/pwned")));
}

void TestRunner::unsafePathNeverReachesABatchFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("second command") << "extras;a & echo pwned> pwned";
    QTest::newRow("pipe") << "extras;a|echo pwned> pwned";
    // cmd.exe replaces %NAME% inside double quotes too, so quoting the argument would not keep
    // this path unchanged.
    QTest::newRow("expansion") << "extras;%COMSPEC%";
    // The quote in the path would close the quotes put around the argument, and the & after it
    // would then separate commands.
    QTest::newRow("quote") << "extras;a\" & echo pwned> pwned & \"";
    // The caret is the escape character of cmd.exe and would be swallowed outside quotes.
    QTest::newRow("caret") << "extras;a^&b";
    QTest::newRow("parenthesis") << "extras;(a)";
}

void TestRunner::unsafePathNeverReachesABatchFile()
{
#ifndef Q_OS_WIN
    QSKIP("Batch files are run on Windows only");
#else
    QFETCH(QString, path);
    const CatalogueEntry entry{path, "1.0", "Unsafe path", false};
    // The emulator runs first, to show that the batch file itself works and that the refusal
    // concerns only the second path.
    makeSdk(FakeSdk::CmdlineTools, {emulator, entry});
    QVERIFY(startRun({}, {packageOf(emulator), packageOf(entry)}));
    waitForEnd();

    // The safe one ran; the unsafe one was refused before any tool saw it.
    QCOMPARE(sdk->runCount(), 1);
    // The extra parentheses keep the preprocessor from taking the comma inside the braces as one
    // between macro arguments.
    QCOMPARE(sdk->arguments(1), (QStringList{emulator.path, "--channel=0"}));
    QCOMPARE(answerer->count(), 1);
    const QString message = answerer->boxes().constFirst().text;
    QVERIFY2(message.contains(QLatin1Char('\'') + path + QLatin1Char('\'')), qPrintable(message));
    QVERIFY2(output().endsWith(QStringLiteral("\nError performing operation.\n") + message),
             qPrintable(output()));
    QCOMPARE(bar()->value(), 1);
    QVERIFY(!sdk->isInstalled(entry.path, entry.version));
    QVERIFY(!QFile::exists(sdk->root() + QStringLiteral("/pwned")));
#endif
}

void TestRunner::closeGuard_data()
{
    QTest::addColumn<bool>("fails");
    // Both endings have to release the window again, not only the successful one.
    QTest::newRow("run completes") << false;
    QTest::newRow("run fails") << true;
}

void TestRunner::closeGuard()
{
    QFETCH(bool, fails);
    makeSdk();
    // Keeps the tool at work while the user tries to close the window.
    sdk->setControl(QStringLiteral("delay-ms"), QStringLiteral("2000"));
    if (fails)
        sdk->setControl(QStringLiteral("fail-on-run"), QStringLiteral("1"));
    QVERIFY(startRun({}, {packageOf(emulator)}));
    QSignalSpy ended(wizard.get(), &QDialog::finished);
    // Waits for the tool to have started, so that closing is tried during an operation and not
    // before it.
    QTRY_COMPARE_WITH_TIMEOUT(sdk->runCount(), 1, runTimeout);

    // QWidget::close returns false when the widget ignores the close event.
    QVERIFY(!wizard->close());
    QCloseEvent closeRequest;
    // Sent directly as well, to read the event's own state. A new QCloseEvent is accepted until a
    // handler ignores it, so the check below proves that the wizard refused it.
    QApplication::sendEvent(wizard.get(), &closeRequest);
    QVERIFY(!closeRequest.isAccepted());
    QVERIFY(wizard->isVisible());
    QCOMPARE(ended.count(), 0);

    waitForEnd();
    QCOMPARE(answerer->count(), fails ? 1 : 0);
    QCOMPARE(sdk->isInstalled(emulator.path, emulator.version), !fails);
    // After the end the same call succeeds. A dialog closed this way is rejected, and finished is
    // emitted once, the refused attempts having emitted nothing.
    QVERIFY(wizard->close());
    QVERIFY(!wizard->isVisible());
    QCOMPARE(ended.count(), 1);
    QCOMPARE(ended.at(0).at(0).toInt(), int(QDialog::Rejected));
}

void TestRunner::progressMovesTheStepBar()
{
    makeSdk();
    // Paced, so that each state of the progress line is read on its own.
    sdk->setControl(QStringLiteral("step-ms"), QStringLiteral("200"));
    wizard = std::make_unique<ApplyChangesWizard>(sdk->root(), PackageList{},
                                                  PackageList{packageOf(emulator)});
    // Looked up before the wizard is shown, so that the connection below exists before the first
    // percentage arrives.
    auto *stepBar = wizard->findChild<QProgressBar *>("stepProgressBar");
    auto *stepLabel = wizard->findChild<QLabel *>("stepLabel");
    QVERIFY(stepBar && stepLabel);
    QList<QPair<int, QString>> states;
    // Reads the label at the moment the value changes. A pair is right only if the wizard sets the
    // label before the bar, because valueChanged is emitted within the call that sets the value.
    connect(stepBar, &QProgressBar::valueChanged, this, [&states, stepLabel](int value) {
        states.append({value, stepLabel->text()});
    });
    wizard->show();
    QVERIFY(goToProgressPage(wizard.get(), runTimeout));
    QVERIFY(stepBar->isVisible());
    waitForEnd();

    QCOMPARE(answerer->count(), 0);
    // The operations' bar counts operations; the step bar follows the tool's percentages.
    QCOMPARE(bar()->value(), 1);
    QCOMPARE(states.constLast(), qMakePair(100, QStringLiteral("Unzipping... emulator")));
    // The middle state proves that the bar followed the tool step by step and did not jump to 100
    // at the end. On failure the number of states seen is printed.
    QVERIFY2(states.contains(qMakePair(50, QStringLiteral("Unzipping... emulator"))),
             qPrintable(QString::number(states.size())));
    // Equal or rising values only: the bar may not fall back when the tool goes from one step to
    // the next.
    for (int i = 1; i < states.size(); ++i)
        QVERIFY(states.at(i).first >= states.at(i - 1).first);
    QVERIFY(!stepBar->isVisible());
    // Each redraw replaced the line before: the last state alone remains.
    QCOMPARE(output().count(QStringLiteral("% ")), 1);
    // The tool pads its progress line with blanks to 80 columns, so that a shorter text covers a
    // longer one. The padding remains in the output area and belongs to the expected line.
    QVERIFY(outputLines().contains(
        QStringLiteral("[=======================================] 100% Unzipping... emulator")
            .leftJustified(80)));
}

void TestRunner::stopAfterTheCurrentPackage()
{
    makeSdk();
    // Slows the tool down, so that the click on Stop comes while the first package is still being
    // removed.
    sdk->setControl(QStringLiteral("step-ms"), QStringLiteral("300"));
    wizard = std::make_unique<ApplyChangesWizard>(
        sdk->root(), PackageList{packageOf(platform)},
        PackageList{packageOf(emulator), packageOf(systemImage)});
    wizard->show();
    // The button belongs to the progress page and must not show on the pages before it.
    QVERIFY(!stopButton()->isVisible());
    QVERIFY(goToProgressPage(wizard.get(), runTimeout));
    QVERIFY(stopButton()->isVisible());
    QVERIFY(stopButton()->isEnabled());
    // Stop has to hit a running operation. Clicked before the first run, it could not prove that
    // the package at work is finished.
    QTRY_COMPARE(sdk->runCount(), 1);
    const qint64 pid = sdk->pid(1);
    // A first click lets the tool go on and only keeps the next operation from starting. Here the
    // platform is removed, and both installations stay undone.
    stopButton()->click();
    waitForEnd();

    // The package at work was finished, and nothing after it started.
    QCOMPARE(sdk->runCount(), 1);
    QVERIFY(!sdk->isInstalled(platform.path, platform.version));
    QVERIFY(!sdk->isInstalled(emulator.path, emulator.version));
    const QString message = QStringLiteral(
        "Stopped after 1 of 3 operations, as asked.\nDone: platforms;android-25\n"
        "Not done: emulator, system-images;android-25;google_apis;x86");
    QCOMPARE(answerer->texts(), QStringList{message});
    // A stop the user asked for is a warning, while a failure is shown as critical.
    QCOMPARE(answerer->boxes().constFirst().icon, QMessageBox::Warning);
    QVERIFY2(output().endsWith(QStringLiteral("Stopped.\n") + message), qPrintable(output()));
    QCOMPARE(progressPage()->subTitle(), QStringLiteral("Stopped."));
    QCOMPARE(bar()->value(), 1);
    QVERIFY(!stopButton()->isVisible());
    QVERIFY(!button(QWizard::BackButton)->isEnabled());
    QVERIFY(!button(QWizard::CancelButton)->isEnabled());
    QTRY_VERIFY(!processExists(pid));
    // Tried repeatedly, because the process object may be deleted only when control is back in the
    // event loop.
    QTRY_VERIFY(wizard->findChildren<QProcess *>().isEmpty());

    QSignalSpy finished(wizard.get(), &QDialog::finished);
    button(QWizard::FinishButton)->click();
    QCOMPARE(finished.count(), 1);
}

void TestRunner::secondStopEndsTheTool_data()
{
    QTest::addColumn<bool>("endNow"); // the answer to "End sdkmanager now?"
    QTest::addColumn<bool>("daemon"); // the tool started a child that left its session
    QTest::newRow("yes: ended at once") << true << false;
    QTest::newRow("no: the tool goes on") << false << false;
#ifdef Q_OS_LINUX
    QTest::newRow("yes: ended at once, its daemon too") << true << true;
#endif
}

void TestRunner::secondStopEndsTheTool()
{
    QFETCH(bool, endNow);
    QFETCH(bool, daemon);
    makeSdk();
    // The first installation stops half-way for ten minutes, as a hung download does.
    sdk->setControl(QStringLiteral("hang-on-run"), QStringLiteral("1"));
    // A child with its own session is not reached by a signal to the tool's process group, so the
    // wizard has to find it in another way.
    if (daemon)
        sdk->setControl(QStringLiteral("grandchild"), QStringLiteral("setsid"));
    // Set before the run, as the answerer replies by itself as soon as a box opens.
    answerer->setButton(endNow ? QMessageBox::Yes : QMessageBox::No);
    QVERIFY(startRun({}, {packageOf(emulator), packageOf(systemImage)}));
    // This text tells that the tool has come to the point where it hangs, so both clicks meet an
    // operation that will not end by itself.
    QTRY_VERIFY(output().contains(QStringLiteral("25% Downloading")));
    const qint64 pid = sdk->pid(1);
    if (daemon)
        QVERIFY(processExists(sdk->grandchildPid(1)));
    // The first click asks only for a stop after this package, so the hung tool must still be
    // alive afterwards.
    stopButton()->click();
    QVERIFY(processExists(pid));
    // The second click, with the first still pending, brings up the question whether to end the
    // tool.
    stopButton()->click();

    if (!endNow) {
        QTRY_COMPARE(answerer->texts(), QStringList{QStringLiteral("End sdkmanager now?")});
        QVERIFY(processExists(pid));
        // After a "No" the run is still on: the tool lives, Finish stays disabled and the window
        // remains open.
        QVERIFY(!button(QWizard::FinishButton)->isEnabled());
        QVERIFY(wizard->isVisible());
        // Asked again, the user ends it after all.
        answerer->setButton(QMessageBox::Yes);
        // One more click is enough to be asked again, since the earlier request to stop still
        // holds.
        stopButton()->click();
    }
    waitForEnd();
    QTRY_VERIFY(!processExists(pid));
    if (daemon)
        QTRY_VERIFY(!processExists(sdk->grandchildPid(1)));
    QTRY_VERIFY(wizard->findChildren<QProcess *>().isEmpty());
    const QString stopped = QStringLiteral(
        "sdkmanager was ended while it worked on 'emulator', which may be left half installed.\n"
        "Not done: emulator, system-images;android-25;google_apis;x86");
    // The last text is taken because the question comes before it, once when the answer is yes and
    // twice when it was no at first.
    QCOMPARE(answerer->texts().constLast(), stopped);
    QCOMPARE(answerer->boxes().constLast().icon, QMessageBox::Warning);
    QCOMPARE(sdk->runCount(), 1);
    QVERIFY(!sdk->isInstalled(emulator.path, emulator.version));
    // The package at work does not count as done, so the bar stays at 0 and the message lists the
    // emulator under "Not done".
    QCOMPARE(bar()->value(), 0);
    QVERIFY(!stopButton()->isVisible());
}

void TestRunner::notFoundByThe2026Tools()
{
    // The 2026 tools only warn and exit with 0 for a package they do not know.
    makeSdk(FakeSdk::CmdlineTools, {emulator});
    sdk->setControl(QStringLiteral("format"), QStringLiteral("table"));
    // The system image is not in this catalogue, but the emulator is. It stands second to show
    // that the run stops although the tool reported success.
    QVERIFY(startRun({}, {packageOf(systemImage), packageOf(emulator)}));
    waitForEnd();

    // One call to arg replaces both places marked %1. The second line is the tool's own warning,
    // taken over into the message.
    const QString message = QStringLiteral("sdkmanager did not install '%1':\n"
                                           "Failed to find package '%1'")
                                .arg(systemImage.path);
    QCOMPARE(answerer->texts(), QStringList{message});
    QVERIFY2(output().endsWith(QStringLiteral("\nError performing operation.\n") + message),
             qPrintable(output()));
    QCOMPARE(sdk->runCount(), 1);
    QCOMPARE(bar()->value(), 0);
    QVERIFY(!sdk->isInstalled(emulator.path, emulator.version));
}

void TestRunner::channelReachesTheTool()
{
    // Listed on Canary, the newest emulator is on the Dev channel; the stable one is older.
    sdk = std::make_unique<FakeSdk>();
    // The fields are separated by tabs. The second one is the channel, 0 for the stable emulator
    // and 2 for the newer one, and the first is 1 for the platform, which is installed.
    sdk->setCatalogue(QStringLiteral("0\t0\t0\temulator\t35.3.11\tAndroid Emulator\n"
                                     "0\t2\t0\temulator\t36.1.2\tAndroid Emulator\n"
                                     "1\t0\t0\tplatforms;android-34\t3\tAndroid SDK Platform 34\n"));
    wizard = std::make_unique<ApplyChangesWizard>(
        sdk->root(), PackageList{{"platforms;android-34", "Android SDK Platform 34", "3", true}},
        PackageList{{"emulator", "Android Emulator", "36.1.2", false}});
    // Set before the wizard is shown, and expected in the arguments of removals and installations
    // alike.
    wizard->setChannel(3);
    wizard->show();
    QVERIFY(goToProgressPage(wizard.get(), runTimeout));
    waitForEnd();

    QCOMPARE(answerer->count(), 0);
    QCOMPARE(sdk->arguments(1), (QStringList{"--uninstall", "platforms;android-34", "--channel=3"}));
    QCOMPARE(sdk->arguments(2), (QStringList{"emulator", "--channel=3"}));
    // What was ticked is what was installed.
    QVERIFY(sdk->isInstalled(QStringLiteral("emulator"), QStringLiteral("36.1.2")));
    // With --channel=0 the tool would have taken this stable version, although the user had chosen
    // 36.1.2.
    QVERIFY(!sdk->isInstalled(QStringLiteral("emulator"), QStringLiteral("35.3.11")));
}

// Needed before the first use of the list as a column just below.
Q_DECLARE_METATYPE(QList<CatalogueEntry>)

void TestRunner::toolItselfAtStake_data()
{
    QTest::addColumn<FakeSdk::ToolPlace>("place");
    QTest::addColumn<QList<CatalogueEntry>>("entries");
    QTest::addColumn<QStringList>("uninstall"); // paths, in tree order
    QTest::addColumn<QStringList>("install");
    QTest::addColumn<QString>("toolAfter"); // the package whose tool works at the end; empty: none
    QTest::addColumn<QStringList>("installedAfter");

    const CatalogueEntry latest{"cmdline-tools;latest", "17.0", "Android SDK Command-line Tools (latest)", true};
    // The same package twice, once installed and once only on offer, because the rows need it as
    // the tool at work and as its replacement.
    const CatalogueEntry latestAvailable{"cmdline-tools;latest", "17.0", "Android SDK Command-line Tools (latest)", false};
    const CatalogueEntry versioned{"cmdline-tools;9.0", "9.0", "Android SDK Command-line Tools", false};
    const CatalogueEntry oldTools{"tools", "26.1.1", "Android SDK Tools", true};
    const CatalogueEntry build{"build-tools;34.0.0", "34.0.0", "Android SDK Build-Tools 34", true};
    const CatalogueEntry platformTools{"platform-tools", "35.0.2", "Android SDK Platform-Tools", false};

    const CatalogueEntry emulatorInstalled{emulator.path, emulator.version, emulator.description, true};
    // The tool's package stands in the middle of the list but has to be removed last. Removed in
    // its turn, it would leave nothing to remove the emulator with.
    QTest::newRow("uninstall all")
        << FakeSdk::CmdlineTools << QList<CatalogueEntry>{build, latest, emulatorInstalled}
        << QStringList{build.path, latest.path, emulator.path} << QStringList{} << QString()
        << QStringList{};
    // The expected order is the versioned tool, the emulator, and last the removal of the old
    // package. Run 1 still uses the old program, runs 2 and 3 the new one.
    QTest::newRow("the latest command-line tools replaced by a versioned one")
        << FakeSdk::CmdlineTools << QList<CatalogueEntry>{latest, versioned, emulator}
        << QStringList{latest.path} << QStringList{versioned.path, emulator.path} << versioned.path
        << QStringList{versioned.path, emulator.path};
    QTest::newRow("from the old tools to the command-line tools")
        << FakeSdk::Tools << QList<CatalogueEntry>{oldTools, latestAvailable, platformTools}
        << QStringList{oldTools.path} << QStringList{latestAvailable.path, platformTools.path}
        << latestAvailable.path << QStringList{latestAvailable.path, platformTools.path};
}

// A run that removes the package of the tool it runs with: every other operation still runs,
// and a tool the change set installs takes over before the old one goes.
void TestRunner::toolItselfAtStake()
{
    QFETCH(FakeSdk::ToolPlace, place);
    QFETCH(QList<CatalogueEntry>, entries);
    QFETCH(QStringList, uninstall);
    QFETCH(QStringList, install);
    QFETCH(QString, toolAfter);
    QFETCH(QStringList, installedAfter);
#ifdef Q_OS_WIN
    QSKIP("A running program's file cannot be removed on Windows");
#endif
    makeSdk(place, entries);
    // Turns paths into packages in the order of the paths, not of the catalogue. A path without an
    // entry is left out silently, so rows must spell paths exactly.
    const auto listed = [&entries](const QStringList &paths) {
        PackageList list;
        for (const QString &path : paths)
            for (const CatalogueEntry &entry : entries)
                if (entry.path == path)
                    list.append(packageOf(entry));
        return list;
    };
    wizard = std::make_unique<ApplyChangesWizard>(sdk->root(), listed(uninstall), listed(install));
    wizard->show();
    // Said before the user confirms: nothing would be left to list or change with.
    QCOMPARE(wizard->findChild<QLabel *>("toolWarningLabel")->isVisible(), toolAfter.isEmpty());
    QVERIFY(goToProgressPage(wizard.get()));
    waitForEnd();

    QCOMPARE(answerer->texts(), QStringList());
    QCOMPARE(progressPage()->subTitle(), QStringLiteral("All operations completed."));
    // One run for each operation, so changing over to another tool costs no extra run and drops
    // none.
    QCOMPARE(sdk->runCount(), uninstall.size() + install.size());
    for (const CatalogueEntry &entry : qAsConst(entries))
        QCOMPARE(sdk->isInstalled(entry.path, entry.version), installedAfter.contains(entry.path));
    // The tool's own package went last.
    QCOMPARE(sdk->arguments(sdk->runCount()).mid(0, 2),
             (QStringList{"--uninstall", ToolPlaces::packageOf(sdk->root(), sdk->toolPath())}));

    // Looks at the disk after the run, independently of what the wizard reports.
    const QStringList left = ToolPlaces::runnablePrograms(sdk->root());
    if (toolAfter.isEmpty()) {
        // With no tool left there is nothing more to run, so the checks on a successor are
        // skipped.
        QCOMPARE(left, QStringList());
        return;
    }
    const QString tool = ToolPlaces::programOfPackage(sdk->root(), toolAfter);
    // Exactly one program may remain. A second would mean that the old package left its tool
    // behind.
    QCOMPARE(left, QStringList{tool});
    // After the new tool was installed, every operation ran with it.
    for (int run = 2; run <= sdk->runCount(); ++run)
        QCOMPARE(sdk->program(run), QDir::fromNativeSeparators(tool));
    // And it works: it lists the packages.
    QProcess listing;
    // Called without the wizard, so that only the new tool and the SDK it finds itself in are
    // tested.
    listing.start(tool, ToolArguments::listingArguments(false, 0));
    QVERIFY(listing.waitForFinished(runTimeout));
    QCOMPARE(listing.exitCode(), 0);
    QVERIFY(listing.readAllStandardOutput().contains(toolAfter.toUtf8()));
}

void TestRunner::otherQuestionGoesToTheUser_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("button");
    QTest::addColumn<QString>("written");
    // The second column is the letter the tool must read when the button in the first is pressed.
    QTest::newRow("yes") << QMessageBox::Yes << "y";
    QTest::newRow("no") << QMessageBox::No << "n";
}

// A question that is no licence question is never answered blind: the user sees it, with
// what the tool said before it, and what they answer is what the tool reads.
void TestRunner::otherQuestionGoesToTheUser()
{
    QFETCH(QMessageBox::StandardButton, button);
    QFETCH(QString, written);
    makeSdk();
    // The text ends in a blank and no line feed, as a prompt does. The box below is expected to
    // show it without that blank.
    sdk->setControl(QStringLiteral("other-question"),
                    QStringLiteral("Delete them and continue? (y/N): "));
    // The same reply would go to any box, so the checks on the first box below make sure which
    // question was asked.
    answerer->setButton(button);
    QVERIFY(startRun({}, {packageOf(emulator)}));
    waitForEnd();

    // value(0) gives an empty string when no box came, so the test fails with a readable
    // comparison instead of an assertion.
    QCOMPARE(answerer->texts().value(0), QStringLiteral("Delete them and continue? (y/N):"));
    const ModalAnswerer::Box &asked = answerer->boxes().constFirst();
    QCOMPARE(asked.icon, QMessageBox::Question);
    QVERIFY2(asked.informativeText.contains(
                 QStringLiteral("2 files of an earlier download are left in the way.")),
             qPrintable(asked.informativeText));
    QCOMPARE(sdk->runCount(), 1);
    // The licence question at the start still had the answer the user agreed to.
    QCOMPARE(sdk->input(1), QByteArray("y\n") + written.toUtf8() + '\n');
    // What the tool itself took as the answer, beside the raw input checked above.
    QCOMPARE(QString::fromUtf8(sdk->runFile(1, QStringLiteral("other-answer"))), written);
}

void TestRunner::otherQuestionClosesWhenTheToolEnds()
{
    makeSdk();
    sdk->setControl(QStringLiteral("other-question"), QStringLiteral("Retry the download? (y/N): "));
    // Lets the tool end with an error while its question is still unanswered.
    sdk->setControl(QStringLiteral("other-question-exit"), QStringLiteral("1"));
    // The answerer leaves boxes with this text alone, so that only the wizard can close them.
    answerer->leaveOpen(QStringLiteral("Retry the download?"));
    QVERIFY(startRun({}, {packageOf(emulator)}));
    waitForEnd();

    // Asked, left open, closed by the tool's end; then the failure, alone on the screen.
    QCOMPARE(answerer->count(), 2);
    QCOMPARE(answerer->boxes().constLast().text, QStringLiteral("Process exit code 1"));
    // The question must have left the screen before the failure is shown.
    QCOMPARE(answerer->mostOpenAtOnce(), 1);
    // Only the licence answer was written. A box closed by the end of the tool counts neither as
    // yes nor as no.
    QCOMPARE(sdk->input(1), QByteArray("y\n"));
}

// "End sdkmanager now?" is about the operation at work; when that ends first, the question
// goes with it, and the stop is the one box left.
void TestRunner::endNowQuestionClosesWithItsOperation()
{
    makeSdk();
    // Long enough steps for both clicks to fall into the first installation, yet the tool ends by
    // itself while the question is open.
    sdk->setControl(QStringLiteral("step-ms"), QStringLiteral("400"));
    answerer->leaveOpen(QStringLiteral("End sdkmanager now?"));
    QVERIFY(startRun({}, {packageOf(emulator), packageOf(systemImage)}));
    QTRY_VERIFY(output().contains(QStringLiteral("Downloading emulator")));
    stopButton()->click();
    stopButton()->click();
    // Makes sure the question is open before the operation ends. Otherwise the test could pass
    // without having had anything to close.
    QTRY_COMPARE(answerer->count(), 1);
    waitForEnd();

    // The question and the report of the stop. The emulator was completed, so it is listed as done
    // although the user had been asked about ending its run.
    QCOMPARE(answerer->count(), 2);
    QCOMPARE(answerer->boxes().constLast().text,
             QStringLiteral("Stopped after 1 of 2 operations, as asked.\nDone: emulator\n"
                            "Not done: system-images;android-25;google_apis;x86"));
    QCOMPARE(answerer->mostOpenAtOnce(), 1);
    QVERIFY(sdk->isInstalled(emulator.path, emulator.version));
    QCOMPARE(sdk->runCount(), 1);
}

// A question of the tool that comes while "End sdkmanager now?" is open waits for that box's
// answer, so that the run never has two boxes on the screen at once.
void TestRunner::questionWaitsForTheEndNowBox()
{
    makeSdk();
    sdk->setControl(QStringLiteral("other-question"),
                    QStringLiteral("Delete them and continue? (y/N): "));
    // The delay leaves a second for the two clicks, so that the wizard's own box is open before
    // the tool asks.
    sdk->setControl(QStringLiteral("other-question-delay-ms"), QStringLiteral("1000"));
    answerer->leaveOpen(QStringLiteral("End sdkmanager now?"));
    // Answers the tool's question once its box may appear. The box left open above is answered by
    // the test itself further down.
    answerer->setButton(QMessageBox::No);
    QVERIFY(startRun({}, {packageOf(emulator), packageOf(systemImage)}));
    QTRY_VERIFY(output().contains(QStringLiteral("Installing 'emulator'...")));
    stopButton()->click();
    stopButton()->click();
    QTRY_COMPARE(answerer->count(), 1);
    // Counts visible boxes only, as a closed one may remain a child of the wizard for a while.
    const auto openBoxes = [this] {
        QList<QMessageBox *> open;
        for (QMessageBox *box : wizard->findChildren<QMessageBox *>())
            if (box->isVisible())
                open << box;
        return open;
    };
    QCOMPARE(openBoxes().size(), 1);
    QMessageBox *endNow = openBoxes().constFirst();
    QCOMPARE(endNow->text(), QStringLiteral("End sdkmanager now?"));

    // The question shows in the output area as soon as the tool prints it, so this proves that it
    // has been asked while its box is held back.
    QTRY_VERIFY_WITH_TIMEOUT(output().contains(QStringLiteral("Delete them and continue?")),
                             runTimeout);
    QCOMPARE(openBoxes(), QList<QMessageBox *>{endNow});
    // Closing this box makes room for the waiting question. "No" also keeps the tool alive, so
    // there is still someone to read the answer.
    endNow->button(QMessageBox::No)->click();
    waitForEnd();

    // Skips the first text, which is the question about ending the tool. The tool's question and
    // then the report of the stop must follow, in this order.
    QCOMPARE(answerer->texts().mid(1),
             (QStringList{QStringLiteral("Delete them and continue? (y/N):"),
                          QStringLiteral("Stopped after 1 of 2 operations, as asked.\nDone: "
                                         "emulator\nNot done: "
                                         "system-images;android-25;google_apis;x86")}));
    QCOMPARE(QString::fromUtf8(sdk->runFile(1, QStringLiteral("other-answer"))),
             QStringLiteral("n"));
    QCOMPARE(answerer->mostOpenAtOnce(), 1);
}

void TestRunner::retry_data()
{
    QTest::addColumn<bool>("stopped"); // by Stop, or by a failure
    QTest::newRow("after a failure") << false;
    QTest::newRow("after a stop") << true;
}

// What a failure or a stop left undone is tried again in the same wizard, and only that.
void TestRunner::retry()
{
    QFETCH(bool, stopped);
    makeSdk();
    // The stopped run is only slowed down and has no fault. The failing one breaks at run 2, the
    // emulator, and this control does not hit the later runs.
    if (stopped)
        sdk->setControl(QStringLiteral("step-ms"), QStringLiteral("300"));
    else
        sdk->setControl(QStringLiteral("fail-on-run"), QStringLiteral("2"));
    QVERIFY(startRun({packageOf(platform)}, {packageOf(emulator), packageOf(systemImage)}));
    auto *retryButton = wizard->findChild<QAbstractButton *>(QStringLiteral("retryButton"));
    QVERIFY(retryButton);
    QVERIFY(!retryButton->isVisible());
    if (stopped) {
        // Waits for the second operation, so that Stop lets the emulator be finished and leaves
        // the system image undone.
        QTRY_VERIFY(output().contains(QStringLiteral("Installing 'emulator'...")));
        stopButton()->click();
    }
    waitForEnd();
    QVERIFY(retryButton->isVisible());
    QCOMPARE(sdk->runCount(), 2);
    // Both cases have run the tool twice, but the failed run does not count: the stop leaves 2
    // operations done, the failure 1.
    QCOMPARE(bar()->value(), stopped ? 2 : 1);

    retryButton->click();
    // A retry puts the page back into its running state: Retry hidden, Finish disabled, Stop shown
    // again.
    QVERIFY(!retryButton->isVisible());
    QVERIFY(!button(QWizard::FinishButton)->isEnabled());
    QVERIFY(stopButton()->isVisible());
    QCOMPARE(progressPage()->subTitle(), QStringLiteral("Applying changes..."));
    waitForEnd();

    QCOMPARE(progressPage()->subTitle(), QStringLiteral("All operations completed."));
    QVERIFY(!retryButton->isVisible());
    // The bar goes on from where it stood and ends at all three operations of the first attempt,
    // not at the number of those retried.
    QCOMPARE(bar()->value(), 3);
    // After the stop only the system image is left, which makes 2 + 1 = 3 runs. After the failure
    // the emulator is tried again as well, which makes 2 + 2 = 4.
    QCOMPARE(sdk->runCount(), stopped ? 3 : 4);
    QCOMPARE(sdk->arguments(sdk->runCount()).constFirst(), systemImage.path);
    if (!stopped)
        QCOMPARE(sdk->arguments(3).constFirst(), emulator.path);
    // The platform was removed in the first attempt. The counts above show that its removal was
    // not run again.
    QVERIFY(!sdk->isInstalled(platform.path, platform.version));
    QVERIFY(sdk->isInstalled(emulator.path, emulator.version));
    QVERIFY(sdk->isInstalled(systemImage.path, systemImage.version));
}

// Creates a QApplication, as the wizard consists of widgets, so the tests need a Qt platform
// plugin that can start.
QTEST_MAIN(TestRunner)
#include "tst_runner.moc"
