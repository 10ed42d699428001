// The operation runner on its own, in a program without widgets: what it asks of the tool,
// in which order, and what it reports, as the wizard sees it through its signals.
#include "changes/operationplan.h"
#include "changes/operationrunner.h"
#include "tool/licenceconsent.h"
#include "tool/toolplaces.h"

#include "catalogueentry.h"
#include "fakesdk.h"
#include "timeouts.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const CatalogueEntry platform{"platforms;android-25", "3", "Android SDK Platform 25", true};
const CatalogueEntry buildTools{"build-tools;25.0.2", "25.0.2", "Android SDK Build-Tools 25.0.2",
                                true};
const CatalogueEntry emulator{"emulator", "26.0.0", "Android Emulator", false};
const CatalogueEntry systemImage{"system-images;android-25;google_apis;x86", "4",
                                 "Google APIs Intel x86 Atom System Image", false};
const QString sdkLicence = QStringLiteral("android-sdk-license");

PackageInfo updateOf(const CatalogueEntry &entry, const QString &newVersion)
{
    PackageInfo package = packageOf(entry);
    package.updateVersion = newVersion;
    return package;
}

} // namespace

Q_DECLARE_METATYPE(OperationRunner::State)
Q_DECLARE_METATYPE(OperationRunner::Channel)

class TestOperationRunner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void carriesOutThePlan_data();
    void carriesOutThePlan();
    void failureEndsTheRunAndRetryGoesOn();
    void otherQuestionIsTheUsers_data();
    void otherQuestionIsTheUsers();
    void quietToolGetsTheEndOfItsInput();
    void acceptedLicencesMustBeRecorded_data();
    void acceptedLicencesMustBeRecorded();
    void retryWaitsForTheEndedTool();

private:
    void makeSdk(const QString &catalogue);
    // Starts the plan with the SDK's tool and waits until the run has ended.
    void start(const PackageList &uninstall, const PackageList &install,
               const LicenceConsent &consent = LicenceConsent());
    bool waitForEnd(int ends = 1);

    std::unique_ptr<FakeSdk> sdk;
    std::unique_ptr<OperationRunner> runner;
    std::unique_ptr<QSignalSpy> finished;
    QList<int> started;
};

void TestOperationRunner::initTestCase()
{
    qRegisterMetaType<OperationRunner::State>();
    qRegisterMetaType<OperationRunner::Channel>();
}

void TestOperationRunner::init()
{
    started.clear();
}

void TestOperationRunner::cleanup()
{
    finished.reset();
    runner.reset();
    sdk.reset();
}

void TestOperationRunner::makeSdk(const QString &catalogue)
{
    sdk = std::make_unique<FakeSdk>();
    QVERIFY(sdk->isValid());
    sdk->setCatalogue(catalogue);
    runner = std::make_unique<OperationRunner>(sdk->root());
    finished = std::make_unique<QSignalSpy>(runner.get(), &OperationRunner::finished);
    connect(runner.get(), &OperationRunner::operationStarted, this,
            [this](int index) { started << index; });
}

void TestOperationRunner::start(const PackageList &uninstall, const PackageList &install,
                                const LicenceConsent &consent)
{
    const OperationPlan plan = OperationPlan::arrange(uninstall, install, QString());
    runner->start(plan, ToolPlaces::programPath(sdk->root()), consent);
}

bool TestOperationRunner::waitForEnd(int ends)
{
    return QTest::qWaitFor([this, ends] { return finished->count() >= ends; }, runTimeout)
           && finished->count() == ends;
}

void TestOperationRunner::carriesOutThePlan_data()
{
    QTest::addColumn<PackageList>("uninstall");
    QTest::addColumn<PackageList>("install");
    QTest::addColumn<QList<QStringList>>("runs");

    QTest::newRow("one installation") << PackageList{} << PackageList{packageOf(emulator)}
                                      << QList<QStringList>{{"emulator", "--channel=0"}};
    QTest::newRow("one removal") << PackageList{packageOf(platform)} << PackageList{}
                                 << QList<QStringList>{
                                        {"--uninstall", platform.path, "--channel=0"}};
    // Removals, then updates, then the other installations, whatever the lists' order.
    QTest::newRow("an installation, an update and a removal")
        << PackageList{packageOf(platform)}
        << PackageList{packageOf(systemImage), updateOf(buildTools, QStringLiteral("25.0.3"))}
        << QList<QStringList>{{"--uninstall", platform.path, "--channel=0"},
                              {buildTools.path, "--channel=0"},
                              {systemImage.path, "--channel=0"}};
}

void TestOperationRunner::carriesOutThePlan()
{
    QFETCH(PackageList, uninstall);
    QFETCH(PackageList, install);
    QFETCH(QList<QStringList>, runs);
    makeSdk(catalogueOf({platform, buildTools, emulator, systemImage}));
    QSignalSpy messages(runner.get(), &OperationRunner::message);
    start(uninstall, install);
    QVERIFY(waitForEnd());

    QCOMPARE(finished->constFirst().at(0).value<OperationRunner::State>(),
             OperationRunner::State::Completed);
    QCOMPARE(runner->state(), OperationRunner::State::Completed);
    QCOMPARE(sdk->runCount(), runs.size());
    for (int run = 1; run <= runs.size(); ++run)
        QCOMPARE(sdk->arguments(run), runs.at(run - 1));
    QList<int> expected;
    for (int i = 0; i <= runs.size(); ++i)
        expected << i; // the plan's size once past the last
    QCOMPARE(started, expected);
    QCOMPARE(messages.size(), runs.size());
    QVERIFY(!runner->canRetry());
}

void TestOperationRunner::failureEndsTheRunAndRetryGoesOn()
{
    makeSdk(catalogueOf({platform, emulator, systemImage}));
    sdk->setControl(QStringLiteral("fail-on-run"), QStringLiteral("2"));
    start({packageOf(platform)}, {packageOf(emulator), packageOf(systemImage)});
    QVERIFY(waitForEnd());

    QCOMPARE(finished->constFirst().at(0).value<OperationRunner::State>(),
             OperationRunner::State::Failed);
    QCOMPARE(finished->constFirst().at(1).toString(), QStringLiteral("Process exit code 1"));
    QCOMPARE(sdk->runCount(), 2);
    QCOMPARE(started, (QList<int>{0, 1}));
    QVERIFY(!sdk->isInstalled(platform.path, platform.version));
    QVERIFY(runner->canRetry());

    sdk->setControl(QStringLiteral("fail-on-run"), QString());
    QVERIFY(runner->retry());
    QVERIFY(waitForEnd(2));
    QCOMPARE(finished->constLast().at(0).value<OperationRunner::State>(),
             OperationRunner::State::Completed);
    // The failed operation again, then the one after it; the removal stays done.
    QCOMPARE(sdk->runCount(), 4);
    QCOMPARE(sdk->arguments(3).constFirst(), emulator.path);
    QCOMPARE(sdk->arguments(4).constFirst(), systemImage.path);
    QCOMPARE(started, (QList<int>{0, 1, 1, 2, 3}));
    QVERIFY(!runner->retry());
}

void TestOperationRunner::otherQuestionIsTheUsers_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// Only licence questions are answered by the runner; any other waits for answer().
void TestOperationRunner::otherQuestionIsTheUsers()
{
    QFETCH(bool, yes);
    makeSdk(catalogueOf({emulator}));
    sdk->setControl(QStringLiteral("other-question"),
                    QStringLiteral("Delete them and continue? (y/N): "));
    QSignalSpy asked(runner.get(), &OperationRunner::questionAsked);
    connect(runner.get(), &OperationRunner::questionAsked, this, [this, yes] {
        QTimer::singleShot(0, runner.get(), [this, yes] { runner->answer(yes); });
    });
    start({}, {packageOf(emulator)});
    QVERIFY(waitForEnd());

    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.constFirst().at(0).toString().trimmed(),
             QStringLiteral("Delete them and continue? (y/N):"));
    QVERIFY(asked.constFirst().at(1).toString().contains(
        QStringLiteral("2 files of an earlier download are left in the way.")));
    // The licence question at the start had the answer the user agreed to; then the user's.
    const QString written = yes ? QStringLiteral("y") : QStringLiteral("n");
    QCOMPARE(sdk->input(1), QByteArray("y\n") + written.toUtf8() + '\n');
    QCOMPARE(QString::fromUtf8(sdk->runFile(1, QStringLiteral("other-answer"))), written);
    QCOMPARE(finished->constFirst().at(0).value<OperationRunner::State>(),
             OperationRunner::State::Completed);
}

// A tool that stays silent after its last answer has its input closed within the quiet
// period, so that one that reads its input to the end goes on; a question it asks after that
// reads the end of input and never reaches the user.
void TestOperationRunner::quietToolGetsTheEndOfItsInput()
{
    makeSdk(catalogueOf({emulator}));
    sdk->setControl(QStringLiteral("other-question"),
                    QStringLiteral("Delete them and continue? (y/N): "));
    // Well past the quiet period, and well short of the 5 s it once was.
    sdk->setControl(QStringLiteral("other-question-delay-ms"), QStringLiteral("3500"));
    QSignalSpy asked(runner.get(), &OperationRunner::questionAsked);
    connect(runner.get(), &OperationRunner::questionAsked, this,
            [this] { QTimer::singleShot(0, runner.get(), [this] { runner->answer(true); }); });
    start({}, {packageOf(emulator)});
    QVERIFY(waitForEnd());

    QCOMPARE(asked.size(), 0);
    QCOMPARE(sdk->input(1), QByteArray("y\n"));
    QCOMPARE(QString::fromUtf8(sdk->runFile(1, QStringLiteral("other-answer"))),
             QStringLiteral("<end of input>"));
}

void TestOperationRunner::acceptedLicencesMustBeRecorded_data()
{
    QTest::addColumn<QString>("control"); // of the stand-in, key=value, or empty
    QTest::addColumn<QByteArray>("recordBefore"); // null: no file for the licence
    QTest::addColumn<bool>("recorded");

    QTest::newRow("recorded by the tool") << QString() << QByteArray() << true;
    QTest::newRow("the tool read the end of its input")
        << QStringLiteral("licenses-eof-on-run=1") << QByteArray() << false;
    // A record of an older text is why the tool asks again; it proves nothing.
    QTest::newRow("a record of before, left as it was")
        << QString() << QByteArray("0123456789abcdef0123456789abcdef01234567\n") << false;
}

// Before any operation, the tool records the licences the user accepted; where it records
// one of them not, the run fails before it installs anything.
void TestOperationRunner::acceptedLicencesMustBeRecorded()
{
    QFETCH(QString, control);
    QFETCH(QByteArray, recordBefore);
    QFETCH(bool, recorded);
    makeSdk(QString::fromUtf8(readTestData(QStringLiteral("licences-catalogue.tsv"))));
    sdk->setControl(QStringLiteral("licences"), QStringLiteral("1"));
    if (!control.isEmpty())
        sdk->setControl(control.section(QLatin1Char('='), 0, 0),
                        control.section(QLatin1Char('='), 1));
    const QString recordPath = sdk->root() + QStringLiteral("/licenses/") + sdkLicence;
    if (!recordBefore.isNull()) {
        QVERIFY(QDir().mkpath(sdk->root() + QStringLiteral("/licenses")));
        QFile file(recordPath);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(recordBefore), recordBefore.size());
    }
    start({}, {packageOf(emulator)}, LicenceConsent({sdkLicence}, false));
    QVERIFY(waitForEnd());

    const auto state = finished->constFirst().at(0).value<OperationRunner::State>();
    const QString message = finished->constFirst().at(1).toString();
    QCOMPARE(sdk->runCount(FakeSdk::LicenceRuns), 1);
    if (recorded) {
        QCOMPARE(state, OperationRunner::State::Completed);
        QVERIFY(sdk->licenceAccepted(sdkLicence));
        QCOMPARE(sdk->runCount(), 1);
        QVERIFY(sdk->isInstalled(emulator.path, emulator.version));
    } else {
        QCOMPARE(state, OperationRunner::State::Failed);
        QVERIFY2(message.startsWith(QStringLiteral(
                     "sdkmanager did not record the licences you accepted: android-sdk-license.")),
                 qPrintable(message));
        QCOMPARE(sdk->runCount(), 0);
        QCOMPARE(started, QList<int>());
    }
}

// A tool ended with endNow() may take its time to go; a retry starts the next one only
// once it has gone, so that two tools never work on the SDK at once.
void TestOperationRunner::retryWaitsForTheEndedTool()
{
    makeSdk(catalogueOf({emulator, systemImage}));
    sdk->setControl(QStringLiteral("hang-on-run"), QStringLiteral("1"));
    sdk->setControl(QStringLiteral("ignore-term"), QStringLiteral("1"));
    QSignalSpy output(runner.get(), &OperationRunner::toolOutput);
    start({}, {packageOf(emulator), packageOf(systemImage)});
    QTRY_VERIFY_WITH_TIMEOUT(sdk->pid(1) > 0, runTimeout);
    const qint64 first = sdk->pid(1);
    QTRY_VERIFY_WITH_TIMEOUT(!output.isEmpty(), runTimeout);
    QVERIFY(runner->endNow());
    QVERIFY(waitForEnd());
    QCOMPARE(finished->constFirst().at(0).value<OperationRunner::State>(),
             OperationRunner::State::Stopped);

    sdk->setControl(QStringLiteral("hang-on-run"), QString());
    bool firstGoneAtStart = false;
    connect(runner.get(), &OperationRunner::toolStarted, this,
            [&firstGoneAtStart, first] { firstGoneAtStart = processGone(first); });
    QVERIFY(runner->retry());
    QVERIFY(waitForEnd(2));
    QVERIFY(firstGoneAtStart);
    QCOMPARE(finished->constLast().at(0).value<OperationRunner::State>(),
             OperationRunner::State::Completed);
    QCOMPARE(sdk->runCount(), 3);
    QCOMPARE(sdk->arguments(2).constFirst(), emulator.path);
}

QTEST_GUILESS_MAIN(TestOperationRunner)
#include "tst_operationrunner.moc"
