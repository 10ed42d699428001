/*
 * Drives the wizard's licence page, and the run that follows it, against a fake sdkmanager, and
 * checks the answers the tool was given as well as what the user sees. Most wizard tests set up
 * the fake SDK, open the wizard on a change set, wait until the pending licences are read, make
 * choices, leave the page and wait for the run to end. The fake SDK counts licence runs apart from
 * operations: the first licence run reads the texts, and a second, where there is one, records
 * what was accepted. A few table-driven tests call the consent rules and the detection of an
 * unsupported option directly, without a wizard.
 */
#include "tool/licenceconsent.h"
#include "tool/licencereader.h"
#include "changes/applychangeswizard.h"

#include "fakesdk.h"
#include "timeouts.h"
#include "modalanswerer.h"
#include "wizardsteps.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QWizardPage>
#include <QtTest>

#include <memory>

namespace {

// Used both as the names the tool reports and as the texts looked for in the page's list.
const QString sdkLicence = QStringLiteral("android-sdk-license");
const QString armLicence = QStringLiteral("android-sdk-arm-dbt-license");
const QString previewLicence = QStringLiteral("android-sdk-preview-license");

const PackageInfo emulator{"emulator", "Android Emulator", "26.0.0", false};
// Needs the ARM licence itself and, through the emulator it depends on, the SDK licence, so
// installing it involves both.
const PackageInfo armImage{"system-images;android-35;google_apis;arm64-v8a",
                           "Google APIs ARM 64 v8a System Image", "9", false};
const PackageInfo platform{"platforms;android-34", "Android SDK Platform 34", "3", true};

// The emulator and an ARM system image that depends on it, each under a licence of its own,
// an installed platform, and a preview platform on the Canary channel only.
const QString catalogue = QString::fromUtf8(readTestData(QStringLiteral("licences-catalogue.tsv")));

} // namespace

class TestLicences : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void installationAnswers_data();
    void installationAnswers();
    void dialogueAnswers_data();
    void dialogueAnswers();
    void optionRejected_data();
    void optionRejected();

    void pageListsThePendingLicences();
    void nextFollowsTheChoices_data();
    void nextFollowsTheChoices();
    void nothingPending();
    void removalsPassThePageOver();
    void acceptedLicencesRecordedByTheRun();
    void licenceNotOnThePage_data();
    void licenceNotOnThePage();
    void toolWithoutTheOption();
    void hangingToolEnded_data();
    void hangingToolEnded();
    void markupShownAsText();
    void controlsWrittenOut();
    void cutTextSaysSo();
    void secondStopEndsTheAcceptance();
    void slowAcceptanceStillRecords();
    void acceptanceThatRecordsNothingFails();
    void declinedLicenceSkipsItsPackage();
    void manyDeclinedAreCounted();
    void idsThatShareTheirFirstPart();

private:
    // Sets up the fake SDK with the shared catalogue. Tests with licences or packages of their own
    // build theirs by hand instead.
    void makeSdk();
    // Opens the wizard for the change set and goes on to the licence page; true when that
    // page shows.
    bool openLicencePage(const PackageList &uninstall, const PackageList &install,
                         int channel = 0);
    // Waits for the end of the reading, whether it succeeded or failed; false after runTimeout.
    bool waitForLicences() const;
    // Selects the licence in the list and accepts or declines it, as the user does.
    bool choose(const QString &licence, bool accept);
    // The licences as the page shows them, in the list's order.
    QStringList listed() const;
    void waitForEnd();
    QAbstractButton *button(QWizard::WizardButton which) const { return wizard->button(which); }
    // Finds a widget of the wizard by its object name, so renaming one in the wizard breaks these
    // tests at run time, not when they are compiled. findChild() gives null when nothing matches,
    // and the callers use the result unchecked.
    template<typename T>
    T *child(const char *name) const
    {
        return wizard->findChild<T *>(QLatin1String(name));
    }
    QWizardPage *page(const char *name) const { return child<QWizardPage>(name); }
    QString status() const { return child<QLabel>("licenceStatus")->text(); }
    QString output() const { return child<QPlainTextEdit>("outputArea")->toPlainText(); }

    // The wizard is declared last and so destroyed first, before the SDK folder it was opened on;
    // cleanup() keeps the same order.
    std::unique_ptr<FakeSdk> sdk;
    std::unique_ptr<ModalAnswerer> answerer;
    std::unique_ptr<ApplyChangesWizard> wizard;
};

// Only the answerer is made here, before any wizard can open a message box. The SDK is left to
// each test, since the table-driven ones need none.
void TestLicences::init()
{
    answerer = std::make_unique<ModalAnswerer>();
}

// Runs after a failed test too. The wizard goes first, while the SDK folder it works on still
// exists.
void TestLicences::cleanup()
{
    wizard.reset();
    answerer.reset();
    sdk.reset();
}

void TestLicences::makeSdk()
{
    sdk = std::make_unique<FakeSdk>();
    QVERIFY(sdk->isValid());
    sdk->setCatalogue(catalogue);
    sdk->setControl(QStringLiteral("licences"), QStringLiteral("1"));
    sdk->setLicenceText(sdkLicence, QStringLiteral("Terms of the SDK.\n\nSecond paragraph.\n"));
    sdk->setLicenceText(armLicence, QStringLiteral("Terms for ARM images.\n"));
}

bool TestLicences::openLicencePage(const PackageList &uninstall, const PackageList &install,
                                   int channel)
{
    wizard = std::make_unique<ApplyChangesWizard>(sdk->root(), uninstall, install);
    // Set before the page is entered, because the reading that starts there passes the channel to
    // the tool.
    wizard->setChannel(channel);
    wizard->show();
    child<QCheckBox>("acceptCheck")->setChecked(true);
    // click() does nothing on a disabled button, so if the ticked box did not free Next the wizard
    // stays where it is and the caller gets false. The same comes back when the wizard passes the
    // licence page over.
    button(QWizard::NextButton)->click();
    return wizard->currentPage() == page("licensePage");
}

bool TestLicences::waitForLicences() const
{
    auto *reading = child<QProgressBar>("readingBar");
    // isVisibleTo() asks whether the bar would show if its window did, so the wait does not depend
    // on the window really being on screen. A bar on a page that is not the current one counts as
    // hidden as well: call this only with the licence page open.
    return QTest::qWaitFor([reading] { return !reading->isVisibleTo(reading->window()); },
                           runTimeout);
}

bool TestLicences::choose(const QString &licence, bool accept)
{
    auto *list = child<QListWidget>("licenceList");
    // Matches the text in the list, not the tool's id. The two differ where a control character is
    // written out, and then the shown form has to be passed in.
    const QList<QListWidgetItem *> items = list->findItems(licence, Qt::MatchExactly);
    if (items.size() != 1)
        return false;
    // The two buttons speak for the selected licence, so the selection has to come first.
    list->setCurrentItem(items.constFirst());
    // click() sends the clicked signal as a user's press does, which setChecked() would not.
    child<QRadioButton>(accept ? "acceptLicence" : "declineLicence")->click();
    return true;
}

QStringList TestLicences::listed() const
{
    QStringList ids;
    const auto *list = child<QListWidget>("licenceList");
    for (int row = 0; row < list->count(); ++row)
        ids << list->item(row)->text();
    return ids;
}

// Finish becomes available only when the run is over, whether it succeeded, failed or was stopped,
// so the caller still has to check the outcome.
void TestLicences::waitForEnd()
{
    QTRY_VERIFY_WITH_TIMEOUT(button(QWizard::FinishButton)->isEnabled(), runTimeout);
}

void TestLicences::installationAnswers_data()
{
    // The licences accepted by name on the page.
    QTest::addColumn<QStringList>("accepted");
    // Whether licences the page did not show are accepted too.
    QTest::addColumn<bool>("others");
    QTest::addColumn<QString>("licence");
    QTest::addColumn<bool>("yes");

    QTest::newRow("accepted on the page") << QStringList{sdkLicence} << false << sdkLicence << true;
    QTest::newRow("not shown, the user accepted all")
        << QStringList{sdkLicence} << true << previewLicence << true;
    QTest::newRow("not shown, the user did not agree")
        << QStringList{sdkLicence} << false << previewLicence << false;
    // A prompt without a licence name is treated like a licence that was not shown: the flag alone
    // decides.
    QTest::newRow("no name, the user did not agree") << QStringList{sdkLicence} << false << ""
                                                     << false;
    QTest::newRow("no name, the user accepted all") << QStringList{} << true << "" << true;
    // Takes the flag from a default-constructed consent, so this row fails if the default stops
    // accepting licences the page has not shown.
    QTest::newRow("as the wizard stands before any reading")
        << QStringList{} << LicenceConsent().acceptsOthers() << armLicence << true;
}

void TestLicences::installationAnswers()
{
    QFETCH(QStringList, accepted);
    QFETCH(bool, others);
    QFETCH(QString, licence);
    QFETCH(bool, yes);
    // Two ways lead to yes: the licence is on the accepted list, or the flag for the others is
    // set. With only the SDK licence accepted, the preview licence gets yes or no by the flag
    // alone.
    QCOMPARE(LicenceConsent(accepted, others).allowsDuringInstallation(licence), yes);
}

void TestLicences::dialogueAnswers_data()
{
    QTest::addColumn<QStringList>("accepted");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("licence");
    QTest::addColumn<bool>("yes");

    const QString accept = QStringLiteral("Accept? (y/N): ");
    // Agreeing to the review accepts nothing; it only makes the tool go on to ask about each
    // licence. That is why it is answered yes even with an empty list.
    QTest::newRow("review") << QStringList{}
                            << "Review licenses that have not been accepted (y/N)? " << "" << true;
    QTest::newRow("review of one") << QStringList{}
                                   << "Review license that has not been accepted (y/N)? " << ""
                                   << true;
    QTest::newRow("accepted") << QStringList{sdkLicence, armLicence} << accept << armLicence
                              << true;
    // Even where the user accepted all they saw: the tool records no licence they did not see.
    QTest::newRow("not accepted") << QStringList{sdkLicence} << accept << previewLicence << false;
    QTest::newRow("no name") << QStringList{sdkLicence} << accept << "" << false;
    // A question that is neither the review nor a licence gets no, so new wording in the tool
    // cannot be agreed to by accident.
    QTest::newRow("another question") << QStringList{sdkLicence} << "Continue? (y/N): " << ""
                                      << false;
}

void TestLicences::dialogueAnswers()
{
    QFETCH(QStringList, accepted);
    QFETCH(QString, question);
    QFETCH(QString, licence);
    QFETCH(bool, yes);
    PromptScanner::Prompt prompt;
    prompt.question = question;
    prompt.licence = licence;
    // The flag for other licences is true in each row and still does not help: here only the list
    // counts. The preview licence, with the SDK licence accepted and the flag set, gets yes during
    // an installation but no in this dialogue.
    QCOMPARE(LicenceConsent(accepted, true).acceptsInDialogue(prompt), yes);
}

void TestLicences::optionRejected_data()
{
    QTest::addColumn<QByteArray>("standardOutput");
    QTest::addColumn<QByteArray>("standardError");
    QTest::addColumn<bool>("rejected");

    QTest::newRow("unknown argument")
        << QByteArray() << QByteArray("Error: Unknown argument --licenses\nUsage:\n") << true;
    // The complaint may come on either stream, so both are searched.
    QTest::newRow("on standard output")
        << QByteArray("Error: Unknown argument: --licenses\n") << QByteArray() << true;
    QTest::newRow("no longer supported")
        << QByteArray("Warning: Flag --licenses is no longer supported. Ignoring.\n")
        << QByteArray() << true;
    QTest::newRow("unrecognized option")
        << QByteArray() << QByteArray("error: unrecognized option '--licenses'\n") << true;
    // Both "Unknown argument" and "--licenses" occur, but on different lines. They must stand
    // together to count, or a complaint about another option would be taken for this one.
    QTest::newRow("another argument unknown")
        << QByteArray() << QByteArray("Error: Unknown argument --verbose\n--licenses\n") << false;
    // A failure such as a lost network says nothing about the option. Taken for a rejection, it
    // would make the page tell the user that this sdkmanager cannot list its licences.
    QTest::newRow("a failure of its own")
        << QByteArray()
        << QByteArray("Warning: IO exception while downloading manifest\nFailed to download any "
                      "source lists!\n")
        << false;
    QTest::newRow("the dialogue")
        << QByteArray("1 of 1 SDK package license not accepted.\n") << QByteArray() << false;
}

void TestLicences::optionRejected()
{
    QFETCH(QByteArray, standardOutput);
    QFETCH(QByteArray, standardError);
    QFETCH(bool, rejected);
    QCOMPARE(LicenceReader::rejectsOption(standardOutput, standardError), rejected);
}

void TestLicences::pageListsThePendingLicences()
{
    makeSdk();
    // Listed on Canary, the preview platform's licence is pending too.
    QVERIFY(openLicencePage({}, {emulator}, 3));
    // Checked before the wait: while the reading goes on, the user cannot move past licences not
    // yet seen.
    QVERIFY(!button(QWizard::NextButton)->isEnabled());
    QVERIFY(waitForLicences());

    QCOMPARE(listed(), (QStringList{sdkLicence, armLicence, previewLicence}));
    // The whole list comes from a single run of the tool, not one per licence.
    QCOMPARE(sdk->runCount(FakeSdk::LicenceRuns), 1);
    QCOMPARE(sdk->arguments(1, FakeSdk::LicenceRuns), (QStringList{"--licenses", "--channel=3"}));
    // Reviewed, each licence declined: the reading accepted nothing.
    QCOMPARE(sdk->input(1, FakeSdk::LicenceRuns), QByteArray("y\nn\nn\nn\n"));
    for (const QString &licence : {sdkLicence, armLicence, previewLicence})
        QVERIFY(!sdk->licenceAccepted(licence));
    // Without an argument runCount() counts the operations, and the reading is none of them.
    QCOMPARE(sdk->runCount(), 0);

    // The first is shown at once, the others as they are selected.
    auto *list = child<QListWidget>("licenceList");
    auto *text = child<QPlainTextEdit>("licenceText");
    QVERIFY(text->isReadOnly());
    QCOMPARE(list->currentRow(), 0);
    // The line break that ends the text is dropped, the blank line within it kept.
    QCOMPARE(text->toPlainText(), QStringLiteral("Terms of the SDK.\n\nSecond paragraph."));
    list->setCurrentRow(1);
    QCOMPARE(text->toPlainText(), QStringLiteral("Terms for ARM images."));
    list->setCurrentRow(2);
    QCOMPARE(text->toPlainText(), QStringLiteral("<the licence text, many lines>"));
    // Neither button is preset, so an undecided licence cannot pass for an accepted or a declined
    // one.
    QVERIFY(!child<QRadioButton>("acceptLicence")->isChecked());
    QVERIFY(!child<QRadioButton>("declineLicence")->isChecked());

    auto *box = child<QCheckBox>("checkBox");
    QCOMPARE(box->text(), QStringLiteral("Accept all software licenses"));
    QVERIFY(!box->isChecked());
    // After a successful reading the box only mirrors the choices made in the list; the user
    // cannot tick it to get round them.
    QVERIFY(!box->isEnabled());
    QVERIFY(!button(QWizard::NextButton)->isEnabled());
    QVERIFY(button(QWizard::BackButton)->isEnabled());
    // Polled, since the QProcess may be deleted a little after the page has finished with it.
    QTRY_VERIFY(wizard->findChildren<QProcess *>().isEmpty());
}

void TestLicences::nextFollowsTheChoices_data()
{
    // "+id" accepts, "-id" declines, "*" presses Accept all, in this order.
    QTest::addColumn<QStringList>("choices");
    QTest::addColumn<bool>("next"); // every licence decided
    // Also the expected state of the "Accept all software licenses" box.
    QTest::addColumn<bool>("allAccepted");
    // Whether the note about declined licences shows.
    QTest::addColumn<bool>("declinedNote");

    const QString sdk = sdkLicence;
    const QString arm = armLicence;
    QTest::newRow("none decided") << QStringList{} << false << false << false;
    QTest::newRow("one accepted") << QStringList{"+" + sdk} << false << false << false;
    QTest::newRow("both accepted") << QStringList{"+" + sdk, "+" + arm} << true << true << false;
    // A licence the change set does not need may be declined and the run go on.
    QTest::newRow("one declined") << QStringList{"+" + sdk, "-" + arm} << true << false << true;
    QTest::newRow("declined, then accepted")
        << QStringList{"-" + sdk, "+" + arm, "+" + sdk} << true << true << false;
    QTest::newRow("accepted, then declined")
        << QStringList{"+" + sdk, "+" + arm, "-" + arm} << true << false << true;
    QTest::newRow("Accept all") << QStringList{"*"} << true << true << false;
    // Accept all overrides earlier choices, it does not just fill in the undecided ones.
    QTest::newRow("Accept all, earlier declines included")
        << QStringList{"-" + sdk, "-" + arm, "*"} << true << true << false;
}

void TestLicences::nextFollowsTheChoices()
{
    QFETCH(QStringList, choices);
    QFETCH(bool, next);
    QFETCH(bool, allAccepted);
    QFETCH(bool, declinedNote);
    makeSdk();
    // On the default channel 0 the Canary platform is not offered, so its licence is not pending
    // and two are left to decide.
    QVERIFY(openLicencePage({}, {armImage}));
    QVERIFY(waitForLicences());
    QCOMPARE(listed(), (QStringList{sdkLicence, armLicence}));

    for (const QString &choice : qAsConst(choices)) {
        // The sign is the choice and the rest is the id: "-android-sdk-license" selects
        // android-sdk-license and declines it.
        if (choice == QLatin1String("*"))
            child<QPushButton>("acceptAllButton")->click();
        else
            QVERIFY(choose(choice.mid(1), choice.startsWith(QLatin1Char('+'))));
    }

    QCOMPARE(button(QWizard::NextButton)->isEnabled(), next);
    QCOMPARE(child<QCheckBox>("checkBox")->isChecked(), allAccepted);
    QVERIFY(!child<QCheckBox>("checkBox")->isEnabled());
    QCOMPARE(child<QLabel>("declinedNote")->isVisibleTo(wizard.get()), declinedNote);
    // In each row that expects the note, the ARM licence is the one left declined at the end.
    if (declinedNote)
        QVERIFY(child<QLabel>("declinedNote")->text().contains(armLicence));
    // What was chosen shows again when the licence is selected again.
    if (!choices.isEmpty() && choices.constLast() != QLatin1String("*")) {
        const QString last = choices.constLast();
        auto *list = child<QListWidget>("licenceList");
        list->setCurrentItem(list->findItems(last.mid(1), Qt::MatchExactly).constFirst());
        const bool accepted = last.startsWith(QLatin1Char('+'));
        QCOMPARE(child<QRadioButton>("acceptLicence")->isChecked(), accepted);
        QCOMPARE(child<QRadioButton>("declineLicence")->isChecked(), !accepted);
    }
    // A disabled Next holds the user back however it is pressed.
    wizard->next();
    // next() is called directly, past the button, so this shows that the page itself refuses to be
    // left while a licence is undecided.
    QCOMPARE(wizard->currentPage() == page("progressPage"), next);
    // Once on the progress page a run has begun; it is let finish before cleanup() takes the
    // wizard and the SDK away.
    if (next)
        waitForEnd();
}

void TestLicences::nothingPending()
{
    makeSdk();
    for (const QString &licence : {sdkLicence, armLicence}) {
        QVERIFY(QDir(sdk->root()).mkpath(QStringLiteral("licenses")));
        // An empty file named by the licence's id is enough for the fake tool to take it as
        // accepted. The file is closed at the end of each pass, before the wizard opens.
        QFile file(sdk->root() + QStringLiteral("/licenses/") + licence);
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    QVERIFY(openLicencePage({}, {armImage}));
    // With nothing to decide, Next becomes available by itself as soon as the reading ends.
    QTRY_VERIFY(button(QWizard::NextButton)->isEnabled());

    QCOMPARE(status(), QStringLiteral("All licences of this SDK are accepted already."));
    QVERIFY(!child<QSplitter>("licenceSplitter")->isVisibleTo(wizard.get()));
    QVERIFY(!child<QRadioButton>("acceptLicence")->isVisibleTo(wizard.get()));
    QVERIFY(child<QCheckBox>("checkBox")->isChecked());
    QVERIFY(!child<QCheckBox>("checkBox")->isEnabled());
    // The tool had no licence to ask about, so not even the review question was answered.
    QCOMPARE(sdk->input(1, FakeSdk::LicenceRuns), QByteArray());

    // Nothing is asked for during the run, and nothing needs accepting first.
    QVERIFY(leaveLicencePage(wizard.get()));
    waitForEnd();
    QCOMPARE(answerer->count(), 0);
    // Still the one reading: with nothing newly accepted, the run starts no second licence run.
    QCOMPARE(sdk->runCount(FakeSdk::LicenceRuns), 1);
    QVERIFY(sdk->isInstalled(armImage.path, armImage.version));
    QVERIFY(!output().contains(QStringLiteral("Accepting the licences")));
}

void TestLicences::removalsPassThePageOver()
{
    makeSdk();
    // The wizard is opened by hand because openLicencePage() reports false when the licence page
    // is skipped, which is just what is expected here.
    wizard = std::make_unique<ApplyChangesWizard>(sdk->root(), PackageList{platform},
                                                  PackageList{});
    wizard->show();
    child<QCheckBox>("acceptCheck")->click();
    QVERIFY(button(QWizard::NextButton)->isEnabled());
    button(QWizard::NextButton)->click();

    QCOMPARE(wizard->currentPage(), page("progressPage"));
    // Back is off while the run goes on and stays off after it, since what was removed cannot be
    // undone by going back.
    QVERIFY(!button(QWizard::BackButton)->isEnabled());
    waitForEnd();
    QVERIFY(!button(QWizard::BackButton)->isEnabled());
    // Removing packages needs no licence, so the tool is not even asked for them.
    QCOMPARE(sdk->runCount(FakeSdk::LicenceRuns), 0);
    QCOMPARE(sdk->runCount(), 1);
    QVERIFY(!sdk->isInstalled(platform.path, platform.version));
    QCOMPARE(answerer->count(), 0);
}

void TestLicences::acceptedLicencesRecordedByTheRun()
{
    makeSdk();
    // The emulator alone needs only the SDK licence; the ARM licence is accepted as well.
    QVERIFY(openLicencePage({}, {emulator}));
    QVERIFY(waitForLicences());
    QVERIFY(choose(sdkLicence, true));
    QVERIFY(choose(armLicence, true));
    QVERIFY(child<QCheckBox>("checkBox")->isChecked());
    // Accepted on the page, but not yet for the SDK.
    QVERIFY(!sdk->licenceAccepted(sdkLicence));
    QVERIFY(!sdk->licenceAccepted(armLicence));
    // A package site adds a licence after the page was read: the user never saw it.
    sdk->setCatalogue(catalogue
                      + QStringLiteral("0\t0\t0\tadd-ons;addon-google_gdk-google-19\t11\tGlass "
                                       "Development Kit Preview\t\tgoogle-gdk-license\n"));

    QVERIFY(leaveLicencePage(wizard.get()));
    QCOMPARE(wizard->currentPage(), page("progressPage"));
    waitForEnd();
    QCOMPARE(answerer->texts(), QStringList());
    QVERIFY2(wizard->currentPage()->subTitle() == QStringLiteral("All operations completed."),
             qPrintable(output()));

    // The tool was given exactly these to accept, and recorded them; the installation then
    // had nothing left to ask.
    QCOMPARE(sdk->runCount(FakeSdk::LicenceRuns), 2);
    // Run 1 was the reading, run 2 is the acceptance. It uses the same channel, so the tool looks
    // at the same packages.
    QCOMPARE(sdk->arguments(2, FakeSdk::LicenceRuns), (QStringList{"--licenses", "--channel=0"}));
    // In order: yes to the review, yes to the SDK licence, yes to the ARM licence, no to the
    // Google one that was added after the page was read.
    QCOMPARE(sdk->input(2, FakeSdk::LicenceRuns), QByteArray("y\ny\ny\nn\n"));
    QVERIFY(sdk->licenceAccepted(sdkLicence));
    QVERIFY(sdk->licenceAccepted(armLicence));
    QVERIFY(!sdk->licenceAccepted(QStringLiteral("google-gdk-license")));
    // Never asked about: its only package is on a channel this wizard does not list.
    QVERIFY(!sdk->licenceAccepted(previewLicence));
    QCOMPARE(sdk->runCount(), 1);
    QCOMPARE(sdk->arguments(1), (QStringList{emulator.path, "--channel=0"}));
    QVERIFY(sdk->isInstalled(emulator.path, emulator.version));
    const QString text = output();
    const int accepting = text.indexOf(QStringLiteral(
        "Accepting the licences android-sdk-license, android-sdk-arm-dbt-license..."));
    // indexOf() gives -1 for a missing text, which would count as "before" the installation line,
    // hence the check for 0 or more first.
    QVERIFY2(accepting >= 0 && accepting < text.indexOf(QStringLiteral("Installing 'emulator'...")),
             qPrintable(text));
    // The bar counts operations only: one installation makes it 1 of 1, and accepting the licences
    // adds no step.
    QCOMPARE(child<QProgressBar>("progressBar")->value(), 1);
    QCOMPARE(child<QProgressBar>("progressBar")->maximum(), 1);
}

void TestLicences::licenceNotOnThePage_data()
{
    QTest::addColumn<bool>("readFails"); // or the page lists the other licence
    QTest::addColumn<bool>("tickBox"); // where the reading failed
    QTest::addColumn<QByteArray>("answers"); // to the installation's licence questions
    QTest::addColumn<QString>("refused"); // the licence named when the run stops

    // The accepted licence was recorded first; only the one the page did not show is asked.
    QTest::newRow("the user accepted all that was shown") << false << false << QByteArray("y\n")
                                                          << "";
    // Both licences come as news to the run.
    QTest::newRow("nothing read, box ticked") << true << true << QByteArray("y\ny\n") << "";
    // The tool asks about both licences even after the first no, and the message names the first
    // one declined.
    QTest::newRow("nothing read, box left clear")
        << true << false << QByteArray("n\nn\n") << sdkLicence;
}

// The tool comes upon a licence only during the installation: the page's outcome decides.
void TestLicences::licenceNotOnThePage()
{
    QFETCH(bool, readFails);
    QFETCH(bool, tickBox);
    QFETCH(QByteArray, answers);
    QFETCH(QString, refused);
    const bool installed = refused.isEmpty();
    makeSdk();
    // Keeps the ARM licence out of the reading, while the installation of the ARM image still asks
    // for it.
    sdk->setControl(QStringLiteral("unlisted-licences"), armLicence);
    if (readFails)
        sdk->setControl(QStringLiteral("licenses-error-text"),
                        QStringLiteral(TEST_DATA_DIR "/tool-errors/no-network.stderr"));
    QVERIFY(openLicencePage({}, {armImage}));
    QVERIFY(waitForLicences());
    auto *box = child<QCheckBox>("checkBox");
    if (readFails) {
        // Said as the listing says it.
        QVERIFY2(status().startsWith(
                     QStringLiteral("Failed to read the licences: sdkmanager ended with exit "
                                    "code 1. The package repository could not be reached")),
                 qPrintable(status()));
        QVERIFY(listed().isEmpty());
        QVERIFY(!box->isChecked());
        // With no list to choose from, the box is the user's only say, so here it is enabled. Next
        // does not wait for it: a clear box is an answer too, and means that licences met during
        // the run are declined.
        QVERIFY(box->isEnabled());
        QVERIFY(button(QWizard::NextButton)->isEnabled());
        box->setChecked(tickBox);
    } else {
        QCOMPARE(listed(), QStringList{sdkLicence});
        QVERIFY(choose(sdkLicence, true));
    }
    QVERIFY(leaveLicencePage(wizard.get()));
    waitForEnd();

    // Package and licences stand or fall together: one licence refused and the image is not
    // installed, nor is either licence recorded.
    QCOMPARE(sdk->isInstalled(armImage.path, armImage.version), installed);
    QCOMPARE(sdk->licenceAccepted(armLicence), installed);
    QCOMPARE(sdk->licenceAccepted(sdkLicence), installed);
    // The installation's own input. Where the page listed the SDK licence, the acceptance run had
    // recorded it already, so a single answer is left, the one for the ARM licence.
    QCOMPARE(sdk->input(1), answers);
    if (installed) {
        QCOMPARE(answerer->texts(), QStringList());
        return;
    }
    const QString message = QStringLiteral(
        "sdkmanager asked to accept '%1', which the licence page did not show, so it was "
        "declined and 'system-images;android-35;google_apis;arm64-v8a' was not installed.")
                                .arg(refused);
    QCOMPARE(answerer->texts(), QStringList{message});
    QVERIFY(output().endsWith(QStringLiteral("Error performing operation.\n") + message));
    // The emulator, on which the image depends, was not installed by itself either.
    QVERIFY(!sdk->isInstalled(emulator.path, emulator.version));
}

void TestLicences::toolWithoutTheOption()
{
    makeSdk();
    // Makes the fake tool turn down the option, as one that does not know it would.
    sdk->setControl(QStringLiteral("licenses-unknown"), QStringLiteral("1"));
    QVERIFY(openLicencePage({}, {emulator}));
    QTRY_VERIFY(button(QWizard::NextButton)->isEnabled());

    QCOMPARE(status(), QStringLiteral("This sdkmanager cannot list its licences. It asks for them "
                                      "during the installation, and they will be accepted."));
    // Ticked and locked: the user is told that the licences will be accepted and goes on or
    // cancels, with nothing to choose on the page.
    QVERIFY(child<QCheckBox>("checkBox")->isChecked());
    QVERIFY(!child<QCheckBox>("checkBox")->isEnabled());
    QVERIFY(listed().isEmpty());

    // Accepted as the installation asks.
    QVERIFY(leaveLicencePage(wizard.get()));
    waitForEnd();
    QCOMPARE(answerer->count(), 0);
    // Only the attempt to read them. A tool without the option cannot record licences ahead, so
    // none is tried before the installation.
    QCOMPARE(sdk->runCount(FakeSdk::LicenceRuns), 1);
    QCOMPARE(sdk->input(1), QByteArray("y\n"));
    QVERIFY(sdk->isInstalled(emulator.path, emulator.version));
    QVERIFY(sdk->licenceAccepted(sdkLicence));
}

void TestLicences::hangingToolEnded_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << "cancel";
    QTest::newRow("Back") << "back";
    QTest::newRow("window closed") << "close";
}

void TestLicences::hangingToolEnded()
{
    QFETCH(QString, how);
    makeSdk();
    // Ten minutes, far longer than the test waits, so the process can only be gone because the
    // wizard ended it.
    sdk->setControl(QStringLiteral("licenses-delay-ms"), QStringLiteral("600000"));
    QVERIFY(openLicencePage({}, {emulator}));
    // Set up before the wizard is closed, or the signal would be missed.
    QSignalSpy finished(wizard.get(), &QDialog::finished);
    // The process has to be running before it can be seen to end; a wizard left too early would
    // prove nothing.
    QTRY_VERIFY(sdk->pid(1, FakeSdk::LicenceRuns) > 0);
    const qint64 pid = sdk->pid(1, FakeSdk::LicenceRuns);
    QVERIFY(!processGone(pid));
    QVERIFY(status().startsWith(QStringLiteral("Reading")));
    QVERIFY(!button(QWizard::NextButton)->isEnabled());
    QVERIFY(button(QWizard::CancelButton)->isEnabled());

    if (how == QLatin1String("cancel"))
        button(QWizard::CancelButton)->click();
    else if (how == QLatin1String("back"))
        button(QWizard::BackButton)->click();
    else
        QVERIFY(wizard->close());

    // Two things are waited for: the process itself gone from the system, then the QProcess object
    // gone from the wizard.
    QTRY_VERIFY(processGone(pid));
    QTRY_VERIFY(wizard->findChildren<QProcess *>().isEmpty());
    QCOMPARE(sdk->runCount(), 0);
    // Cancel and closing the window both end the dialogue, once and as rejected. Back only returns
    // to the overview.
    if (how != QLatin1String("back")) {
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
        return;
    }
    // Back on the overview; Next reads the licences afresh.
    QCOMPARE(finished.count(), 0);
    QCOMPARE(wizard->currentPage(), page("overviewPage"));
    button(QWizard::NextButton)->click();
    // A second process, not the first one's result: the reading that was broken off left nothing
    // to use.
    QTRY_VERIFY(sdk->pid(2, FakeSdk::LicenceRuns) > 0);
    QVERIFY(status().startsWith(QStringLiteral("Reading")));
    button(QWizard::CancelButton)->click();
    QTRY_VERIFY(processGone(sdk->pid(2, FakeSdk::LicenceRuns)));
}

void TestLicences::markupShownAsText()
{
    makeSdk();
    // Tags, an entity and a line break within the text: read as HTML, they would not come back
    // from toPlainText() unchanged.
    const QString terms = QStringLiteral("<b>Bold</b> terms &amp; <a href=\"x\">a link</a>\n<br>");
    sdk->setLicenceText(sdkLicence, terms + QLatin1Char('\n'));
    QVERIFY(openLicencePage({}, {emulator}));
    QVERIFY(waitForLicences());
    QCOMPARE(listed().constFirst(), sdkLicence);
    QCOMPARE(child<QPlainTextEdit>("licenceText")->toPlainText(), terms);
}

// A repository may name a licence and a package with a right-to-left override: the page, the
// output area and the failure box write the control out, and the tool still gets the
// licence's own id.
void TestLicences::controlsWrittenOut()
{
    // The raw id is what the tool is given and records; the shown form, with the control as
    // <U+202E>, is what the user reads and what choose() has to look for.
    const QString licence = QStringLiteral("bidi-\u202Eesnecil");
    const QString shownLicence = QStringLiteral("bidi-<U+202E>esnecil");
    const QString path = QStringLiteral("extras;abc\u202Egnp");
    const QString shownPath = QStringLiteral("extras;abc<U+202E>gnp");
    sdk = std::make_unique<FakeSdk>();
    // The catalogue holds only the emulator, under the odd licence. The package to install is left
    // out, so the tool fails to find it and its name comes up in an error message.
    sdk->setCatalogue(QStringLiteral("0\t0\t0\temulator\t26.0.0\tAndroid Emulator\t\t") + licence
                      + QLatin1Char('\n'));
    sdk->setControl(QStringLiteral("licences"), QStringLiteral("1"));
    // The 2026 tools name a package they do not know in their words, and exit with 0.
    sdk->setControl(QStringLiteral("format"), QStringLiteral("table"));
    sdk->setLicenceText(licence, QStringLiteral("Terms \u202Edesrever.\n"));
    QVERIFY(openLicencePage({}, {PackageInfo{path, QStringLiteral("Odd"), "1", false}}));
    QVERIFY(waitForLicences());
    QCOMPARE(listed(), QStringList{shownLicence});
    QCOMPARE(child<QPlainTextEdit>("licenceText")->toPlainText(),
             QStringLiteral("Terms <U+202E>desrever."));
    QVERIFY(choose(shownLicence, true));
    QVERIFY(leaveLicencePage(wizard.get()));
    waitForEnd();

    // Looked up under the raw id: had the shown form been used to match the tool's question, the
    // licence would have been declined.
    QVERIFY(sdk->licenceAccepted(licence));
    const QString message =
        QStringLiteral("sdkmanager did not install '%1':\nFailed to find package '%1'")
            .arg(shownPath);
    QCOMPARE(answerer->texts(), QStringList{message});
    const QString shown = output();
    QVERIFY2(shown.contains(QStringLiteral("Accepting the licences %1...").arg(shownLicence)),
             qPrintable(shown));
    QVERIFY2(shown.contains(QStringLiteral("Installing '%1'...").arg(shownPath)),
             qPrintable(shown));
    QVERIFY2(shown.endsWith(message), qPrintable(shown));
    for (const QChar control : {QChar(0x202E)})
        QVERIFY2(!shown.contains(control), qPrintable(shown));
}

// A licence text longer than the page keeps is shown up to there, and says it goes on.
void TestLicences::cutTextSaysSo()
{
    makeSdk();
    QString terms;
    // Stops at the first length above the limit, so at least one character has to be cut.
    while (terms.size() <= PromptScanner::keptLicenceLength)
        terms += QStringLiteral("A clause of the licence that runs on for a while.\n");
    sdk->setLicenceText(sdkLicence, terms);
    // Exactly as long as the limit: one character less, plus a full stop. The stop keeps the text
    // from ending in a line break, which the page would drop and so make it shorter.
    const QString fits = terms.left(PromptScanner::keptLicenceLength - 1) + QLatin1Char('.');
    sdk->setLicenceText(armLicence, fits + QLatin1Char('\n'));
    QVERIFY(openLicencePage({}, {emulator}));
    QVERIFY(waitForLicences());
    auto *list = child<QListWidget>("licenceList");
    auto *text = child<QPlainTextEdit>("licenceText");
    QCOMPARE(list->currentRow(), 0);
    // %L1 writes the number with the locale's digit grouping, so the expected note has to be built
    // the same way as the page's.
    const QString note = QStringLiteral(
        "\n\n[The licence goes on, but its text is shown only up to %L1 characters.]")
                             .arg(PromptScanner::keptLicenceLength);
    QVERIFY(text->toPlainText().endsWith(note));
    // With the note taken off, what is left has to be the first keptLicenceLength characters, no
    // more and no fewer.
    QCOMPARE(text->toPlainText().chopped(note.size()),
             terms.left(PromptScanner::keptLicenceLength));
    // One that fits, to its last character, says nothing of the kind.
    list->setCurrentRow(1);
    QCOMPARE(text->toPlainText(), fits);
}

void TestLicences::secondStopEndsTheAcceptance()
{
    makeSdk();
    // Leaves time for both clicks on Stop before the tool asks anything. The delay holds for the
    // reading too, which merely takes longer.
    sdk->setControl(QStringLiteral("licenses-delay-ms"), QStringLiteral("1500"));
    // The answer to the question whether to end sdkmanager; without a yes the tool would not be
    // ended.
    answerer->setButton(QMessageBox::Yes);
    QVERIFY(openLicencePage({}, {emulator}));
    QVERIFY(waitForLicences());
    QVERIFY(choose(sdkLicence, true));
    QVERIFY(choose(armLicence, true));
    QVERIFY(leaveLicencePage(wizard.get()));
    // Run 2 is the acceptance, so Stop is pressed while the licences are being accepted and before
    // any package operation.
    QTRY_VERIFY(sdk->pid(2, FakeSdk::LicenceRuns) > 0);
    const qint64 pid = sdk->pid(2, FakeSdk::LicenceRuns);
    auto *stop = child<QAbstractButton>("stopButton");
    stop->click();
    stop->click();
    waitForEnd();

    QTRY_VERIFY(processGone(pid));
    const QString message = QStringLiteral("sdkmanager was ended while it accepted the licences.\n"
                                           "Not done: emulator");
    // Two clicks bring up one question, and the failure box follows it. The emulator is named as
    // not done although its installation never began.
    QCOMPARE(answerer->texts(),
             (QStringList{QStringLiteral("End sdkmanager now?"), message}));
    QCOMPARE(sdk->runCount(), 0);
    QVERIFY(!sdk->licenceAccepted(sdkLicence));
}

// The tool loads the repository before it asks, for longer than an operation's quiet
// period: the licence run's input stays open, and what the user accepted is recorded.
void TestLicences::slowAcceptanceStillRecords()
{
    makeSdk();
    QVERIFY(openLicencePage({}, {emulator}));
    QVERIFY(waitForLicences());
    child<QPushButton>("acceptAllButton")->click();
    // Set only after the page was read, so just the acceptance run is slow.
    sdk->setControl(QStringLiteral("licenses-delay-ms"), QStringLiteral("6000"));
    QVERIFY(leaveLicencePage(wizard.get()));
    waitForEnd();

    QCOMPARE(answerer->texts(), QStringList());
    // The review question, then each licence.
    QCOMPARE(sdk->input(2, FakeSdk::LicenceRuns), QByteArray("y\ny\ny\n"));
    QVERIFY(sdk->licenceAccepted(sdkLicence));
    QVERIFY(sdk->licenceAccepted(armLicence));
    QVERIFY(sdk->isInstalled(emulator.path, emulator.version));
}

// A licence run that ends with 0 but recorded nothing the user accepted is a failure, told
// with the tool's words, and no operation runs.
void TestLicences::acceptanceThatRecordsNothingFails()
{
    makeSdk();
    QVERIFY(openLicencePage({}, {emulator}));
    QVERIFY(waitForLicences());
    child<QPushButton>("acceptAllButton")->click();
    // Licence run 1 was the reading and run 2 is the acceptance, so only the acceptance loses its
    // input.
    sdk->setControl(QStringLiteral("licenses-eof-on-run"), QStringLiteral("2"));
    QVERIFY(leaveLicencePage(wizard.get()));
    waitForEnd();

    QCOMPARE(answerer->count(), 1);
    const QString said = answerer->boxes().constFirst().text;
    QVERIFY2(said.startsWith(QStringLiteral("sdkmanager did not record the licences you accepted: "
                                            "android-sdk-license, android-sdk-arm-dbt-license.")),
             qPrintable(said));
    // The tool's last words, its unanswered review question, are part of the message and show how
    // far it got.
    QVERIFY2(said.contains(QStringLiteral("not been accepted (y/N)?")), qPrintable(said));
    QCOMPARE(answerer->boxes().constFirst().icon, QMessageBox::Critical);
    // The run stops here: an installation without the recorded licences would only ask for them
    // again.
    QCOMPARE(sdk->runCount(), 0);
    QVERIFY(!sdk->licenceAccepted(sdkLicence));
}

// The note names the first ten declined licences in the list's order and counts the rest,
// so that a decision costs the same however many were declined.
void TestLicences::manyDeclinedAreCounted()
{
    sdk = std::make_unique<FakeSdk>();
    QVERIFY(sdk->isValid());
    QString catalogue;
    QStringList ids;
    for (int i = 0; i < 12; ++i) {
        // Two digits with a leading zero, 00 to 11, so that the ids sort by name in the order they
        // are counted.
        const QString number = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        // The one arg() below fills each %1, so package and licence share a number and each
        // package has a licence of its own.
        catalogue += QStringLiteral("0\t0\t0\textras;vendor;package-%1\t1\tPackage %1\t\t"
                                    "licence-%1\n")
                         .arg(number);
        ids << QStringLiteral("licence-") + number;
    }
    sdk->setCatalogue(catalogue);
    sdk->setControl(QStringLiteral("licences"), QStringLiteral("1"));
    QVERIFY(openLicencePage({}, {PackageInfo{"extras;vendor;package-00", "Package 00", "1", false}}));
    QVERIFY(waitForLicences());
    QCOMPARE(listed(), ids);
    for (const QString &id : qAsConst(ids))
        QVERIFY(choose(id, false));
    const QString tail = QStringLiteral(". sdkmanager skips a package that needs a declined "
                                        "licence, and the run reports that package as failed.");
    auto *note = child<QLabel>("declinedNote");
    // Twelve declined: licence-00 to licence-09 by name, and 2 more.
    QCOMPARE(note->text(), QStringLiteral("Declined: ") + ids.mid(0, 10).join(QStringLiteral(", "))
                               + QStringLiteral(" and 2 more") + tail);

    // With licence-03 accepted, eleven are left. The names now run from 00 to 10 without 03, and
    // licence-11 is the 1 more: the note is built anew, not just shortened.
    QVERIFY(choose(ids.at(3), true));
    QStringList declined = ids;
    declined.removeAt(3);
    QCOMPARE(note->text(), QStringLiteral("Declined: ")
                               + declined.mid(0, 10).join(QStringLiteral(", "))
                               + QStringLiteral(" and 1 more") + tail);
}

// A declined licence no package needs lets the run go on; a package that needs one is
// skipped by the tool and reported as failed, naming the licence.
void TestLicences::declinedLicenceSkipsItsPackage()
{
    makeSdk();
    QVERIFY(openLicencePage({}, {emulator, armImage}));
    QVERIFY(waitForLicences());
    QVERIFY(choose(sdkLicence, true));
    QVERIFY(choose(armLicence, false));
    QVERIFY(button(QWizard::NextButton)->isEnabled());
    QVERIFY(leaveLicencePage(wizard.get()));
    waitForEnd();

    QVERIFY(sdk->licenceAccepted(sdkLicence));
    QVERIFY(!sdk->licenceAccepted(armLicence));
    // The emulator needs only the SDK licence, so the declined ARM licence does not hold it back
    // although both were asked for in one change set.
    QVERIFY(sdk->isInstalled(emulator.path, emulator.version));
    QVERIFY(!sdk->isInstalled(armImage.path, armImage.version));
    QCOMPARE(answerer->count(), 1);
    // Says "which you declined", unlike the message for a licence the page did not show: the user
    // made this choice and can change it.
    QCOMPARE(answerer->boxes().constFirst().text,
             QStringLiteral("sdkmanager needs the licence 'android-sdk-arm-dbt-license' for "
                            "'system-images;android-35;google_apis;arm64-v8a', which you "
                            "declined, so it was not installed."));
}

void TestLicences::idsThatShareTheirFirstPart()
{
#ifdef Q_OS_WIN
    QSKIP("The stand-in records a licence as a file named by its id, and ':' is no file name "
          "character on Windows");
#else
    sdk = std::make_unique<FakeSdk>();
    // Two ids alike up to the colon. If they were cut there, both would read "vendor", and the
    // choice for one would be taken for the other.
    sdk->setCatalogue(QStringLiteral("0\t0\t0\textras;vendor;b\t1\tB\t\tvendor:b\n"
                                     "0\t0\t0\textras;vendor;c\t1\tC\t\tvendor:c\n"));
    sdk->setControl(QStringLiteral("licences"), QStringLiteral("1"));
    sdk->setLicenceText(QStringLiteral("vendor:b"), QStringLiteral("Terms of b.\n"));
    sdk->setLicenceText(QStringLiteral("vendor:c"), QStringLiteral("Terms of c.\n"));
    const PackageInfo b{"extras;vendor;b", "B", "1", false};
    QVERIFY(openLicencePage({}, {b}));
    QVERIFY(waitForLicences());
    QCOMPARE(listed(), (QStringList{"vendor:b", "vendor:c"}));
    QVERIFY(choose(QStringLiteral("vendor:b"), true));
    // Opposite choices on purpose: accepting both would hide a mix-up between them.
    QVERIFY(choose(QStringLiteral("vendor:c"), false));
    QVERIFY(leaveLicencePage(wizard.get()));
    waitForEnd();

    QVERIFY(sdk->licenceAccepted(QStringLiteral("vendor:b")));
    QVERIFY(!sdk->licenceAccepted(QStringLiteral("vendor:c")));
    QVERIFY(sdk->isInstalled(b.path, b.version));
    QCOMPARE(answerer->texts(), QStringList());
#endif
}

// The wizard needs widgets, so this main creates a full QApplication.
QTEST_MAIN(TestLicences)
#include "tst_licences.moc"
