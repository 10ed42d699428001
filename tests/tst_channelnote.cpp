// The channel a tree was listed on is in sight when it is not Stable: beside the SDK folder
// in the status bar, and in the overview of the changes.
#include "app/mainwindow.h"
#include "app/sdkfolderlabel.h"
#include "changes/applychangeswizard.h"

#include "catalogueentry.h"
#include "fakesdk.h"
#include "modalanswerer.h"
#include "timeouts.h"
#include "windowdriver.h"

#include <QDir>
#include <QTextDocument>
#include <QWizard>
#include <QtTest>

namespace {

const QString complete = QStringLiteral("Scan complete.");
const QString asked = QStringLiteral("Are you sure you want to make the following changes?");

// One package installed and one not: the second is what the wizard tests ask to install.
const QList<CatalogueEntry> entries {
    {"build-tools;34.0.0", "34.0.0", "Android SDK Build-Tools 34", true},
    {"platform-tools", "35.0.2", "Android SDK Platform-Tools", false},
};

QLabel *folderLabel(const MainWindow &window)
{
    return window.findChild<QLabel *>(QStringLiteral("sdkFolderLabel"));
}

// Compared as plain text, so that the tests see what a reader sees and not the markup or its
// escapes.
QString toolTipText(const QWidget *widget)
{
    QTextDocument document;
    document.setHtml(widget->toolTip());
    return document.toPlainText();
}

// The overview is the page with the first id; overviewNamesTheChannel() checks that the wizard
// opens on it.
QString subTitle(const QWizard &wizard)
{
    return wizard.page(wizard.pageIds().constFirst())->subTitle();
}

} // namespace

class TestChannelNote : public QObject
{
    Q_OBJECT

private slots:
    void folderLabelNamesTheChannel_data();
    void folderLabelNamesTheChannel();
    void theChannelOfTheTreeShown();
    void anotherFolderDropsTheChannel();
    void overviewNamesTheChannel_data();
    void overviewNamesTheChannel();
    void overviewOfTheListedChannel();
};

void TestChannelNote::folderLabelNamesTheChannel_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("note");
    QTest::newRow("Stable: nothing said") << "actionStable" << QString();
    QTest::newRow("Beta") << "actionBeta"
                          << " (Beta channel)";
    QTest::newRow("Dev") << "actionDev"
                         << " (Dev channel)";
    QTest::newRow("Canary") << "actionCanary"
                            << " (Canary channel)";
}

// Starts on Stable, goes to the row's channel and back, with a listing for each step: runs 1, 2
// and 3. The Stable row expects run 2 as well, so choosing the current channel has to list again
// too.
void TestChannelNote::folderLabelNamesTheChannel()
{
    QFETCH(QString, action);
    QFETCH(QString, note);
    FakeSdk sdk;
    sdk.setCatalogue(catalogueOf(entries));
    // Declared after the SDK and therefore destroyed before it, since the window's scans work in
    // that folder.
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
    const QString folder = QStringLiteral("SDK: %1 (from ANDROID_SDK_HOME)")
                               .arg(QDir::toNativeSeparators(sdk.root()));
    QCOMPARE(folderLabel(*window)->text(), folder);

    WindowDriver::trigger(*window, action.toLatin1().constData());
    // The status may still read "Scan complete." from the scan before, which would end the next
    // wait at once. The run count shows first that the new listing has started.
    QTRY_COMPARE_WITH_TIMEOUT(sdk.runCount(), 2, runTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
    QCOMPARE(folderLabel(*window)->text(), folder + note);
    QVERIFY(toolTipText(folderLabel(*window)).endsWith(note));

    // Back on Stable, it says nothing more.
    WindowDriver::trigger(*window, "actionStable");
    QTRY_COMPARE_WITH_TIMEOUT(sdk.runCount(), 3, runTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
    QCOMPARE(folderLabel(*window)->text(), folder);
}

// The note follows the listing that made the tree, not the channel chosen: a failed listing
// on Canary leaves the Stable tree, and says nothing of Canary.
void TestChannelNote::theChannelOfTheTreeShown()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogueOf(entries));
    // Run 1 fills the tree, run 2, the listing on Canary, fails, and run 3 is the rescan that
    // succeeds.
    sdk.setControl(QStringLiteral("fail-on-run"), QStringLiteral("2"));
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
    const QString folder = folderLabel(*window)->text();

    WindowDriver::trigger(*window, "actionCanary");
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window),
                              QStringLiteral("Failed to enumerate packages."), runTimeout);
    QCOMPARE(folderLabel(*window)->text(), folder);

    // The chosen channel outlives the failed listing: the rescan uses Canary without another
    // choice, and its success is what brings the note.
    WindowDriver::trigger(*window, "actionRescan");
    QTRY_COMPARE_WITH_TIMEOUT(sdk.runCount(), 3, runTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
    QCOMPARE(folderLabel(*window)->text(), folder + QStringLiteral(" (Canary channel)"));
}

// A tree belongs to its folder: until the other folder's listing is done, no channel is said.
void TestChannelNote::anotherFolderDropsTheChannel()
{
    // The label is tested by itself, without a window or an SDK. With an empty origin the text has
    // no part such as "(from ANDROID_SDK_HOME)".
    SdkFolderLabel label;
    label.setOrigin({});
    label.showFolder(QStringLiteral("/sdk/one"));
    // Channels go by number: 1 is Beta, 2 Dev and 3 Canary, while 0 is Stable and adds no note.
    label.showChannel(3);
    const QString one = QDir::toNativeSeparators(QStringLiteral("/sdk/one"));
    QCOMPARE(label.text(), QStringLiteral("SDK: %1 (Canary channel)").arg(one));
    QCOMPARE(toolTipText(&label), QStringLiteral("%1 (Canary channel)").arg(one));
    // The folder that is shown already keeps its channel.
    label.showFolder(QStringLiteral("/sdk/one"));
    QCOMPARE(label.text(), QStringLiteral("SDK: %1 (Canary channel)").arg(one));
    // Another folder drops the note with no call to showChannel(); the note returns only with the
    // next such call, here for Beta.
    label.showFolder(QStringLiteral("/sdk/two"));
    const QString two = QDir::toNativeSeparators(QStringLiteral("/sdk/two"));
    QCOMPARE(label.text(), QStringLiteral("SDK: %1").arg(two));
    QCOMPARE(toolTipText(&label), two);
    label.showChannel(1);
    QCOMPARE(label.text(), QStringLiteral("SDK: %1 (Beta channel)").arg(two));
}

void TestChannelNote::overviewNamesTheChannel_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Stable: the sentence alone") << 0 << asked;
    QTest::newRow("Beta") << 1 << asked + " The packages come from the Beta channel.";
    QTest::newRow("Dev") << 2 << asked + " The packages come from the Dev channel.";
    QTest::newRow("Canary") << 3 << asked + " The packages come from the Canary channel.";
}

void TestChannelNote::overviewNamesTheChannel()
{
    QFETCH(int, channel);
    QFETCH(QString, expected);
    FakeSdk sdk;
    // Opened directly, with an empty first list and one package in the second, because a wizard
    // with no changes at all ends before its overview can be looked at.
    ApplyChangesWizard wizard(sdk.root(), {}, {packageOf(entries.at(1))});
    wizard.setChannel(channel);
    wizard.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wizard));
    QCOMPARE(wizard.currentId(), wizard.pageIds().constFirst());
    QCOMPARE(subTitle(wizard), expected);
}

// Apply changes after a listing on Beta: the overview says so.
void TestChannelNote::overviewOfTheListedChannel()
{
    // Here the channel is not set by hand, as in the test above: it has to travel from the listing
    // through the window to the wizard.
    FakeSdk sdk;
    sdk.setCatalogue(catalogueOf(entries));
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
    WindowDriver::trigger(*window, "actionBeta");
    QTRY_COMPARE_WITH_TIMEOUT(sdk.runCount(), 2, runTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);

    // The package is not installed, so checking it gives the change set the one entry that keeps
    // the wizard open.
    WindowDriver::packageItem(WindowDriver::tree(*window), QStringLiteral("platform-tools"))
        ->setCheckState(0, Qt::Checked);
    WindowDriver::trigger(*window, "actionApply_changes");
    auto *wizard = window->findChild<QWizard *>(QStringLiteral("ApplyChangesWizard"));
    QVERIFY(wizard);
    QCOMPARE(subTitle(*wizard),
             asked + QStringLiteral(" The packages come from the Beta channel."));
    // Leaves without having run the tool. The deletion is deferred, so the wait makes sure that
    // the wizard is gone before the window and the SDK are.
    wizard->reject();
    QTRY_VERIFY(!window->findChild<QWizard *>());
}

QTEST_MAIN(TestChannelNote)
#include "tst_channelnote.moc"
