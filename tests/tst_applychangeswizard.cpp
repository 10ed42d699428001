/*
 * Checks the wizard from outside: its pages, widgets, overview lines, buttons and keys, which are
 * found by object name, page id or button role. Each test function builds a wizard with
 * makeWizard() from a removal list and an installation list, acts on it and compares what it
 * shows; cleanup() then destroys it. The _data functions supply the rows for the function they are
 * named after. List items are copied into Line values, which Qt Test can compare and print.
 */
#include "changes/applychangeswizard.h"

#include "fakesdk.h"
#include "modalanswerer.h"
#include "wizardsteps.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGridLayout>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QWizardPage>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QtTest>

#include <memory>

namespace {

// The fourth field is false for these entries. The ones written out with true and a fifth value,
// the newer version, are those the wizard lists as updates.
PackageInfo package(const QString &path, const QString &description, const QString &version)
{
    return PackageInfo{path, description, version, false};
}

// One row of the overview list. A heading has an empty tool tip, so comparing both fields also
// shows that no path is attached to it.
struct Line
{
    QString text;
    QString toolTip;
};

QList<Line> linesOf(const QListWidget *list)
{
    QList<Line> lines;
    for (int i = 0; i < list->count(); ++i)
        lines.append({list->item(i)->text(), list->item(i)->toolTip()});
    return lines;
}

bool operator==(const Line &a, const Line &b)
{
    return a.text == b.text && a.toolTip == b.toolTip;
}

// Qt Test finds this through the namespace of Line and prints both values with it when a
// comparison fails. The library frees the returned array, so it has to be one that
// QTest::toString() allocated.
char *toString(const Line &line)
{
    return QTest::toString(QStringLiteral("%1 [%2]").arg(line.text, line.toolTip));
}

// Together with oneInstallation this gives three overview lines and no heading, as neither list
// holds an update. Tests that count or compare lines depend on that.
const PackageList twoRemovals{
    package("platforms;android-25", "Android SDK Platform 25", "3"),
    package("build-tools;25.0.2", "Android SDK Build-Tools 25.0.2", "25.0.2"),
};
const PackageList oneInstallation{
    package("system-images;android-25;google_apis;x86", "Google APIs Intel x86 Atom System Image",
            "4"),
};

} // namespace

// addColumn() and QFETCH pass values by their meta-type, so the column types must be declared. The
// macro specialises a Qt template and therefore stands outside the unnamed namespace.
Q_DECLARE_METATYPE(PackageList)
Q_DECLARE_METATYPE(QList<Line>)

class TestApplyChangesWizard : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void window();
    void pages_data();
    void pages();
    void widgets();
    void overviewLines_data();
    void overviewLines();
    void overviewLinesWithSizes_data();
    void overviewLinesWithSizes();
    void nextRule();
    void backRebuildsTheList();
    void keysDoNothing_data();
    void keysDoNothing();
    void cancelRejects_data();
    void cancelRejects();
    void emptyChangeSetIsRefused();

private:
    void makeWizard(const PackageList &uninstall, const PackageList &install);
    QAbstractButton *button(QWizard::WizardButton which) const { return wizard->button(which); }
    template<typename T>
    T *child(const char *name) const
    {
        // Searches all descendants, so widgets on pages that are not current are found too. The
        // result is null when neither name nor type fits.
        return wizard->findChild<T *>(QLatin1String(name));
    }

    // Declared before wizard, so it is destroyed after it: the wizard is built on this SDK's root
    // and must not outlive it. One instance serves all test functions.
    FakeSdk sdk;
    std::unique_ptr<ApplyChangesWizard> wizard;
};

void TestApplyChangesWizard::makeWizard(const PackageList &uninstall, const PackageList &install)
{
    // The wizard is built but not shown, which leaves a test room to act first, as
    // overviewLinesWithSizes() does with its sizes.
    wizard = std::make_unique<ApplyChangesWizard>(sdk.root(), uninstall, install);
}

// Qt Test calls this after each test function and each data row, also when a check failed and
// returned early, so no wizard stays on screen for the next one.
void TestApplyChangesWizard::cleanup()
{
    wizard.reset();
}

void TestApplyChangesWizard::window()
{
    // A font small enough for 80 columns on the offscreen screen, 800 pixels wide.
    const QFont font = QApplication::font();
    // The font has to be in place before makeWizard(), so that the wizard takes its measurements
    // with it.
    QFont small = font;
    small.setPointSize(7);
    QApplication::setFont(small);
    // A failed check returns from the function, so the font is restored by a guard and not by a
    // last statement. Otherwise the small font would stay set for the tests that follow.
    const auto restore = qScopeGuard([&font] { QApplication::setFont(font); });
    makeWizard(twoRemovals, oneInstallation);
    QCOMPARE(wizard->objectName(), QStringLiteral("ApplyChangesWizard"));
    QCOMPARE(wizard->windowTitle(), QStringLiteral("Apply Changes"));
    // At least the form's size, and wide enough for the tool's 80-column lines.
    QVERIFY(wizard->width() >= 468);
    QVERIFY(wizard->height() >= 368);
    const QSize iconSize(32, 32);
    QVERIFY(!wizard->windowIcon().isNull());
    // QIcon has no comparison of its own, so both icons are rendered at one size and compared by
    // their pixels.
    QCOMPARE(wizard->windowIcon().pixmap(iconSize).toImage(),
             QIcon(QStringLiteral(":/rsrc/ic_launcher.png")).pixmap(iconSize).toImage());
    // The extra parentheses keep the commas of the list from being taken as separators of macro
    // arguments.
    QCOMPARE(wizard->pageIds(), (QList<int>{0, 1, 2}));
    QCOMPARE(wizard->startId(), 0);

    wizard->show();
    QCOMPARE(wizard->currentId(), 0);
    {
        // On the progress page (where the run fails at once: there is no tool), the output
        // area holds the tool's lines of 80 columns.
        ModalAnswerer answerer;
        // Should the failing run open a message box, the answerer closes it, so that it cannot
        // hold up the wait for Finish below.
        QVERIFY(goToProgressPage(wizard.get()));
        QTRY_VERIFY(button(QWizard::FinishButton)->isEnabled());
        auto *output = child<QPlainTextEdit>("outputArea");
        // The document keeps a margin on both sides of the text. With a viewport of 600 pixels and
        // a margin of 4, 592 are left for the columns. The frame and the scroll bar lie outside
        // the viewport and need no deduction.
        const int columns =
            output->viewport()->width() - 2 * int(output->document()->documentMargin());
        const int wanted =
            QFontMetrics(output->font()).horizontalAdvance(QString(80, QLatin1Char('0')));
        // Where even that font needs more, the area takes four fifths of the screen.
        const int screen = wizard->screen()->availableGeometry().width();
        // On a screen 800 pixels wide the limit is 640. With a frame of 1 pixel, wanted + 2 + 40
        // stays below it up to a wanted of 597, and then all 80 columns must fit. From 598 on, the
        // area need only be at least 640 pixels wide.
        if (wanted + 2 * output->frameWidth() + 40 < screen * 4 / 5)
            QVERIFY2(columns >= wanted, qPrintable(QString::number(columns)));
        else
            QVERIFY2(output->width() >= screen * 4 / 5, qPrintable(QString::number(output->width())));
    }
    // No context-help button in the title bar.
    QVERIFY(!(wizard->windowFlags() & Qt::WindowContextHelpButtonHint));
}

// The ids are the ones window() expects from pageIds(), so a change in the order of the pages has
// to be made in both places.
void TestApplyChangesWizard::pages_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("subTitle");
    QTest::addColumn<QString>("layout");
    QTest::newRow("overview") << 0 << "overviewPage"
                              << "Are you sure you want to make the following changes?"
                              << "gridLayout";
    QTest::newRow("licence") << 1 << "licensePage"
                             << "Accept software license"
                             << "gridLayout_3";
    QTest::newRow("progress") << 2 << "progressPage"
                              << "Applying changes..."
                              << "gridLayout_2";
}

void TestApplyChangesWizard::pages()
{
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(QString, subTitle);
    QFETCH(QString, layout);
    makeWizard(twoRemovals, oneInstallation);

    QWizardPage *page = wizard->page(id);
    QVERIFY(page);
    QCOMPARE(page->objectName(), name);
    QCOMPARE(page->title(), QStringLiteral("Apply Changes"));
    QCOMPARE(page->subTitle(), subTitle);
    // Holds for the overview as well, before the wizard is shown and with its box not ticked. That
    // the user is held back there is checked on the Next button itself, in nextRule().
    QVERIFY(page->isComplete());
    // QWizard does not let the user go back past a commit page, and backRebuildsTheList() returns
    // from the licence page to the overview.
    QVERIFY(!page->isCommitPage());
    auto *grid = qobject_cast<QGridLayout *>(page->layout());
    QVERIFY(grid);
    QCOMPARE(grid->objectName(), layout);
    QCOMPARE(grid->contentsMargins(), QMargins(0, 0, 0, 0));
}

void TestApplyChangesWizard::widgets()
{
    makeWizard(twoRemovals, oneInstallation);
    // True when the widget fills exactly one cell, in column 0 of the given row, of its parent's
    // grid. A parent without a grid layout, or a widget that is not in it, gives index -1 and
    // false. That test must come before getItemPosition(), which would leave the four numbers
    // unset for such an index.
    const auto placedAt = [](QWidget *widget, int row) {
        auto *grid = qobject_cast<QGridLayout *>(widget->parentWidget()->layout());
        const int index = grid ? grid->indexOf(widget) : -1;
        if (index < 0)
            return false;
        int r, c, rows, columns;
        grid->getItemPosition(index, &r, &c, &rows, &columns);
        return r == row && c == 0 && rows == 1 && columns == 1;
    };

    auto *list = child<QListWidget>("listWidget");
    QVERIFY(list);
    QCOMPARE(list->parentWidget(), wizard->page(0));
    QVERIFY(placedAt(list, 0));

    auto *acceptCheck = child<QCheckBox>("acceptCheck");
    QVERIFY(acceptCheck);
    QCOMPARE(acceptCheck->parentWidget(), wizard->page(0));
    QVERIFY(placedAt(acceptCheck, 1));
    QCOMPARE(acceptCheck->text(), QStringLiteral("Yes, that looks correct"));
    QVERIFY(!acceptCheck->isChecked());
    QVERIFY(acceptCheck->isEnabled());

    auto *licenceCheck = child<QCheckBox>("checkBox");
    QVERIFY(licenceCheck);
    QCOMPARE(licenceCheck->parentWidget(), wizard->page(1));
    // Under the licences and their texts.
    QVERIFY(placedAt(licenceCheck, 5));
    QCOMPARE(licenceCheck->text(), QStringLiteral("Accept all software licenses"));
    // Ticked but not open to change before the wizard has run anything. nextRule() checks that the
    // tick is still there once the page lets the user go on.
    QVERIFY(licenceCheck->isChecked());
    QVERIFY(!licenceCheck->isEnabled());

    auto *bar = child<QProgressBar>("progressBar");
    QVERIFY(bar);
    QCOMPARE(bar->parentWidget(), wizard->page(2));
    QVERIFY(placedAt(bar, 0));
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 1000);

    auto *output = child<QPlainTextEdit>("outputArea");
    QVERIFY(output);
    QCOMPARE(output->parentWidget(), wizard->page(2));
    // Under the bar of the operations and the bar of the current one.
    QVERIFY(placedAt(output, 2));
    auto *stepBar = child<QProgressBar>("stepProgressBar");
    QVERIFY(stepBar);
    QCOMPARE(stepBar->parentWidget(), wizard->page(2));
    QVERIFY(!stepBar->isVisibleTo(wizard.get()));
    QVERIFY(output->isReadOnly());
    QCOMPARE(output->font().family(), QStringLiteral("Monospace"));
    QCOMPARE(output->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(output->toPlainText().isEmpty());
}

// Each row gives both lists and the exact lines wanted, in display order. Package lines carry the
// component path as tool tip. Headings appear only when the change set holds an update: the first
// rows, with removals or installations alone or together, expect none.
void TestApplyChangesWizard::overviewLines_data()
{
    QTest::addColumn<PackageList>("uninstall");
    QTest::addColumn<PackageList>("install");
    QTest::addColumn<QList<Line>>("expected");

    QTest::newRow("two removals and one installation")
        << twoRemovals << oneInstallation
        << QList<Line>{
               {"Uninstall 'Android SDK Platform 25' v3", "Component path: platforms;android-25"},
               {"Uninstall 'Android SDK Build-Tools 25.0.2' v25.0.2",
                "Component path: build-tools;25.0.2"},
               {"Install 'Google APIs Intel x86 Atom System Image' v4",
                "Component path: system-images;android-25;google_apis;x86"},
           };
    QTest::newRow("only installations, in list order")
        << PackageList{}
        << PackageList{package("tools", "Android SDK Tools", "25.2.5"),
                       package("emulator", "Android Emulator", "26.0.0")}
        << QList<Line>{{"Install 'Android SDK Tools' v25.2.5", "Component path: tools"},
                       {"Install 'Android Emulator' v26.0.0", "Component path: emulator"}};
    // Named by its path, which would otherwise be in the tool tip only.
    QTest::newRow("empty description")
        << PackageList{} << PackageList{package("test;p1", "", "1")}
        << QList<Line>{{"Install 'test;p1' v1", "Component path: test;p1"}};
    // If the line were put together by chained arg() calls, a marker brought in by the description
    // would be filled with a later value. Description, version and path each hold one here, and
    // all must come out literally.
    QTest::newRow("placeholders in the texts are not filled in again")
        << PackageList{package("odd;%1", "Uses %2 and %1", "%1")} << PackageList{}
        << QList<Line>{{"Uninstall 'Uses %2 and %1' v%1", "Component path: odd;%1"}};
    // QString reads these literals as UTF-8, so the source has to stay in that encoding for both
    // sides to match.
    QTest::newRow("non-ASCII description")
        << PackageList{} << PackageList{package("extras;vendor", "Gerät für Tests – β", "1.0")}
        << QList<Line>{{"Install 'Gerät für Tests – β' v1.0", "Component path: extras;vendor"}};
    // With an update, each kind under its heading, in the order of the run: removals,
    // updates, then new packages.
    const PackageInfo emulatorUpdate{"emulator", "Android Emulator", "35.2.10", true, "35.3.11"};
    const PackageInfo toolsUpdate{"platform-tools", "Android SDK Platform-Tools", "35.0.2", true,
                                  "36.0.0"};
    // The new package stands first in the installation list, yet its line is expected last:
    // entries are sorted by kind. Within one kind the list order holds, so the emulator stays
    // ahead of the platform tools.
    QTest::newRow("updates")
        << PackageList{package("docs", "Documentation", "1")}
        << PackageList{package("ndk;27", "NDK", "27"), emulatorUpdate, toolsUpdate}
        << QList<Line>{{"The following packages will be removed:", ""},
                       {"Uninstall 'Documentation' v1", "Component path: docs"},
                       {"The following packages will be updated:", ""},
                       {"Update 'Android Emulator' v35.2.10 -> v35.3.11", "Component path: emulator"},
                       {"Update 'Android SDK Platform-Tools' v35.0.2 -> v36.0.0",
                        "Component path: platform-tools"},
                       {"The following packages will be installed:", ""},
                       {"Install 'NDK' v27", "Component path: ndk;27"}};
    // Nothing is removed, so the heading for removals is left out and not shown over an empty
    // group.
    QTest::newRow("an update and an installation")
        << PackageList{} << PackageList{emulatorUpdate, package("ndk;27", "NDK", "27")}
        << QList<Line>{{"The following packages will be updated:", ""},
                       {"Update 'Android Emulator' v35.2.10 -> v35.3.11", "Component path: emulator"},
                       {"The following packages will be installed:", ""},
                       {"Install 'NDK' v27", "Component path: ndk;27"}};
    // A single update still gets its heading, unlike the rows that hold only installations.
    QTest::newRow("an update alone")
        << PackageList{} << PackageList{emulatorUpdate}
        << QList<Line>{{"The following packages will be updated:", ""},
                       {"Update 'Android Emulator' v35.2.10 -> v35.3.11", "Component path: emulator"}};
    // The run removes the package that holds its tool last, after the tool that follows it
    // is in place: each stretch of one kind gets its heading.
    QTest::newRow("an update while the tool is replaced")
        << PackageList{package("tools", "Android SDK Tools", "26.1.1")}
        << PackageList{emulatorUpdate,
                       package("cmdline-tools;latest", "Android SDK Command-line Tools", "16.0")}
        << QList<Line>{{"The following packages will be installed:", ""},
                       {"Install 'Android SDK Command-line Tools' v16.0",
                        "Component path: cmdline-tools;latest"},
                       {"The following packages will be updated:", ""},
                       {"Update 'Android Emulator' v35.2.10 -> v35.3.11", "Component path: emulator"},
                       {"The following packages will be removed:", ""},
                       {"Uninstall 'Android SDK Tools' v26.1.1", "Component path: tools"}};
    // Two system images of one description and version: their paths tell them apart.
    const QString image = QStringLiteral("Google APIs Intel x86_64 Atom System Image");
    // Both of the clashing lines get their path, not just the second. The emulator's line is
    // already unique and stays short.
    QTest::newRow("two lines that would read the same")
        << PackageList{}
        << PackageList{package("system-images;android-34;google_apis;x86_64", image, "12"),
                       package("system-images;android-35;google_apis;x86_64", image, "12"),
                       package("emulator", "Android Emulator", "26.0.0")}
        << QList<Line>{{"Install '" + image
                            + "' v12 (system-images;android-34;google_apis;x86_64)",
                        "Component path: system-images;android-34;google_apis;x86_64"},
                       {"Install '" + image
                            + "' v12 (system-images;android-35;google_apis;x86_64)",
                        "Component path: system-images;android-35;google_apis;x86_64"},
                       {"Install 'Android Emulator' v26.0.0", "Component path: emulator"}};
}

void TestApplyChangesWizard::overviewLines()
{
    QFETCH(PackageList, uninstall);
    QFETCH(PackageList, install);
    QFETCH(QList<Line>, expected);
    makeWizard(uninstall, install);
    wizard->show();

    // Compared straight after show(), without waiting, so the list has to be filled by the time
    // that call returns.
    QCOMPARE(linesOf(child<QListWidget>("listWidget")), expected);
    // A heading is no line to select.
    const auto *list = child<QListWidget>("listWidget");
    // The final colon is enough to tell a heading in these rows, as no package line in them ends
    // with one. A new row whose package line did would be taken for a heading here.
    for (int i = 0; i < list->count(); ++i)
        QCOMPARE(bool(list->item(i)->flags() & Qt::ItemIsSelectable),
                 !list->item(i)->text().endsWith(QLatin1Char(':')));
}

void TestApplyChangesWizard::overviewLinesWithSizes_data()
{
    QTest::addColumn<PackageList>("uninstall");
    QTest::addColumn<PackageList>("install");
    QTest::addColumn<QStringList>("sizes"); // "path=bytes"
    QTest::addColumn<QStringList>("expected");

    const PackageInfo ndk
        = package("ndk;26.3.11579264", "NDK (Side by side) 26.3.11579264", "26.3.11579264");
    // Sizes are divided by powers of 1024: 3113851290 / 1073741824 is 2.9 to one decimal, hence
    // "2.9 GB".
    QTest::newRow("a measured removal ends with its size")
        << PackageList{ndk} << PackageList{} << QStringList{"ndk;26.3.11579264=3113851290"}
        << QStringList{"Uninstall 'NDK (Side by side) 26.3.11579264' v26.3.11579264 (2.9 GB)"};
    // The platform has no measured size and gets no suffix. The NDK has one, but it is being
    // installed, so its size is ignored. 53477376 / 1048576 gives the 51.0 MB of the build tools.
    QTest::newRow("only measured removals, never an installation")
        << twoRemovals << PackageList{package("ndk;26.3.11579264", "NDK", "26.3.11579264")}
        << QStringList{"build-tools;25.0.2=53477376", "ndk;26.3.11579264=3113851290"}
        << QStringList{"Uninstall 'Android SDK Platform 25' v3",
                       "Uninstall 'Android SDK Build-Tools 25.0.2' v25.0.2 (51.0 MB)",
                       "Install 'NDK' v26.3.11579264"};
    const PackageInfo update{"emulator", "Android Emulator", "35.2.10", true, "35.3.11"};
    // The size given for the emulator must not show, since an update is no removal. The 512 of the
    // documentation is below 1024 and is written as whole bytes.
    QTest::newRow("nor an update")
        << PackageList{package("docs", "Documentation", "1")} << PackageList{update}
        << QStringList{"docs=512", "emulator=300000000"}
        << QStringList{"The following packages will be removed:",
                       "Uninstall 'Documentation' v1 (512 bytes)",
                       "The following packages will be updated:",
                       "Update 'Android Emulator' v35.2.10 -> v35.3.11"};
    // The size of "a;1" alone would make the two lines differ, yet both keep their path: whether
    // lines clash is decided without the size. 2048 / 1024 gives "2.0 kB".
    QTest::newRow("after the path of a line that would read the same")
        << PackageList{package("a;1", "Same", "1"), package("b;1", "Same", "1")} << PackageList{}
        << QStringList{"a;1=2048"}
        << QStringList{"Uninstall 'Same' v1 (a;1) (2.0 kB)", "Uninstall 'Same' v1 (b;1)"};
}

void TestApplyChangesWizard::overviewLinesWithSizes()
{
    QFETCH(PackageList, uninstall);
    QFETCH(PackageList, install);
    QFETCH(QStringList, sizes);
    QFETCH(QStringList, expected);
    // Each entry is split at "=": the part before it is the path, the rest the number. "docs=512"
    // gives the key "docs" and the value 512. Values such as 3113851290 do not fit a 32-bit int,
    // hence qint64 and toLongLong().
    QHash<QString, qint64> bytes;
    for (const QString &size : sizes)
        bytes.insert(size.section(QLatin1Char('='), 0, 0),
                     size.section(QLatin1Char('='), 1).toLongLong());
    makeWizard(uninstall, install);
    // Set between construction and show(), so these rows cover sizes that are known before the
    // overview appears.
    wizard->setRemovalSizes(bytes);
    wizard->show();
    QStringList texts;
    // Only the texts are kept for the comparison; the tool tips are covered by overviewLines().
    for (const Line &line : linesOf(child<QListWidget>("listWidget")))
        texts << line.text;
    QCOMPARE(texts, expected);
}

void TestApplyChangesWizard::nextRule()
{
    makeWizard(twoRemovals, oneInstallation);
    wizard->show();
    auto *acceptCheck = child<QCheckBox>("acceptCheck");
    QVERIFY(!button(QWizard::NextButton)->isEnabled());
    QVERIFY(!button(QWizard::BackButton)->isEnabled());
    QVERIFY(button(QWizard::CancelButton)->isEnabled());

    // A disabled Next must really hold the user back.
    button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), 0);

    // Ticked, cleared and ticked again: Next has to follow the box in both directions and not stay
    // enabled after the first tick.
    acceptCheck->click();
    QVERIFY(button(QWizard::NextButton)->isEnabled());
    acceptCheck->click();
    QVERIFY(!button(QWizard::NextButton)->isEnabled());
    acceptCheck->click();
    QVERIFY(button(QWizard::NextButton)->isEnabled());

    button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentPage(), child<QWizardPage>("licensePage"));
    // Once the tool has said that no licence waits.
    QTRY_VERIFY(button(QWizard::NextButton)->isEnabled());
    QVERIFY(button(QWizard::BackButton)->isEnabled());
    QVERIFY(child<QCheckBox>("checkBox")->isChecked());
}

void TestApplyChangesWizard::backRebuildsTheList()
{
    makeWizard(twoRemovals, oneInstallation);
    wizard->show();
    auto *list = child<QListWidget>("listWidget");
    const QList<Line> shown = linesOf(list);
    // Makes sure the snapshot holds the two removals and the installation. Without it, two empty
    // lists would compare equal below and the test would prove nothing.
    QCOMPARE(shown.size(), 3);

    child<QCheckBox>("acceptCheck")->click();
    // If coming back added the lines to the old ones, the first return would show six instead of
    // three. The second round shows that a return works again after an earlier one, with the box
    // still ticked from the single click above.
    for (int round = 0; round < 2; ++round) {
        button(QWizard::NextButton)->click();
        QCOMPARE(wizard->currentId(), 1);
        // Pressed without waiting for Next to be enabled, so the way back has to work even while
        // the licence page is not ready yet.
        button(QWizard::BackButton)->click();
        QCOMPARE(wizard->currentId(), 0);
        QCOMPARE(linesOf(list), shown);
        QVERIFY(child<QCheckBox>("acceptCheck")->isChecked());
        QVERIFY(button(QWizard::NextButton)->isEnabled());
    }
}

void TestApplyChangesWizard::keysDoNothing_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("target"); // object name; empty for the wizard itself
    QTest::addColumn<int>("key");

    // Return is the main key and Enter the one on the keypad. Qt gives them different codes, so
    // both are tried. Three keys with three receivers make nine rows.
    const QList<QPair<const char *, int>> keys{
        {"Escape", Qt::Key_Escape}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}};
    for (const auto &key : keys) {
        QTest::addRow("overview, wizard, %s", key.first) << 0 << QString() << key.second;
        QTest::addRow("overview, list, %s", key.first) << 0 << "listWidget" << key.second;
        QTest::addRow("licence, page, %s", key.first) << 1 << "licensePage" << key.second;
    }
}

void TestApplyChangesWizard::keysDoNothing()
{
    QFETCH(int, page);
    QFETCH(QString, target);
    QFETCH(int, key);
    makeWizard(twoRemovals, oneInstallation);
    // QDialog emits finished() for accept and reject alike, so a count of zero rules out both.
    QSignalSpy finished(wizard.get(), &QDialog::finished);
    wizard->show();
    QVERIFY(QTest::qWaitForWindowExposed(wizard.get()));
    // With the box checked, Enter would have somewhere to go: Next is the default button.
    child<QCheckBox>("acceptCheck")->click();
    if (page == 1)
        button(QWizard::NextButton)->click();
    // Confirms the starting page first; otherwise the same comparison after the key would say
    // nothing about the key.
    QCOMPARE(wizard->currentId(), page);

    QWidget *receiver = target.isEmpty() ? wizard.get()
                                         : wizard->findChild<QWidget *>(target);
    QVERIFY(receiver);
    // The event goes straight to the receiver, whichever widget has the focus. If the receiver
    // ignores it, Qt passes it on to the parents, so a key sent to the list can still reach the
    // wizard. There QDialog would by default reject on Escape and click the default button on
    // Return or Enter.
    QTest::keyClick(receiver, Qt::Key(key));
    // Lets queued work run, so that a page change or a close put off to the event loop would show
    // in the checks below.
    QCoreApplication::processEvents();

    QCOMPARE(wizard->currentId(), page);
    QVERIFY(wizard->isVisible());
    QCOMPARE(finished.count(), 0);
}

void TestApplyChangesWizard::cancelRejects_data()
{
    QTest::addColumn<int>("page");
    QTest::newRow("overview") << 0;
    QTest::newRow("licence") << 1;
}

void TestApplyChangesWizard::cancelRejects()
{
    QFETCH(int, page);
    makeWizard(twoRemovals, oneInstallation);
    QSignalSpy finished(wizard.get(), &QDialog::finished);
    wizard->show();
    child<QCheckBox>("acceptCheck")->click();
    if (page == 1)
        button(QWizard::NextButton)->click();
    QCOMPARE(wizard->currentId(), page);

    button(QWizard::CancelButton)->click();
    QCOMPARE(finished.count(), 1);
    // The first index picks the emission, the second its argument, which is the dialog's result
    // code.
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
    QVERIFY(!wizard->isVisible());
    // The box was confirmed before Cancel was pressed, and still nothing may have been written to
    // the output area.
    QCOMPARE(child<QPlainTextEdit>("outputArea")->toPlainText(), QString());
}

void TestApplyChangesWizard::emptyChangeSetIsRefused()
{
    // Has to exist before the wizard. The box runs an event loop of its own inside the calls
    // below, and the answerer's timer is what ends it; without the timer the test would hang
    // there.
    ModalAnswerer answerer;
    makeWizard({}, {});
    QSignalSpy finished(wizard.get(), &QDialog::finished);
    wizard->show();

    // Checked without waiting: the box must have been shown and answered, and the dialog finished,
    // by the time show() returns.
    QCOMPARE(answerer.count(), 1);
    const ModalAnswerer::Box box = answerer.boxes().constFirst();
    QCOMPARE(box.text, QStringLiteral("No changes selected."));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.title, QString());
    QCOMPARE(box.buttonCount, 1);
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
    QCOMPARE(wizard->result(), int(QDialog::Rejected));
    QCOMPARE(child<QListWidget>("listWidget")->count(), 0);
    // The refusal is all the user sees: the wizard never reaches the screen.
    QCoreApplication::processEvents();
    // Either outcome will do: no native window was made, so the handle is null, or one was made
    // but never exposed. The null test comes first because isExposed() needs a window to ask.
    QVERIFY(!wizard->windowHandle() || !wizard->windowHandle()->isExposed());
}

// Supplies main() with the application object and runs the private slots. The include after it
// brings in the meta-object code, which is needed here because the Q_OBJECT class is declared in a
// source file and not in a header.
QTEST_MAIN(TestApplyChangesWizard)
#include "tst_applychangeswizard.moc"
