// The package list format that `sdkmanager --package_file=` reads: what is written, what is
// read, every oddity accepted with its warning and every error.
#include "tool/packagelistreading.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Ends the five warnings below. They are joined during static initialisation, which runs in order
// of definition within one source file, so this string has to stay above them. The leading blank
// separates the two sentences.
const QString tail = QStringLiteral(" tamberly reads the list all the same, but sdkmanager "
                                    "--package_file would fail on this file.");
const QString bom = QStringLiteral("The file starts with a byte order mark.") + tail;
const QString crLf = QStringLiteral("Its lines end in CR LF.") + tail;
const QString blank = QStringLiteral("It has blank lines.") + tail;
const QString comment = QStringLiteral("It has lines starting with '#'.") + tail;
const QString around = QStringLiteral("It has blanks around a path.") + tail;

} // namespace

class TestPackageList : public QObject
{
    Q_OBJECT

private slots:
    void write_data();
    void write();
    void read_data();
    void read();
    void roundTrip();
    void readFile_data();
    void readFile();
};

// The last path gets a line feed like the others, and an empty list gives zero bytes rather than a
// lone line feed.
void TestPackageList::write_data()
{
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QByteArray>("bytes");

    QTest::newRow("nothing") << QStringList() << QByteArray();
    QTest::newRow("one") << QStringList{"platform-tools"} << QByteArray("platform-tools\n");
    QTest::newRow("in the order given, not sorted")
        << QStringList{"platforms;android-35", "build-tools;35.0.0", "emulator"}
        << QByteArray("platforms;android-35\nbuild-tools;35.0.0\nemulator\n");
    QTest::newRow("UTF-8 without a mark")
        << QStringList{QStringLiteral("extras;caf\u00e9")} << QByteArray("extras;caf\xc3\xa9\n");
}

void TestPackageList::write()
{
    QFETCH(QStringList, paths);
    QFETCH(QByteArray, bytes);
    QCOMPARE(writePackageList(paths), bytes);
}

// Rows with an error expect both lists empty, so nothing read before the fault is handed out. Rows
// with warnings still expect their paths.
void TestPackageList::read_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<QString>("error");

    const QStringList none;
    const QStringList two{"platform-tools", "platforms;android-35"};
    QTest::newRow("as written") << QByteArray("platform-tools\nplatforms;android-35\n") << two
                                << none << QString();
    QTest::newRow("no line feed at the end")
        << QByteArray("platform-tools\nplatforms;android-35") << two << none << QString();
    QTest::newRow("empty") << QByteArray() << none << none << QString();
    QTest::newRow("a path is kept as written, without a version")
        << QByteArray("ndk;27.0.12077973\ncmdline-tools;latest\nemulator\n")
        << QStringList{"ndk;27.0.12077973", "cmdline-tools;latest", "emulator"} << none
        << QString();
    QTest::newRow("the same path twice is kept twice")
        << QByteArray("emulator\nemulator\n") << QStringList{"emulator", "emulator"} << none
        << QString();

    QTest::newRow("a byte order mark")
        << QByteArray("\xef\xbb\xbfplatform-tools\n") << QStringList{"platform-tools"}
        << QStringList{bom} << QString();
    // One mark is dropped, not a run of them: ef bb bf twice, then x, gives the path U+FEFF x and
    // a single warning.
    QTest::newRow("a second mark is part of the path")
        << QByteArray("\xef\xbb\xbf\xef\xbb\xbfx\n") << QStringList{QStringLiteral("\ufeffx")}
        << QStringList{bom} << QString();
    QTest::newRow("CR LF") << QByteArray("platform-tools\r\nplatforms;android-35\r\n") << two
                           << QStringList{crLf} << QString();
    // The final CR has no line feed after it, yet it is taken off the path and reported like a
    // full CR LF.
    QTest::newRow("CR LF on the last line only")
        << QByteArray("platform-tools\nplatforms;android-35\r") << two << QStringList{crLf}
        << QString();
    // Three lines are blank here, one of them made of two spaces and a tab. They give one warning,
    // and the line of blanks does not also count as blanks around a path.
    QTest::newRow("blank lines, named once")
        << QByteArray("\nplatform-tools\n\n  \t\nplatforms;android-35\n") << two
        << QStringList{blank} << QString();
    // The indented '#' line is a comment too, and its indentation does not add the warning about
    // blanks around a path.
    QTest::newRow("comments") << QByteArray("# the team's SDK\nplatform-tools\n  # indented\n"
                                            "platforms;android-35\n")
                              << two << QStringList{comment} << QString();
    QTest::newRow("blanks around a path")
        << QByteArray("  platform-tools\nplatforms;android-35\t\n") << two << QStringList{around}
        << QString();
    QTest::newRow("blanks inside a path are kept")
        << QByteArray("platforms; android-35\n") << QStringList{"platforms; android-35"} << none
        << QString();
    // The comment line comes before the blank line in the text, but the blank-line warning is
    // expected first: the order is that of the kinds, not of their appearance.
    QTest::newRow("all of them, in a fixed order")
        << QByteArray("\xef\xbb\xbf# list\r\n\r\n platform-tools \r\nplatforms;android-35\r\n")
        << two << QStringList{bom, crLf, blank, comment, around} << QString();

    const QString tooLarge
        = QStringLiteral("The file is larger than 1 MiB; a package list is a few kilobytes.");
    const QString nul = QStringLiteral("The file holds a NUL byte: it is no package list.");
    const QString notUtf8 = QStringLiteral("The file is not UTF-8 text.");
    // The limit is inclusive: 1048575 letters and one line feed make exactly 1048576 bytes. The
    // next row has one byte more and fails.
    QTest::newRow("1 MiB is allowed")
        << QByteArray(1024 * 1024 - 1, 'a') + '\n'
        << QStringList{QString(1024 * 1024 - 1, 'a')} << none << QString();
    QTest::newRow("more than 1 MiB") << QByteArray(1024 * 1024, 'a') + '\n'
                                     << none << none << tooLarge;
    // The length is given because the constructor would otherwise stop at the NUL: 14 letters, a
    // line feed, the NUL and a line feed make 17.
    QTest::newRow("a NUL byte") << QByteArray("platform-tools\n\0\n", 17) << none << none << nul;
    QTest::newRow("a lone continuation byte")
        << QByteArray("platform-tools\n\x80\n") << none << none << notUtf8;
    // e9 opens a three-byte sequence in UTF-8, and the line feed after it is no continuation byte.
    QTest::newRow("Latin-1") << QByteArray("extras;caf\xe9\n") << none << none << notUtf8;
    // c0 af would spell '/' in two bytes, though it fits in one.
    QTest::newRow("an overlong form") << QByteArray("\xc0\xaf\n") << none << none << notUtf8;
    // ed a0 80 would decode to U+D800, half of a surrogate pair.
    QTest::newRow("a surrogate") << QByteArray("\xed\xa0\x80\n") << none << none << notUtf8;
    // e2 82 are two bytes of a three-byte sequence, so the text ends inside a character.
    QTest::newRow("cut short at the end")
        << QByteArray("emulator\n\xe2\x82") << none << none << notUtf8;
    // These bytes are invalid UTF-8 and hold NUL bytes as well. The NUL message is expected, so
    // that check has to come before the decoding error.
    QTest::newRow("UTF-16") << QByteArray("\xff\xfep\0\n\0", 6) << none << none << nul;
}

void TestPackageList::read()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, paths);
    QFETCH(QStringList, warnings);
    QFETCH(QString, error);

    const PackageListReading reading = readPackageList(bytes);
    // The error is compared first, so a reading that fails unexpectedly shows its message instead
    // of a missing path.
    QCOMPARE(reading.error, error);
    QCOMPARE(reading.paths, paths);
    QCOMPARE(reading.warnings, warnings);
}

// What writePackageList produces must also read back without a warning, so a change to the written
// form that the reader merely tolerates fails here.
void TestPackageList::roundTrip()
{
    const QStringList paths{"platforms;android-35", "system-images;android-35;google_apis;x86_64",
                            "ndk;27.0.12077973", "cmake;3.22.1"};
    const PackageListReading reading = readPackageList(writePackageList(paths));
    QCOMPARE(reading.paths, paths);
    QVERIFY(reading.warnings.isEmpty());
    QVERIFY(reading.error.isEmpty());
}

void TestPackageList::readFile_data()
{
    QTest::addColumn<QString>("name"); // in a scratch folder
    QTest::addColumn<QByteArray>("content"); // null: no file of that name
    QTest::addColumn<QStringList>("paths");
    QTest::addColumn<QString>("error");

    QTest::newRow("a list") << "list.txt" << QByteArray("emulator\nplatform-tools\n")
                            << QStringList{"emulator", "platform-tools"} << QString();
    // "." resolves to the scratch folder itself. The null content keeps the test from trying to
    // write to it.
    QTest::newRow("a folder") << "." << QByteArray() << QStringList() << "It is not a file.";
    QTest::newRow("nothing there")
        << "gone.txt" << QByteArray() << QStringList() << "It is not a file.";
    QTest::newRow("one byte too large")
        << "large.txt" << QByteArray(1024 * 1024 + 1, 'a') << QStringList()
        << "The file is larger than 1 MiB; a package list is a few kilobytes.";
}

void TestPackageList::readFile()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, paths);
    QFETCH(QString, error);
    // The folder and what was written in it are removed when this object goes out of scope, also
    // when a check returns early.
    QTemporaryDir scratch;
    const QString fileName = scratch.filePath(name);
    // The test is for null, not for empty: a row that wants an empty file can pass QByteArray("").
    if (!content.isNull()) {
        // The inner scope closes the file, which flushes its buffer, before readPackageListFile
        // opens it by name.
        QFile file(fileName);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(content), content.size());
    }
    const PackageListReading reading = readPackageListFile(fileName);
    QCOMPARE(reading.paths, paths);
    QCOMPARE(reading.error, error);
}

QTEST_GUILESS_MAIN(TestPackageList)
#include "tst_packagelist.moc"
