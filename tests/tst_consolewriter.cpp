// The output area as a terminal shows it: redraws in place, lines and characters whole
// however they were read, and a bounded history.
#include "changes/consolewriter.h"

#include <QPlainTextEdit>
#include <QtTest>

class TestConsoleWriter : public QObject
{
    Q_OBJECT

private slots:
    void rendering_data();
    void rendering();
    void boundedHistory();
    void longLineIsBroken();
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

void TestConsoleWriter::boundedHistory()
{
    QPlainTextEdit area;
    ConsoleWriter console(&area, 100);
    QByteArray lines;
    for (int i = 1; i <= 250; ++i)
        lines += "line " + QByteArray::number(i) + '\n';
    // In pieces that cut lines, so that the bound holds for each way of writing.
    for (int at = 0; at < lines.size(); at += 7)
        console.appendOutput(ConsoleWriter::StandardOutput, lines.mid(at, 7));
    console.appendMessage(QStringLiteral("End."));

    // At least the bound, at most a quarter more: it is trimmed in steps.
    QVERIFY(area.document()->blockCount() >= 100);
    QVERIFY(area.document()->blockCount() <= 125);
    QVERIFY(console.droppedLines());
    const QStringList shown = area.toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(shown.constLast(), QStringLiteral("End."));
    QCOMPARE(shown.at(shown.size() - 2), QStringLiteral("line 250"));
    QVERIFY(!shown.contains(QStringLiteral("line 1")));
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

QTEST_MAIN(TestConsoleWriter)
#include "tst_consolewriter.moc"
