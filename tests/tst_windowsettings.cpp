/*
 * Checks what the main window carries over from one run to the next: its place, whether it was
 * maximized, and column widths once the user has set them, but not filters or the channel. A
 * restart is played by closing one window in an inner scope and opening a second one, which reads
 * what the first stored. init() empties the store beforehand, so a test sees only what it wrote
 * itself. The placement rules are also tried directly on rectangles, and the last test puts a FIFO
 * in the place of the settings file.
 */
#include "app/mainwindow.h"
#include "app/windowplacement.h"

#include "catalogueentry.h"
#include "isolatedsettings.h"
#include "windowdriver.h"

#include <QHeaderView>
#include <QScreen>
#include <QWindow>
#include <QSettings>
#include <QtTest>

#include <atomic>
#include <thread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// The second entry's path and name are much longer than those of the "docs" package listed
// elsewhere, so columns fitted to one listing do not fit the other.
const QList<CatalogueEntry> entries{
    {"build-tools;34.0.0", "34.0.0", "Android SDK Build-Tools 34", true},
    {"system-images;android-35;google_apis_playstore;x86_64", "9",
     "Google Play Intel x86_64 Atom System Image", false},
};

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Drags the right edge of the column's header section by dx, as the user would.
void dragColumnEdge(QTreeWidget *tree, int column, int dx)
{
    QHeaderView *header = tree->header();
    QWidget *viewport = header->viewport();
    // The last pixel of the section, where the header takes a press as a grab of the edge rather
    // than as a click on the section.
    const QPoint edge(header->sectionViewportPosition(column) + header->sectionSize(column) - 1,
                      header->height() / 2);
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, edge);
    for (int step = 1; step <= 4; ++step) {
        // The event is built by hand so that it carries the left button as held, which makes the
        // move part of a drag. With dx 60 the four moves lead to 15, 30, 45 and 60 pixels from the
        // edge.
        QMouseEvent move(QEvent::MouseMove, edge + QPoint(dx * step / 4, 0), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport, &move);
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, edge + QPoint(dx, 0));
}

// Lets Qt size the column to its contents and looks whether that changed anything. The old width
// is put back, so a check that fails does not alter the column for the next one.
bool fitsItsContents(QTreeWidget *tree, int column)
{
    const int width = tree->columnWidth(column);
    tree->resizeColumnToContents(column);
    const bool fits = tree->columnWidth(column) == width;
    tree->setColumnWidth(column, width);
    return fits;
}

} // namespace

class TestWindowSettings : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void initial_data();
    void initial();
    void fitted_data();
    void fitted();
    void firstStart();
    void geometryRestored_data();
    void geometryRestored();
    void maximizedRestored();
    void columnWidthsSetByTheUser();
    void columnWidthsLeftToTheListing();
    void nothingElseIsRemembered();
    void tooWideColumnsFitTheWindow();
    void storeThatIsNoFile();
};

void TestWindowSettings::init()
{
    // Qt Test calls init() before each test function and again for each data row, so no row finds
    // the geometry or widths stored by the one before.
    IsolatedSettings::reset();
}

void TestWindowSettings::initial_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("1600x1000") << QRect(0, 0, 1600, 1000) << QRect(320, 200, 960, 600);
    // Three fifths of the screen each way, 1536 x 840, with 512 and 280 left on the sides. The
    // screen's own origin of 1920 is added, or the window would land on the first screen.
    QTest::newRow("a screen right of another")
        << QRect(1920, 0, 2560, 1400) << QRect(1920 + 512, 280, 1536, 840);
    // Three fifths would be 480 x 360, below the form in both directions, so the form's 540 x 375
    // is taken. The top is (600 - 375) / 2, rounded down to 112.
    QTest::newRow("small: at least the form's size")
        << QRect(0, 0, 800, 600) << QRect(130, 112, 540, 375);
    QTest::newRow("smaller than the form: the whole screen")
        << QRect(0, 0, 480, 320) << QRect(0, 0, 480, 320);
}

void TestWindowSettings::initial()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, expected);
    QCOMPARE(WindowPlacement::initial(screen, QSize(540, 375)), expected);
}

void TestWindowSettings::fitted_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QVector<QRect>>("screens");
    QTest::addColumn<QRect>("expected");

    const QRect primary(0, 0, 1920, 1050);
    const QRect right(1920, 0, 1280, 1000);
    QTest::newRow("on the primary screen") << QRect(100, 80, 1000, 700)
                                           << QVector<QRect>{primary, right}
                                           << QRect(100, 80, 1000, 700);
    QTest::newRow("on the second screen") << QRect(2000, 50, 1000, 700)
                                          << QVector<QRect>{primary, right}
                                          << QRect(2000, 50, 1000, 700);
    // Without any overlap the stored place is dropped but the size is kept, and the window is
    // centred: (1920 - 1000) / 2 = 460 and (1050 - 700) / 2 = 175.
    QTest::newRow("the second screen is gone")
        << QRect(2000, 50, 1000, 700) << QVector<QRect>{primary} << QRect(460, 175, 1000, 700);
    QTest::newRow("a smaller screen now")
        << QRect(100, 80, 1500, 900) << QVector<QRect>{QRect(0, 0, 1024, 740)}
        << QRect(0, 0, 1024, 740);
    // With some overlap the window is only pushed back as far as needed: 1920 - 600 = 1320 and
    // 1050 - 400 = 650.
    QTest::newRow("partly off the edge") << QRect(1500, 700, 600, 400)
                                         << QVector<QRect>{primary} << QRect(1320, 650, 600, 400);
    // 120 of its 1000 columns of pixels lie on the primary screen and 880 on the second, so the
    // second is chosen and the left edge moves to 1920.
    QTest::newRow("across two screens, mostly the second")
        << QRect(1800, 100, 1000, 700) << QVector<QRect>{primary, right}
        << QRect(1920, 100, 1000, 700);
    QTest::newRow("a screen left of the primary one, gone")
        << QRect(-1500, 100, 1000, 700) << QVector<QRect>{primary} << QRect(460, 175, 1000, 700);
    // A null rectangle stands for no usable place, both when nothing was stored and when there is
    // no screen to put the window on.
    QTest::newRow("nothing stored") << QRect() << QVector<QRect>{primary} << QRect();
    QTest::newRow("no screen") << QRect(100, 80, 1000, 700) << QVector<QRect>{} << QRect();
}

void TestWindowSettings::fitted()
{
    QFETCH(QRect, stored);
    QFETCH(QVector<QRect>, screens);
    QFETCH(QRect, expected);
    QCOMPARE(WindowPlacement::fitted(stored, screens), expected);
}

void TestWindowSettings::firstStart()
{
    const auto window = WindowDriver::open(QByteArray());
    // The window has its geometry before it is shown. The minimum checked next presumes a screen
    // that can hold the form.
    QCOMPARE(window->geometry(), WindowPlacement::initial(available(), QSize(540, 375)));
    QVERIFY(window->width() >= 540 && window->height() >= 375);
}

void TestWindowSettings::geometryRestored_data()
{
    QTest::addColumn<QRect>("closedAt");
    QTest::addColumn<QRect>("expected");
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("on the screen") << QRect(40, 30, 600, 420) << QRect(40, 30, 600, 420);
    QTest::newRow("larger than the screen now")
        << QRect(40, 30, screen.width() + 700, screen.height() + 300) << screen;
    QRect centred(0, 0, 600, 420);
    centred.moveCenter(screen.center());
    // Starts 400 pixels beyond the right edge and so shares no pixel with the primary screen. The
    // size has to survive while the place does not.
    QTest::newRow("on a screen that is gone")
        << QRect(screen.right() + 400, 30, 600, 420) << centred;
}

void TestWindowSettings::geometryRestored()
{
    QFETCH(QRect, closedAt);
    QFETCH(QRect, expected);
    {
        const auto window = WindowDriver::open(QByteArray());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->setGeometry(closedAt);
        // A window system may apply a new geometry with a delay. Closing before it has arrived
        // would store some other rectangle and spoil the comparison after the restart.
        QTRY_COMPARE(window->geometry(), closedAt);
        QVERIFY(window->close());
    }
    const auto window = WindowDriver::open(QByteArray());
    QCOMPARE(window->geometry(), expected);
    // Shown, the platform puts its frame around it, and the window with its frame stays on
    // the screen: it keeps its size where the frame leaves room for it.
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The frame is known only once the window is on the screen, and windowHandle() is null until
    // the native window exists. With margins of 5, 28, 5 and 5, a screen of 1600 x 1000 would
    // leave room for 1590 x 967.
    const QMargins frame = window->windowHandle()->frameMargins();
    const QSize room
        = available().size() - QSize(frame.left() + frame.right(), frame.top() + frame.bottom());
    QTRY_COMPARE(window->size(), expected.size().boundedTo(room));
    QVERIFY(available().contains(window->frameGeometry()));
}

void TestWindowSettings::maximizedRestored()
{
    {
        const auto window = WindowDriver::open(QByteArray());
        window->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->close());
    }
    {
        const auto window = WindowDriver::open(QByteArray());
        // The state has to be there before the window is shown, since a plain show() then opens it
        // maximized.
        QVERIFY(window->windowState() & Qt::WindowMaximized);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->isMaximized());
        // Leaving the maximized state before closing has to be stored as well, or the third window
        // would still open maximized.
        window->showNormal();
        QVERIFY(window->close());
    }
    const auto window = WindowDriver::open(QByteArray());
    QVERIFY(!(window->windowState() & Qt::WindowMaximized));
}

void TestWindowSettings::columnWidthsSetByTheUser()
{
    int widths[2] = {};
    {
        const auto window = WindowDriver::open(QByteArray());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->finishScan(listingOf(entries));
        QTreeWidget *tree = WindowDriver::tree(*window);
        const int fitted = tree->columnWidth(0);
        dragColumnEdge(tree, 0, 60);
        QCOMPARE(tree->columnWidth(0), fitted + 60);
        widths[0] = tree->columnWidth(0);
        // Column 1 was never dragged, but its width is noted too: once the user has sized one
        // column, both have to come back after the restart.
        widths[1] = tree->columnWidth(1);
        // A new listing keeps the width the user chose.
        window->finishScan(listingOf(entries));
        QCOMPARE(tree->columnWidth(0), widths[0]);
        QVERIFY(window->close());
    }
    const auto window = WindowDriver::open(QByteArray());
    QTreeWidget *tree = WindowDriver::tree(*window);
    // Checked before any listing arrives, so these widths can only come from the store. The checks
    // after finishScan() then show that a listing does not fit the columns anew.
    QCOMPARE(tree->columnWidth(0), widths[0]);
    QCOMPARE(tree->columnWidth(1), widths[1]);
    window->finishScan(listingOf(entries));
    QCOMPARE(tree->columnWidth(0), widths[0]);
    QCOMPARE(tree->columnWidth(1), widths[1]);
}

// Until the user sizes a column, each listing fits the columns to their contents, also
// after a restart and after the window was resized.
void TestWindowSettings::columnWidthsLeftToTheListing()
{
    {
        const auto window = WindowDriver::open(QByteArray());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->finishScan(listingOf(entries));
        window->resize(window->width() + 200, window->height());
        QTRY_COMPARE(window->width(), window->geometry().width());
        QVERIFY(window->close());
    }
    const auto window = WindowDriver::open(QByteArray());
    QTreeWidget *tree = WindowDriver::tree(*window);
    // A much shorter listing than the one before the restart: widths remembered from that one
    // would be too wide here. The long entries follow, so the columns have to be able to shrink as
    // well as grow.
    window->finishScan(listingOf({{"docs", "1", "Documentation", false}}));
    QVERIFY(fitsItsContents(tree, 0));
    QVERIFY(fitsItsContents(tree, 1));
    window->finishScan(listingOf(entries));
    QVERIFY(fitsItsContents(tree, 0));
    QVERIFY(fitsItsContents(tree, 1));
}

// Changes two filters and the channel, then expects the second window to start with Stable
// checked, both filters off and no SDK folder taken over.
void TestWindowSettings::nothingElseIsRemembered()
{
    {
        const auto window = WindowDriver::open(QByteArray());
        WindowDriver::action(*window, "actionInclude_obsolete_packages")->setChecked(true);
        WindowDriver::action(*window, "actionInstalled_only")->setChecked(true);
        window->selectChannel(2);
        QVERIFY(window->close());
    }
    const auto window = WindowDriver::open(QByteArray());
    QVERIFY(WindowDriver::action(*window, "actionStable")->isChecked());
    QVERIFY(!WindowDriver::action(*window, "actionDev")->isChecked());
    QVERIFY(!WindowDriver::action(*window, "actionInclude_obsolete_packages")->isChecked());
    QVERIFY(!WindowDriver::action(*window, "actionInstalled_only")->isChecked());
    QCOMPARE(WindowDriver::status(*window), QStringLiteral("No Android SDK selected."));
}

// Widths written by hand, or on a far larger screen, are no wider than the window.
void TestWindowSettings::tooWideColumnsFitTheWindow()
{
    {
        // The format, scope and names have to match those of the store the window reads. The inner
        // scope matters too: the destructor writes the value to disk before the window is opened.
        QSettings store(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("tamberly"),
                        QStringLiteral("tamberly"));
        store.setValue(QStringLiteral("MainWindow/columnWidths"), QVariantList{100000, 120});
    }
    const auto window = WindowDriver::open(QByteArray());
    QTreeWidget *tree = WindowDriver::tree(*window);
    QVERIFY(tree->columnWidth(0) > 0);
    QVERIFY2(tree->columnWidth(0) <= window->width(),
             qPrintable(QString::number(tree->columnWidth(0))));
    // Only the width that is too large is cut. The other one is kept as it was written.
    QCOMPARE(tree->columnWidth(1), 120);
}

// A FIFO where the INI file belongs would hold the start until something wrote to it: it is
// never opened, and never replaced by a file either.
void TestWindowSettings::storeThatIsNoFile()
{
#ifndef Q_OS_UNIX
    QSKIP("Needs a FIFO");
#else
    QString file;
    {
        const QSettings store(QSettings::IniFormat, QSettings::UserScope,
                              QStringLiteral("tamberly"), QStringLiteral("tamberly"));
        // The name comes from QSettings itself, so the FIFO lands exactly where the window will
        // look. This object writes nothing and is gone before the FIFO is made.
        file = store.fileName();
    }
    // mkfifo does not create missing folders, and after the reset in init() the settings folder
    // may not exist.
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QVERIFY(mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
    // Tells whether anything opened the FIFO to read it, and lets it go on if so.
    std::atomic<bool> done{false};
    std::atomic<bool> opened{false};
    // The thread uses done, opened and file by reference, so it has to be joined before they go
    // out of scope. The two flags are atomic because both threads touch them.
    std::thread watcher([&] {
        while (!done) {
            // Opening a FIFO for writing without blocking fails as long as nobody has it open for
            // reading, so success means that a reader came. Closing it again gives that reader an
            // end of file instead of an endless wait.
            const int fifo = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_NONBLOCK);
            if (fifo >= 0) {
                opened = true;
                ::close(fifo);
            }
            // A reader in a blocking open waits for a writer, so it is still there when the next
            // try comes 5 ms later.
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    {
        const auto window = WindowDriver::open(QByteArray());
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->close());
    }
    // Has to be set before join(), since the watcher's loop ends on nothing else. After the join,
    // opened can no longer change.
    done = true;
    watcher.join();
    QVERIFY(!opened);
    // The word struct is needed because a function has the same name. The mode then tells whether
    // the path is still a FIFO or was replaced when the window closed and saved.
    struct stat status = {};
    QVERIFY(::stat(QFile::encodeName(file).constData(), &status) == 0);
    QVERIFY(S_ISFIFO(status.st_mode));
#endif
}

QTEST_MAIN(TestWindowSettings)
#include "tst_windowsettings.moc"
