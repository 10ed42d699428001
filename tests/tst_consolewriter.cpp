// The output area as a terminal shows it: redraws in place, lines and characters whole
// however they were read, and a bounded history.
#include "widgets/consolewriter.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QtTest>

class TestConsoleWriter : public QObject
{
    Q_OBJECT

private slots:
    void rendering_data();
    void rendering();
    void boundedHistory_data();
    void boundedHistory();
    void longLineIsBroken();
    void eachPieceWritesWhatItAdds_data();
    void eachPieceWritesWhatItAdds();
};

void TestConsoleWriter::rendering_data()
{
    // Each piece starts with its kind: 'o' standard output, 'e' standard error, 'm' a message
    // of the program's own.
    QTest::addColumn<QByteArrayList>("pieces");
    QTest::addColumn<QString>("shown");

    QTest::newRow("lines as written, no carriage return")
        << QByteArrayList{"oLoading...\nDone.\n"} << "Loading...\nDone.\n";
    QTest::newRow("redraws replace the line")
        << QByteArrayList{"o[=    ] 10% Downloading\r[===  ] 50% Downloading\r"
                          "[=====] 100% Unzipping\r\nInstalled\n"}
        << "[=====] 100% Unzipping\nInstalled\n";
    QTest::newRow("a redraw in the next piece")
        << QByteArrayList{"o[=    ] 10%\r", "o[===  ] 50%\r", "o[=====] 100%"} << "[=====] 100%";
    QTest::newRow("a shorter redraw replaces the whole line")
        << QByteArrayList{"oLoading local repository...\rDone\n"} << "Done\n";
    QTest::newRow("CR LF ends a line") << QByteArrayList{"oone\r\ntwo\r\n"} << "one\ntwo\n";
    QTest::newRow("CR LF cut between the pieces")
        << QByteArrayList{"oone\r", "o\ntwo\n"} << "one\ntwo\n";
    QTest::newRow("a line written in two pieces")
        << QByteArrayList{"ofirst chunk", "osecond chunk\n"} << "first chunksecond chunk\n";
    QTest::newRow("a character cut between the pieces")
        << QByteArrayList{"ocaf\xc3", "o\xa9 \xe2\x9c", "o\x93\n"} << QString::fromUtf8("café ✓\n");
    QTest::newRow("invalid bytes stay one replacement each")
        << QByteArrayList{"oJos\xe9\n"} << QStringLiteral("Jos\uFFFD\n");
    QTest::newRow("a NUL byte hides the rest of its line")
        << QByteArrayList{QByteArray("oshown\0hidden\nnext\n", 19)} << "shown\nnext\n";
    QTest::newRow("hidden across pieces up to the line end")
        << QByteArrayList{QByteArray("oa\0b", 4), "oc\nd\n"} << "a\nd\n";
    QTest::newRow("channels share the line, as in a terminal")
        << QByteArrayList{"oAccept? (y/N): ", "eWarning: late\n", "onext\n"}
        << "Accept? (y/N): Warning: late\nnext\n";
    QTest::newRow("messages go on a line of their own")
        << QByteArrayList{"mInstalling 'emulator'...", "oAccept? (y/N): ", "mError.", "oafter\n",
                          "mEnd."}
        << "Installing 'emulator'...\nAccept? (y/N): \nError.\nafter\nEnd.";
    QTest::newRow("no empty line before a message")
        << QByteArrayList{"oInstalled\n", "mDone."} << "Installed\nDone.";
    QTest::newRow("a redraw never reaches a message")
        << QByteArrayList{"o50%\r", "mStopped.", "o100%\n"} << "50%\nStopped.\n100%\n";
    QTest::newRow("a redraw of a line written in pieces")
        << QByteArrayList{"oabc", "odef", "o\rxy\n"} << "xy\n";
    QTest::newRow("a redraw right after a piece's line feed")
        << QByteArrayList{"oab", "oc\ndef\rg"} << "abc\ng";
    QTest::newRow("a redraw in the piece after its carriage return")
        << QByteArrayList{"oab\r", "oc\nd"} << "c\nd";
    // Right-to-left override and isolate, in the tool's words and in a package path.
    QTest::newRow("controls that reorder text are written out")
        << QByteArrayList{"oLicense bidi-\xe2\x80\xae" "esnecil:\n", "e\xe2\x81\xa6x\n"}
        << "License bidi-<U+202E>esnecil:\n<U+2066>x\n";
    QTest::newRow("and in the program's own lines")
        << QByteArrayList{"mInstalling 'bidi;\xe2\x80\xae" "txet'..."}
        << "Installing 'bidi;<U+202E>txet'...";
}

void TestConsoleWriter::rendering()
{
    QFETCH(QByteArrayList, pieces);
    QFETCH(QString, shown);
    QPlainTextEdit area;
    ConsoleWriter console(&area);
    for (const QByteArray &piece : qAsConst(pieces)) {
        const QByteArray bytes = piece.mid(1);
        switch (piece.at(0)) {
        case 'o':
            console.appendOutput(ConsoleWriter::StandardOutput, bytes);
            break;
        case 'e':
            console.appendOutput(ConsoleWriter::StandardError, bytes);
            break;
        default:
            console.appendMessage(QString::fromUtf8(bytes));
        }
    }
    QCOMPARE(area.toPlainText(), shown);
    QVERIFY(!console.droppedLines());
}

void TestConsoleWriter::boundedHistory_data()
{
    QTest::addColumn<int>("maximumLines");
    QTest::addColumn<int>("maximumCharacters");
    QTest::addColumn<int>("padding"); // characters added to each line
    QTest::newRow("by lines") << 100 << ConsoleWriter::defaultMaximumCharacters << 0;
    // Fewer, longer lines: 250 of about 300 characters.
    QTest::newRow("by characters") << ConsoleWriter::defaultMaximumLines << 12000 << 300;
}

void TestConsoleWriter::boundedHistory()
{
    QFETCH(int, maximumLines);
    QFETCH(int, maximumCharacters);
    QFETCH(int, padding);
    QPlainTextEdit area;
    ConsoleWriter console(&area, maximumLines, maximumCharacters);
    QByteArray lines;
    for (int i = 1; i <= 250; ++i)
        lines += QByteArray(padding, '.') + "line " + QByteArray::number(i) + '\n';
    // In pieces that cut lines, so that the bound holds for each way of writing.
    for (int at = 0; at < lines.size(); at += 7)
        console.appendOutput(ConsoleWriter::StandardOutput, lines.mid(at, 7));
    console.appendMessage(QStringLiteral("End."));

    // At least the bound, at most a quarter more: it is trimmed in steps.
    const QTextDocument *document = area.document();
    if (padding == 0) {
        QVERIFY(document->blockCount() >= maximumLines);
        QVERIFY(document->blockCount() <= maximumLines + maximumLines / 4);
    } else {
        QVERIFY(document->characterCount() >= maximumCharacters);
        QVERIFY(document->characterCount() <= maximumCharacters + maximumCharacters / 4);
    }
    QVERIFY(console.droppedLines());
    const QStringList shown = area.toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(shown.constLast(), QStringLiteral("End."));
    QCOMPARE(shown.at(shown.size() - 2), QString(padding, QLatin1Char('.')) + "line 250");
    QVERIFY(!shown.contains(QString(padding, QLatin1Char('.')) + "line 1"));
    // Whole lines are dropped, never a part of one.
    QVERIFY(shown.constFirst().startsWith(QString(padding, QLatin1Char('.')) + "line "));
}

void TestConsoleWriter::longLineIsBroken()
{
    QPlainTextEdit area;
    ConsoleWriter console(&area);
    const int length = ConsoleWriter::maximumLineLength * 2 + 10;
    const QByteArray line(length, 'x');
    for (int at = 0; at < length; at += 4096)
        console.appendOutput(ConsoleWriter::StandardOutput, line.mid(at, 4096));
    const QStringList shown = area.toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown.at(0).size(), ConsoleWriter::maximumLineLength);
    QCOMPARE(shown.join(QString()).size(), length);
}

void TestConsoleWriter::eachPieceWritesWhatItAdds_data()
{
    QTest::addColumn<bool>("lineFeeds");
    QTest::newRow("lines of 80 characters") << true;
    QTest::newRow("no line feed at all") << false;
}

// However long the line, a piece writes into the area the characters it adds, not the line
// it continues again, and no line it leaves open grows past the longest shown: what the
// area lays out per byte is the same for either shape of output.
void TestConsoleWriter::eachPieceWritesWhatItAdds()
{
    QFETCH(bool, lineFeeds);
    QPlainTextEdit area;
    ConsoleWriter console(&area);
    qint64 written = 0;
    connect(area.document(), &QTextDocument::contentsChange, this,
            [&written](int, int, int added) { written += added; });
    QByteArray line(79, 'x');
    line += lineFeeds ? '\n' : 'x';
    QByteArray output;
    while (output.size() < 20 * ConsoleWriter::maximumLineLength)
        output += line;
    int longestOpen = 0;
    for (int at = 0; at < output.size(); at += 500) {
        console.appendOutput(ConsoleWriter::StandardOutput, output.mid(at, 500));
        longestOpen = std::max(longestOpen, area.document()->lastBlock().length() - 1);
    }
    const QStringList shown = area.toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(shown.join(QString()), QString::fromLatin1(output).remove(QLatin1Char('\n')));
    // Each line break written once, and each character.
    QCOMPARE(written, qint64(output.size() - output.count('\n') + shown.size() - 1));
    QVERIFY(longestOpen <= ConsoleWriter::maximumLineLength);
}

QTEST_MAIN(TestConsoleWriter)
#include "tst_consolewriter.moc"
