/*
 * Fills windows, a wizard and dialogs with texts of a chosen length and checks that their size
 * hints stay within pixel limits, that a narrow ElidedLabel shortens what it paints, and that
 * computed window rectangles leave room for the frame. The data functions supply the cases, and
 * the helpers make the long paths and texts. Tests that run the tool steer a FakeSdk before the
 * window or wizard starts it, wait for a text to appear, measure, and then let the work end or
 * cancel it. The placement tests open no window and compare plain rectangles.
 */
#include "app/diskusagedialog.h"
#include "app/filechooser.h"
#include "app/mainwindow.h"
#include "app/packagelistdialog.h"
#include "app/packagelistimportdialog.h"
#include "app/projectneedsdialog.h"
#include "app/tooloptionsdialog.h"
#include "app/tooloutputdialog.h"
#include "app/windowplacement.h"
#include "changes/applychangeswizard.h"
#include "project/projectneeds.h"
#include "tool/toolrunrecord.h"
#include "widgets/elidedlabel.h"

#include "catalogueentry.h"
#include "fakesdk.h"
#include "modalanswerer.h"
#include "timeouts.h"
#include "windowdriver.h"
#include "wizardsteps.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>

// addColumn looks up the meta-type id of a column's type, so the frame columns of the placement
// tests do not compile without this declaration.
Q_DECLARE_METATYPE(QMargins)

namespace {

// One value for each dialog that dialogsFitASmallScreen builds. The switch there has no default,
// so a new value needs a case as well as a data row: without the case, shown would stay null and
// be dereferenced at shown->show().
enum class Dialog {
    ToolOptions,
    ToolOutput,
    DiskUsage,
    PackageList,
    PackageListImport,
    ProjectNeeds
};

} // namespace

// The macro specialises a template of Qt's and has to stand at global scope, which is why the
// anonymous namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(Dialog)

namespace {

// The form's width, which no text may push the window's minimum past.
constexpr int formWidth = 540;

// Tab-separated rows. The test that edits the tree unchecks build-tools;30.0.3, whose row starts
// with 1, and expects "1 to remove". The emulator is listed twice, with 1 at 32.1.15 and with 0 at
// 35.3.11, so one path has two versions.
const QString catalogue
    = QStringLiteral("1\t0\t0\tbuild-tools;30.0.3\t30.0.3\tAndroid SDK Build-Tools 30.0.3\n"
                     "0\t0\t0\tbuild-tools;31.0.0\t31.0.0\tAndroid SDK Build-Tools 31\n"
                     "1\t0\t0\temulator\t32.1.15\tAndroid Emulator\n"
                     "0\t0\t0\temulator\t35.3.11\tAndroid Emulator\n"
                     "1\t0\t0\tplatform-tools\t35.0.2\tAndroid SDK Platform-Tools\n"
                     "0\t0\t0\tplatforms;android-34\t3\tAndroid SDK Platform 34\n"
                     "0\t0\t0\tplatforms;android-35\t2\tAndroid SDK Platform 35\n");

// A folder name that makes path, with its parent, length characters long.
QString pathOfLength(const QString &parent, int length)
{
    // The prefix counts towards length and only the rest is filled: "/opt/jvm" with 200 gives the
    // 13 characters of "/opt/jvm/sdk-" and 187 times x. A length below that of the prefix cannot
    // be met.
    const QString start = parent + QStringLiteral("/sdk-");
    return start + QString(length - start.size(), QLatin1Char('x'));
}

QLabel *statusLabel(const MainWindow &window)
{
    // Relies on the status text being the first label found below the status bar. constFirst needs
    // a list that is not empty, and a label placed ahead of this one would be measured in its
    // stead.
    return window.statusBar()->findChildren<QLabel *>().constFirst();
}

// What a tool tip shows when the mouse rests on the widget, as plain text; empty for none.
QString toolTipShown(QWidget *widget)
{
    const QPoint at(2, widget->height() / 2);
    // Sending the event directly asks for the tip at once, without moving the mouse or waiting for
    // the usual delay. The point lies two pixels in from the left edge at half height, so it is
    // inside even a narrow widget.
    QHelpEvent help(QEvent::ToolTip, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &help);
    QString shown;
    if (QToolTip::isVisible()) {
        // A tip can be rich text. Going through a document drops the tags and decodes the
        // entities, so callers can compare the result with the plain text they set.
        QTextDocument document;
        document.setHtml(QToolTip::text());
        shown = document.toPlainText();
    }
    QToolTip::hideText();
    return shown;
}

// Appends numbered words until the text is long enough, then cuts it to exactly length characters,
// so the last word may be partial: "Error:" with 20 grows to 24 characters and comes back as
// "Error: word0 word1 w".
QString longText(const QString &start, int length)
{
    QString text = start;
    for (int word = 0; text.size() < length; ++word)
        text += QStringLiteral(" word%1").arg(word);
    return text.left(length);
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is no test
// itself: it fills the table for the slot of the same name, which then runs once for each row.
class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void longTextsLeaveTheWidthAlone_data();
    void longTextsLeaveTheWidthAlone();
    void scanningLeavesTheWidthAlone();
    void elidedWhenNarrow_data();
    void elidedWhenNarrow();
    void paintsWhatItShows();
    void ownToolTipComesFirst();
    void longStepLeavesTheWizardAlone();
    void initialWithFrame_data();
    void initialWithFrame();
    void fittedWithFrame_data();
    void fittedWithFrame();
    void dialogsFitASmallScreen_data();
    void dialogsFitASmallScreen();
};

void TestWindowFit::longTextsLeaveTheWidthAlone_data()
{
    QTest::addColumn<bool>("toolFails");
    QTest::newRow("a 300-character reason and a 200-character folder") << true;
    QTest::newRow("pending changes and a filter under a 200-character folder") << false;
}

// However long the status text, the counts and the folder, the window can be as narrow as
// its form, and it does not grow by itself.
void TestWindowFit::longTextsLeaveTheWidthAlone()
{
    QFETCH(bool, toolFails);
    QTemporaryDir parent;
    QVERIFY(parent.isValid());
    // Six characters are kept back for the XXXXXX added below: 194 and 6 make a root of 200, which
    // is checked before any width is judged.
    const QString folder = pathOfLength(parent.path(), 200 - 6);
    FakeSdk sdk(FakeSdk::CmdlineTools, folder + QStringLiteral("XXXXXX"));
    QVERIFY(sdk.isValid());
    QCOMPARE(sdk.root().size(), 200);
    sdk.setCatalogue(catalogue);

    QString reason;
    if (toolFails) {
        // The real tool's words, naming a JAVA_HOME as long as the SDK's folder.
        const QString javaHome = pathOfLength(QStringLiteral("/opt/jvm"), 200);
        QByteArray error = readTestData(QStringLiteral("tool-errors/java-home-invalid.stderr"));
        error.replace("/usr/lib/jvm/java-11-openjdk-amd64", javaHome.toUtf8());
        QFile file(parent.filePath(QStringLiteral("error.txt")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(error);
        file.close();
        // The control is given a file's name, not the text, so the file is closed first to have
        // its content on disk. It lies in parent, which is declared before the SDK and so outlives
        // it.
        sdk.setControl(QStringLiteral("error-text"), file.fileName());
        reason = QStringLiteral("Failed to enumerate packages. JAVA_HOME names a folder without "
                                "Java (%1): set it to a Java installation, or unset it.")
                     .arg(javaHome);
        // The sentence adds 115 characters to the 200 of javaHome, 315 in all. The check keeps the
        // case a long one if the wording is ever shortened.
        QVERIFY(reason.size() >= 300);
    }

    const auto window = WindowDriver::open(sdk.root().toUtf8());
    window->resize(formWidth + 60, 400);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The baseline is read back once the window is exposed, while it is wider than the form.
    // Growth caused by the texts then shows as a difference, and shrinking to the form's width is
    // still left to prove.
    const int width = window->width();

    if (toolFails) {
        QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), reason, runTimeout);
    } else {
        QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), QStringLiteral("Scan complete."),
                                  runTimeout);
        QTreeWidget *tree = WindowDriver::tree(*window);
        WindowDriver::packageItem(tree, QStringLiteral("build-tools;30.0.3"))
            ->setCheckState(0, Qt::Unchecked);
        WindowDriver::packageItem(tree, QStringLiteral("emulator"))->setCheckState(0, Qt::Checked);
        WindowDriver::packageItem(tree, QStringLiteral("platforms;android-34"))
            ->setCheckState(0, Qt::Checked);
        window->findChild<QLineEdit *>(QStringLiteral("filterEdit"))->setText(QStringLiteral("o"));
        // Waits for the counts rather than reading them at once, so that the summary holds its
        // longer text when the width is measured.
        QTRY_VERIFY(window->findChild<QLabel *>(QStringLiteral("summaryLabel"))
                        ->text()
                        .contains(QStringLiteral("1 to remove")));
    }
    // Measuring waits until no process is left below the window, so the result does not depend on
    // how far a running tool has come.
    QTRY_VERIFY(window->findChildren<QProcess *>().isEmpty());
    auto *folderLabel = window->findChild<QLabel *>(QStringLiteral("sdkFolderLabel"));
    // The texts themselves stay whole.
    QVERIFY(folderLabel->text().contains(QDir::toNativeSeparators(sdk.root())));
    // Changed texts post layout requests. Handling them here lets the hints below reflect the
    // final texts.
    QCoreApplication::processEvents();

    QVERIFY2(window->minimumSizeHint().width() <= formWidth,
             qPrintable(QString::number(window->minimumSizeHint().width())));
    QVERIFY(window->statusBar()->minimumSizeHint().width() <= formWidth);
    QCOMPARE(window->width(), width);
    // Qt bounds a resize by the window's minimum size, so reaching 540 proves that nothing holds
    // the window wider than its form.
    window->resize(formWidth, 400);
    QTRY_COMPARE(window->width(), formWidth);
    // Guards against a pass with a short or empty text: the reason has at least 300 characters,
    // and "Scan complete." has 14.
    QVERIFY(statusLabel(*window)->text().size() >= (toolFails ? 300 : 14));
}

// The busy bar and its Cancel button come beside the long texts while a listing runs.
void TestWindowFit::scanningLeavesTheWidthAlone()
{
    QTemporaryDir parent;
    FakeSdk sdk(FakeSdk::Tools, pathOfLength(parent.path(), 200 - 6) + QStringLiteral("XXXXXX"));
    sdk.setCatalogue(catalogue);
    // Keeps the listing going for far longer than the test needs, so the busy state cannot end
    // before the width is measured. The click on Cancel ends it instead.
    sdk.setControl(QStringLiteral("delay-ms"), QStringLiteral("60000"));
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // Set straight on the label, because the text that goes with a running scan is not long enough
    // to try the width.
    statusLabel(*window)->setText(longText(QStringLiteral("Scanning..."), 300));
    QTRY_VERIFY(window->findChild<QPushButton *>(QStringLiteral("cancelScanButton"))->isVisible());
    QVERIFY2(window->minimumSizeHint().width() <= formWidth,
             qPrintable(QString::number(window->minimumSizeHint().width())));
    window->findChild<QPushButton *>(QStringLiteral("cancelScanButton"))->click();
    // The process has to be gone before the function returns, since the folder it works in is
    // removed with sdk and parent.
    QTRY_VERIFY_WITH_TIMEOUT(window->findChildren<QProcess *>().isEmpty(), runTimeout);
}

void TestWindowFit::elidedWhenNarrow_data()
{
    // The mode travels as an int and is cast back to Qt::TextElideMode in the test.
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("start"); // what the painted text starts with
    QTest::addColumn<QString>("end"); // and ends with

    const QString reason = longText(QStringLiteral("Failed to enumerate packages."), 300);
    const QString folder = QStringLiteral("SDK: /home/someone/") + QString(180, QLatin1Char('f'))
                           + QStringLiteral("/Android/Sdk (from ANDROID_HOME)");
    const QChar dots(0x2026);
    QTest::newRow("a status text: its end gives way")
        << int(Qt::ElideRight) << reason << 200 << QStringLiteral("Failed to") << QString(dots);
    QTest::newRow("a folder: its middle gives way")
        << int(Qt::ElideMiddle) << folder << 300 << QStringLiteral("SDK: /home")
        << QStringLiteral("HOME)");
    QTest::newRow("a text that fits is whole")
        << int(Qt::ElideRight) << QStringLiteral("Scan complete.") << 300
        << QStringLiteral("Scan complete.") << QStringLiteral("Scan complete.");
    // The painted text differs from text() here, yet nothing is elided: the line end has only
    // become a blank, so isElided() has to be false and no tool tip may appear.
    QTest::newRow("line ends read as blanks")
        << int(Qt::ElideRight) << QStringLiteral("first line\nsecond line") << 400
        << QStringLiteral("first line second line") << QStringLiteral("second line");
}

void TestWindowFit::elidedWhenNarrow()
{
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, start);
    QFETCH(QString, end);
    QWidget window;
    auto *label = new ElidedLabel(&window);
    label->setElideMode(Qt::TextElideMode(mode));
    label->setText(text);
    // No layout manages the label, so the width under test is set by hand, with the height the
    // label itself asks for.
    label->resize(width, label->sizeHint().height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(label->text(), text);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    const QString shown = label->shownText();
    QVERIFY2(shown.startsWith(start) && shown.endsWith(end), qPrintable(shown));
    QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= width);
    // No row's text contains the ellipsis character, so finding it in the painted text means that
    // the label shortened it. The expected answers for isElided() and for the tool tip both follow
    // from this.
    const bool elided = shown.contains(QChar(0x2026));
    QCOMPARE(label->isElided(), elided);
    // The whole text is a rest of the mouse away, when it does not show whole.
    QCOMPARE(toolTipShown(label), elided ? text : QString());
    // However long the text, the label can be narrow; it asks for the room to show it all.
    QVERIFY(label->minimumSizeHint().width() <= 120);
    QVERIFY(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(shown));
    QCOMPARE(label->minimumSizeHint().height(), label->sizeHint().height());
    // Given the room it asks for, it shows the whole text.
    label->resize(label->sizeHint());
    QVERIFY2(!label->isElided(), qPrintable(label->shownText()));
}

// What is painted is the text shown: a plain label with that text looks the same.
void TestWindowFit::paintsWhatItShows()
{
    ElidedLabel elided;
    elided.setText(longText(QStringLiteral("Failed to enumerate packages."), 300));
    elided.resize(240, elided.sizeHint().height());
    QLabel plain;
    plain.setTextFormat(Qt::PlainText);
    plain.setText(elided.shownText());
    plain.resize(elided.size());
    // Without this the comparison could pass on a text that fits, and would say nothing about
    // elided painting. Both widgets have the same size, and grab() renders them although neither
    // is shown.
    QVERIFY(elided.shownText() != elided.text());
    QCOMPARE(elided.grab().toImage(), plain.grab().toImage());
}

// The folder's label keeps its own tool tip, the folder with where it was named.
void TestWindowFit::ownToolTipComesFirst()
{
    QWidget window;
    auto *label = new ElidedLabel(&window);
    label->setText(longText(QStringLiteral("SDK:"), 300));
    label->setToolTip(QStringLiteral("the folder"));
    label->resize(100, label->sizeHint().height());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Has to hold for the test to mean something: only an elided label has a tip with its whole
    // text that could take the place of the one set here.
    QVERIFY(label->isElided());
    QCOMPARE(toolTipShown(label), QStringLiteral("the folder"));
}

// The tool's step beside the package's bar, however long, is elided rather than cut off,
// and neither it nor the package's path widens the wizard.
void TestWindowFit::longStepLeavesTheWizardAlone()
{
    // 25 characters before the run of g, 150 in it and 7 after it make a path of 182 characters,
    // far more than the label can show.
    const QString path = QStringLiteral("system-images;android-35;")
                         + QString(150, QLatin1Char('g')) + QStringLiteral(";x86_64");
    const CatalogueEntry entry{path, QStringLiteral("9"), QStringLiteral("System Image"), false};
    FakeSdk sdk;
    sdk.setCatalogue(catalogueOf({entry}));
    // The test has to catch the label while it still reads "Downloading", which a step that passed
    // at once would make a matter of luck.
    sdk.setControl(QStringLiteral("step-ms"), QStringLiteral("300"));
    ModalAnswerer answerer;
    ApplyChangesWizard wizard(sdk.root(), {}, {packageOf(entry)});
    wizard.show();
    QVERIFY(goToProgressPage(&wizard, runTimeout));
    auto *step = wizard.findChild<ElidedLabel *>(QStringLiteral("stepLabel"));
    QVERIFY(step);
    QTRY_VERIFY_WITH_TIMEOUT(step->text().startsWith(QStringLiteral("Downloading")), runTimeout);
    const QString text = step->text();
    QVERIFY(text.contains(QString(150, QLatin1Char('g'))));
    QVERIFY(step->isVisible() && step->isElided());
    QCOMPARE(toolTipShown(step), text);
    // From here until the long text is put back, control does not return to the event loop, so the
    // running installation cannot change the label between the two measurements. Equal widths for
    // the long and the short text show that the text has no influence.
    const int least = wizard.minimumSizeHint().width();
    step->setText(QStringLiteral("Downloading"));
    QCOMPARE(wizard.minimumSizeHint().width(), least);
    step->setText(text);
    // Finish is enabled when the run is over. Waiting for it keeps the wizard and the SDK's folder
    // from being destroyed in the middle of the work.
    QTRY_VERIFY_WITH_TIMEOUT(wizard.button(QWizard::FinishButton)->isEnabled(), runTimeout);
}

void TestWindowFit::initialWithFrame_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("no frame") << QRect(0, 0, 1600, 1000) << QMargins() << QRect(320, 200, 960, 600);
    // With its frame the window measures 968 x 634, so it starts at (316, 183). Adding the left
    // margin of 4 and the top margin of 30 gives (320, 213) for the window itself.
    QTest::newRow("a frame: centred with it")
        << QRect(0, 0, 1600, 1000) << QMargins(4, 30, 4, 4) << QRect(320, 213, 960, 600);
    // 480 - 8 = 472 and 320 - 34 = 286: the form's 540 x 375 is given up when the screen cannot
    // hold it.
    QTest::newRow("smaller than the form: the screen less the frame")
        << QRect(0, 0, 480, 320) << QMargins(4, 30, 4, 4) << QRect(4, 30, 472, 286);
}

void TestWindowFit::initialWithFrame()
{
    QFETCH(QRect, screen);
    QFETCH(QMargins, frame);
    QFETCH(QRect, expected);
    const QRect placed = WindowPlacement::initial(screen, QSize(formWidth, 375), frame);
    QCOMPARE(placed, expected);
    QVERIFY(screen.contains(placed.marginsAdded(frame)));
}

void TestWindowFit::fittedWithFrame_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QVector<QRect>>("screens");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("expected");

    const QRect screen(0, 0, 1600, 1000);
    const QRect right(1600, 0, 1280, 800);
    const QMargins frame(5, 28, 5, 5);
    QTest::newRow("on the screen with its frame")
        << QRect(100, 100, 900, 600) << QVector<QRect>{screen} << frame
        << QRect(100, 100, 900, 600);
    // The frame takes 5 + 5 from the width and 28 + 5 from the height, which leaves 1590 x 967
    // starting at (5, 28).
    QTest::newRow("the screen's size: the frame would stand out")
        << QRect(0, 0, 1600, 1000) << QVector<QRect>{screen} << frame << QRect(5, 28, 1590, 967);
    // Only the height is cut, to 967. The width of 1510 fits, so it is kept and the window moves
    // left instead: 1600 - 5 - 1510 = 85.
    QTest::newRow("larger than the screen, as a grown window was saved")
        << QRect(321, 40, 1510, 1200) << QVector<QRect>{screen} << frame
        << QRect(85, 28, 1510, 967);
    QTest::newRow("the title bar above the screen's top")
        << QRect(200, 10, 800, 600) << QVector<QRect>{screen} << frame << QRect(200, 28, 800, 600);
    // The window itself ends exactly at 1600, and only its border of 5 crosses over. It moves left
    // by those 5 pixels although another screen adjoins there.
    QTest::newRow("the right border past the screen's edge")
        << QRect(800, 100, 800, 600) << QVector<QRect>{screen, right} << frame
        << QRect(795, 100, 800, 600);
    QTest::newRow("on the second screen, too large for it")
        << QRect(1700, 50, 1400, 900) << QVector<QRect>{screen, right} << frame
        << QRect(1605, 28, 1270, 767);
    // Nothing is left of the stored place, so the window is centred with its frame: (1600 - 810) /
    // 2 + 5 = 400, and (1000 - 633) / 2, rounded down to 183, + 28 = 211.
    QTest::newRow("a screen that is gone") << QRect(-2000, 100, 800, 600) << QVector<QRect>{screen}
                                           << frame << QRect(400, 211, 800, 600);
}

void TestWindowFit::fittedWithFrame()
{
    QFETCH(QRect, stored);
    QFETCH(QVector<QRect>, screens);
    QFETCH(QMargins, frame);
    QFETCH(QRect, expected);
    const QRect placed = WindowPlacement::fitted(stored, screens, frame);
    QCOMPARE(placed, expected);
    const QRect framed = placed.marginsAdded(frame);
    // One single screen has to hold the framed window. A window spread over two adjoining screens
    // fails here, though both together would contain it.
    QVERIFY(std::any_of(screens.cbegin(), screens.cend(),
                        [&framed](const QRect &screen) { return screen.contains(framed); }));
}

void TestWindowFit::dialogsFitASmallScreen_data()
{
    QTest::addColumn<Dialog>("dialog");
    QTest::newRow("Tool options") << Dialog::ToolOptions;
    QTest::newRow("Tool output") << Dialog::ToolOutput;
    QTest::newRow("Disk usage") << Dialog::DiskUsage;
    QTest::newRow("Package list") << Dialog::PackageList;
    QTest::newRow("From a package list") << Dialog::PackageListImport;
    QTest::newRow("Needed by a project") << Dialog::ProjectNeeds;
}

// The dialogs show paths and the tool's words, which may be long: none of them makes a
// dialog wider or taller than a small screen of 800 x 600 leaves room for.
void TestWindowFit::dialogsFitASmallScreen()
{
    QFETCH(Dialog, dialog);
    QString folder = QStringLiteral("/home/someone");
    // Each round adds 17 characters to the first 13, so the loop stops after 17 rounds at 302.
    while (folder.size() < 300)
        folder += QStringLiteral("/projects-of-2026");
    const QString path = QStringLiteral("system-images;android-35;google_apis_playstore;arm64-v8a");
    const PackageList packages{
        PackageInfo{path, longText(QStringLiteral("Image"), 200), QStringLiteral("1"), true}};
    QTreeWidget tree;
    FileChooser chooser;
    // Declared after the tree and the chooser, so the dialog is destroyed before the objects it
    // was given pointers or references to.
    std::unique_ptr<QDialog> shown;
    switch (dialog) {
    case Dialog::ToolOptions: {
        ToolOptions options;
        options.javaHome = folder;
        options.extraArguments = QStringLiteral("--verbose loose-word");
        shown = std::make_unique<ToolOptionsDialog>(options, false);
        break;
    }
    case Dialog::ToolOutput: {
        ToolRunRecord run;
        run.program = folder + QStringLiteral("/cmdline-tools/latest/bin/sdkmanager");
        run.arguments = QStringList{path, QStringLiteral("--channel=0")};
        run.variables = QStringList{QStringLiteral("JAVA_HOME=") + folder};
        run.workingDirectory = folder;
        // The folder comes twice in this message, once through run.program, which makes it longer
        // than 600 characters.
        run.error = QStringLiteral("Failed to launch sdkmanager: Tried: ") + run.program
                    + QStringLiteral(" (missing), ") + folder
                    + QStringLiteral("/tools/bin/sdkmanager (not executable).");
        run.standardError = longText(QStringLiteral("Error:"), 3000).toUtf8();
        shown = std::make_unique<ToolOutputDialog>(run);
        break;
    }
    case Dialog::DiskUsage:
        shown = std::make_unique<DiskUsageDialog>(folder, packages, &tree);
        break;
    case Dialog::PackageList:
        shown = std::make_unique<PackageListDialog>(&tree, packages, folder, 3, chooser);
        break;
    case Dialog::PackageListImport: {
        PackageListReading reading;
        reading.paths = QStringList{path, QStringLiteral("ndk;27.0.12077973")};
        reading.warnings = QStringList{QStringLiteral("Line 3: ") + folder};
        shown = std::make_unique<PackageListImportDialog>(
            reading, folder + QStringLiteral("/android-sdk-packages.txt"), &tree, packages);
        break;
    }
    case Dialog::ProjectNeeds: {
        ProjectReading reading;
        reading.needs = {ProjectNeed{path, QStringLiteral("app/build.gradle"), 3}};
        reading.unreadable = QStringList{QStringLiteral("app/build.gradle:12: compileSdk ")
                                         + longText(QStringLiteral("computeSdk("), 120)};
        shown
            = std::make_unique<ProjectNeedsDialog>(ProjectNeeds(folder, reading), &tree, packages);
        break;
    }
    }
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown.get()));
    // The minimum has to stay well below the screen, 160 pixels in width and 40 in height, since
    // the desktop and the window's frame take room too.
    QVERIFY2(shown->minimumSizeHint().width() <= 640,
             qPrintable(QString::number(shown->minimumSizeHint().width())));
    QVERIFY2(shown->minimumSizeHint().height() <= 560,
             qPrintable(QString::number(shown->minimumSizeHint().height())));
    // The minimum tells how small the dialog can get, and this tells how wide it opens: a dialog
    // that could shrink might still start too wide.
    QVERIFY2(shown->width() <= 800, qPrintable(QString::number(shown->width())));
}

// Supplies main() with an application object, which widgets need. The moc output is included below
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
