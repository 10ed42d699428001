// What is read from the tool's own words: why it failed, how far it is, what it asks and
// whether it skipped what it was asked to do; over the real tool's recorded texts.
#include "tool/failurereason.h"
#include "tool/operationoutcome.h"
#include "tool/outputtail.h"
#include "tool/progressline.h"
#include "tool/promptscanner.h"

#include "fakesdk.h"

#include <QtTest>

#include <algorithm>

// Runs five classes that read a command-line tool's output over tables of texts: FailureReason,
// ProgressLine, PromptScanner, OperationOutcome and OutputTail. A slot ending in _data() fills a
// table, and Qt Test then calls the slot of the same name once per row, where QFETCH takes the
// columns out by name. Some texts are written in the rows, others are recorded files that
// readTestData() loads. The readers that keep state between pieces are also fed cut-up input,
// since a pipe may break the output anywhere. The metatype declarations let the two enums travel
// through a table's columns.
Q_DECLARE_METATYPE(FailureReason::Cause)
Q_DECLARE_METATYPE(OperationOutcome::Kind)

class TestToolOutput : public QObject
{
    Q_OBJECT

private slots:
    void failureReason_data();
    void failureReason();
    void progressLine_data();
    void progressLine();
    // Has no table of its own: one recording is replayed from start to end, so the order of the
    // results counts as well.
    void progressOfARecordedInstallation();
    void prompts_data();
    void prompts();
    void questionsAboutLicences_data();
    void questionsAboutLicences();
    void operationOutcome_data();
    void operationOutcome();
    void outputTail_data();
    void outputTail();
};

// The values in a row must follow the order and types of the columns. Qt Test turns a plain string
// literal into a QString, which is why the literals below need no wrapping.
void TestToolOutput::failureReason_data()
{
    QTest::addColumn<QString>("file"); // under tests/data/tool-errors; .stdout goes to stdout
    QTest::addColumn<FailureReason::Cause>("cause");
    // Left empty where no sentence may come back at all; otherwise it is a distinctive part, so
    // the rest of the wording can change without touching the row.
    QTest::addColumn<QString>("says"); // a part of the sentence for the user

    QTest::newRow("no Java") << "java-missing.stderr" << FailureReason::JavaMissing
                             << "No Java was found: install Java 17 or newer, or set JAVA_HOME";
    QTest::newRow("JAVA_HOME names no Java")
        << "java-home-invalid.stderr" << FailureReason::JavaHomeInvalid
        << "JAVA_HOME names a folder without Java (/usr/lib/jvm/java-11-openjdk-amd64)";
    QTest::newRow("old tools on Java 9 or newer")
        << "java-too-new-for-old-tools.stderr" << FailureReason::JavaTooNewForOldTools
        << "install the Android SDK Command-line Tools (cmdline-tools/latest)";
    QTest::newRow("command-line tools on an older Java")
        << "java-too-old-for-cmdline-tools.stderr" << FailureReason::JavaTooOld
        << "need Java 17 or newer, but Java 11 runs them";
    QTest::newRow("no network") << "no-network.stderr" << FailureReason::NoNetwork
                                << "The package repository could not be reached";
    QTest::newRow("proxy refuses") << "proxy-refused.stderr" << FailureReason::ProxyRefused
                                   << "A proxy refused the connection";
    // A message outside the known causes must come back as Unknown with no sentence, not as the
    // nearest guess.
    QTest::newRow("an unknown failure")
        << "package-not-found-2026.stderr" << FailureReason::Unknown << "";
    QTest::newRow("said on standard output")
        << "licence-not-accepted.stdout" << FailureReason::Unknown << "";
}

// Diagnoses each text twice: alone on its recorded channel, then wrapped in other output on the
// opposite one. The cause has to be the same both times.
void TestToolOutput::failureReason()
{
    QFETCH(QString, file);
    QFETCH(FailureReason::Cause, cause);
    QFETCH(QString, says);
    const QByteArray text = readTestData(QStringLiteral("tool-errors/") + file);
    // The file's ending alone picks the channel, so a new recording from standard output must be
    // named .stdout; other names count as standard error.
    const bool onOutput = file.endsWith(QLatin1String(".stdout"));

    const FailureReason reason = onOutput ? FailureReason::diagnose(text, QByteArray())
                                          : FailureReason::diagnose(QByteArray(), text);
    QCOMPARE(reason.cause(), cause);
    QCOMPARE(reason.isKnown(), cause != FailureReason::Unknown);
    // An empty string is contained in every string, so contains() would pass here whatever the
    // text; the empty case needs a check of its own.
    if (says.isEmpty())
        QVERIFY(reason.text().isEmpty());
    else
        QVERIFY2(reason.text().contains(says), qPrintable(reason.text()));

    // Either channel tells, standard error first; amid other output the cause still shows.
    const QByteArray amid = "Loading package information...\n" + text + "done\n";
    const FailureReason swapped = onOutput ? FailureReason::diagnose(QByteArray(), amid)
                                           : FailureReason::diagnose(amid, QByteArray());
    QCOMPARE(swapped.cause(), cause);
}

void TestToolOutput::progressLine_data()
{
    QTest::addColumn<QString>("text");
    // Zero is a real percentage, so "nothing parsed" needs a value outside 0 to 100.
    QTest::addColumn<int>("percent"); // -1: no progress
    QTest::addColumn<QString>("step");

    // The blanks after the step are padding that wipes the rest of a longer earlier line; they
    // must not end up in the step.
    QTest::newRow("bar, padded")
        << "[=========                              ] 25% Loading local repository...       "
        << 25 << "Loading local repository...";
    QTest::newRow("empty bar") << "[                                       ] 0% Downloading a.zip"
                               << 0 << "Downloading a.zip";
    QTest::newRow("full bar") << "[=======================================] 100% Unzipping..."
                              << 100 << "Unzipping...";
    QTest::newRow("no bar") << "45% Fetch remote repository..." << 45 << "Fetch remote repository...";
    // A missing step does not spoil the line: it is still valid, at 7, with an empty step.
    QTest::newRow("no step") << "[====    ] 7%" << 7 << "";
    QTest::newRow("not progress") << "Installed Android Emulator (emulator, version 26.0.0)" << -1
                                  << "";
    // The percentage counts only at the start of the line or right after the bar, so ordinary
    // sentences that mention one do not move the progress.
    QTest::newRow("a percentage inside a sentence") << "Done with 50% of it" << -1 << "";
    // Out of range means no progress at all; the value is not cut down to 100.
    QTest::newRow("over a hundred") << "250% Downloading" << -1 << "";
    QTest::newRow("empty") << "" << -1 << "";
}

// A line that is no progress must also report -1 and an empty step, so the same three comparisons
// serve valid and invalid rows.
void TestToolOutput::progressLine()
{
    QFETCH(QString, text);
    QFETCH(int, percent);
    QFETCH(QString, step);
    const ProgressLine line = ProgressLine::parse(text);
    QCOMPARE(line.isValid(), percent >= 0);
    QCOMPARE(line.percent(), percent);
    QCOMPARE(line.step(), step);
}

void TestToolOutput::progressOfARecordedInstallation()
{
    // Every state the tool drew, in order, between its carriage returns.
    const QString text =
        QString::fromUtf8(readTestData(QStringLiteral("tool-errors/install-progress.stdout")));
    QList<int> percents;
    // Splitting at either character turns a CR LF pair into an extra empty state, which parse()
    // rejects like the "empty" row above.
    for (const QString &state : text.split(QRegularExpression(QStringLiteral("[\r\n]")))) {
        const ProgressLine line = ProgressLine::parse(state);
        if (line.isValid())
            percents << line.percent();
    }
    // Repeats are kept (25 twice) and the value may fall (100, then 1), so a reader of these lines
    // can't assume that progress only grows. The extra parentheses keep the macro from taking the
    // commas in the braces for its own arguments.
    QCOMPARE(percents, (QList<int>{0, 25, 25, 26, 45, 100, 1, 27, 63, 92, 97, 100}));
}

void TestToolOutput::prompts_data()
{
    QTest::addColumn<QStringList>("pieces"); // the output as it was read
    // Runs parallel to the texts: entry n of both lists belongs to question n, and a question
    // without a recognised licence still takes an empty entry in each.
    QTest::addColumn<QStringList>("licences"); // one per question, in order
    QTest::addColumn<QStringList>("texts");

    // The licence's text is what stands between the two dashed rules, without the rules
    // themselves. The question ends in a blank and no line end, so a scanner that waited for a
    // full line would never report it.
    const QString licence = QStringLiteral(
        "License android-sdk-license:\n---------------------------------------\n"
        "Terms of the licence.\nSecond line.\n---------------------------------------\n"
        "Accept? (y/N): ");
    QTest::newRow("one question") << QStringList{licence} << QStringList{"android-sdk-license"}
                                  << QStringList{"Terms of the licence.\nSecond line."};
    // The last six characters are "y/N): ", so the first piece stops at "Accept? (" and must not
    // yield a question yet.
    QTest::newRow("the question cut in two")
        << QStringList{licence.left(licence.size() - 6), licence.right(6)}
        << QStringList{"android-sdk-license"} << QStringList{"Terms of the licence.\nSecond line."};
    // Splitting at an empty separator gives each character, plus an empty string at both ends;
    // those two are skipped.
    QTest::newRow("cut at every character") << licence.split(QString(), Qt::SkipEmptyParts)
                                            << QStringList{"android-sdk-license"}
                                            << QStringList{"Terms of the licence.\nSecond line."};
    QTest::newRow("two questions, answered in between")
        << QStringList{licence, "\n" + QString(licence).replace("android-sdk-license", "intel")}
        << QStringList{"android-sdk-license", "intel"}
        << QStringList{"Terms of the licence.\nSecond line.", "Terms of the licence.\nSecond line."};
    // Both questions come from a single feed(), which is why it returns a list and not one prompt.
    QTest::newRow("two questions in one piece")
        << QStringList{licence + "\n" + licence}
        << QStringList{"android-sdk-license", "android-sdk-license"}
        << QStringList{"Terms of the licence.\nSecond line.", "Terms of the licence.\nSecond line."};
    // The terminal echoed the user's "y"; through a pipe the question ends the output.
    const QString recorded =
        QString::fromUtf8(readTestData(QStringLiteral("install-license-prompt.txt")))
            .replace(QStringLiteral("(y/N): y\n"), QStringLiteral("(y/N): "));
    QTest::newRow("recording") << QStringList{recorded} << QStringList{"android-sdk-license"}
                               << QStringList{"<the licence text, many lines>"};
    // The carriage return ends no line: the progress text and what is drawn over it sit before the
    // same line feed, yet only the later text may be read as the heading.
    const QString overProgress =
        "[====       ] 10% Computing updates...              \r"
        + QString::fromUtf8(readTestData(QStringLiteral("install-license-prompt-progress.txt")));
    QTest::newRow("heading drawn over a progress line")
        << QStringList{overProgress} << QStringList{"android-sdk-license"}
        << QStringList{"<the licence text, many lines>"};
    // The review of `--licenses` numbers each licence and asks first whether to review.
    const QString review = QStringLiteral(
        "2 of 2 SDK package licenses not accepted.\n"
        "Review licenses that have not been accepted (y/N)? ");
    // The "1/2: " stands on the heading's own line and must not become part of the licence's id.
    const QString numbered = QStringLiteral("\n1/2: ") + licence + QStringLiteral("\n\n2/2: ")
        + QString(licence).replace("android-sdk-license", "intel-android-extra-license");
    const QString terms = QStringLiteral("Terms of the licence.\nSecond line.");
    // The opening question belongs to no licence, so three questions come out of two licences and
    // the first has empty entries.
    QTest::newRow("review of the licences")
        << QStringList{review, numbered}
        << QStringList{"", "android-sdk-license", "intel-android-extra-license"}
        << QStringList{"", terms, terms};
    // The heading here says "Licence" where the tool's says "License". The number before it does
    // not make it a heading: the question is reported, but without id or text.
    QTest::newRow("a number before another heading")
        << QStringList{"1/2: Licence android-sdk-license:\n-------\nText\n-------\nAccept? (y/N): "}
        << QStringList{""} << QStringList{""};
    QTest::newRow("a question without a licence")
        << QStringList{"Review licenses that have not been accepted (y/N)? "} << QStringList{""}
        << QStringList{""};
    // The word "Accept" alone asks nothing; without "(y/N)" the output holds no question.
    QTest::newRow("no question") << QStringList{"Accept the defaults.\nDone.\n"} << QStringList{}
                                 << QStringList{};
    // The heading is cut after "License android-sdk-" and its CR and LF arrive in separate pieces.
    // No question follows, so nothing may be reported.
    QTest::newRow("a line feed in CR LF") << QStringList{licence.left(20) + "\r", "\n"} << QStringList{}
                                          << QStringList{};
    // Only the end of a very long line is kept; what follows it reads as ever.
    QStringList flood;
    // Makes 40 pieces of 20000 characters, 800000 in all without a single line end.
    for (int i = 0; i < 40; ++i)
        flood << QString(20000, QLatin1Char('#'));
    // The tool reads the answer to the first, which is not echoed, and asks the next at once.
    QTest::newRow("two questions on one line, the second after the answer")
        << QStringList{licence, "Accept this one too? (y/N): "}
        << QStringList{"android-sdk-license", ""}
        << QStringList{"Terms of the licence.\nSecond line.", ""};
    // A question ends at its own "(y/N): ", not at the end of the line, so one line can hold two.
    QTest::newRow("two questions on one line in one piece")
        << QStringList{"Accept? (y/N): Accept this one too? (y/N): "} << QStringList{"", ""}
        << QStringList{"", ""};
    // The first question is complete long before the second. It must be reported once, at that
    // moment, and not again as part of the longer line.
    QTest::newRow("two questions on one line, cut at every character")
        << QString("Accept? (y/N): Accept this one too? (y/N): ").split(QString(), Qt::SkipEmptyParts)
        << QStringList{"", ""} << QStringList{"", ""};
    // A licence is its whole id: two that share their first part are two.
    QTest::newRow("ids that share their first part")
        << QStringList{QString(licence).replace("android-sdk-license", "vendor:b") + "\n"
                       + QString(licence).replace("android-sdk-license", "vendor:c")}
        << QStringList{"vendor:b", "vendor:c"} << QStringList{terms, terms};
    // An id with a blank in it is passed on whole, not cut at the first word.
    QTest::newRow("a heading that is no plain id, as printed")
        << QStringList{QString(licence).replace("android-sdk-license", "odd licence")}
        << QStringList{"odd licence"} << QStringList{terms};
    QTest::newRow("a question after a line without line ends")
        << flood + QStringList{"\n" + licence} << QStringList{"android-sdk-license"}
        << QStringList{"Terms of the licence.\nSecond line."};
}

void TestToolOutput::prompts()
{
    QFETCH(QStringList, pieces);
    QFETCH(QStringList, licences);
    QFETCH(QStringList, texts);
    // One scanner takes all the pieces of a row, because a heading, its text and the question may
    // each arrive in a different feed().
    PromptScanner scanner;
    QStringList seenLicences;
    QStringList seenTexts;
    for (const QString &piece : qAsConst(pieces)) {
        const auto asked = scanner.feed(piece);
        for (const PromptScanner::Prompt &prompt : asked) {
            QVERIFY(PromptScanner::isQuestion(prompt.question));
            seenLicences << prompt.licence;
            seenTexts << prompt.licenceText;
        }
    }
    // Comparing whole lists also catches a question reported twice or in the wrong order.
    QCOMPARE(seenLicences, licences);
    QCOMPARE(seenTexts, texts);
}

void TestToolOutput::questionsAboutLicences_data()
{
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("licence"); // shown right before the question
    QTest::addColumn<bool>("aboutLicence");

    // The wording of the question decides. This row and the next differ only in the heading, and
    // both are about a licence.
    QTest::newRow("accept") << "Accept? (y/N): " << "" << true;
    QTest::newRow("accept, after a heading") << "Accept? (y/N): " << "android-sdk-license" << true;
    QTest::newRow("another that asks to accept") << "Accept this one too? (y/N): " << "" << true;
    QTest::newRow("the review") << "Review licenses that have not been accepted (y/N)? " << ""
                                << true;
    QTest::newRow("a question of another kind") << "Delete them and continue? (y/N): " << ""
                                                << false;
    // A heading just before is not enough: saying yes to this question accepts no licence.
    QTest::newRow("a question after a heading") << "Continue anyway? (y/N): "
                                                << "android-sdk-license" << false;
    // "Accept" has to open the question; further inside it may concern something else.
    QTest::newRow("accept inside the question") << "Do you accept the risk? (y/N): " << ""
                                                << false;
}

// Builds the prompt by hand, without a scanner, so only the decision itself is tested.
void TestToolOutput::questionsAboutLicences()
{
    QFETCH(QString, question);
    QFETCH(QString, licence);
    QFETCH(bool, aboutLicence);
    PromptScanner::Prompt prompt;
    prompt.question = question;
    prompt.licence = licence;
    QCOMPARE(prompt.isAboutLicence(), aboutLicence);
}

void TestToolOutput::operationOutcome_data()
{
    QTest::addColumn<OperationOutcome::Kind>("kind");
    // Literals for the two channels are wrapped in QByteArray in the rows, since a bare one would
    // arrive as a QString and not fit the column.
    QTest::addColumn<QByteArray>("standardOutput");
    QTest::addColumn<QByteArray>("standardError");
    QTest::addColumn<QString>("failure"); // the tool's words; empty for success

    const QByteArray declined = readTestData(QStringLiteral("tool-errors/licence-not-accepted.stdout"));
    const QByteArray notFound = readTestData(QStringLiteral("tool-errors/package-not-found-2026.stderr"));
    QTest::newRow("licence declined")
        << OperationOutcome::Installation << declined << QByteArray()
        << "Skipping following packages as the license is not accepted:\n"
           "NDK (Side by side) 27.3.13750724\nndk;27.3.13750724";
    QTest::newRow("not found by the 2026 tools")
        << OperationOutcome::Installation << QByteArray() << notFound
        << "Failed to find package 'tools'";
    // The words run from the sentence to the first empty line, so "done" is left out, and the
    // indent before "ndk;26" is removed.
    QTest::newRow("the longer text of skipped packages")
        << OperationOutcome::Installation
        << QByteArray("The following packages can not be installed since their licenses or "
                      "those of the packages they depend on were not accepted:\n  ndk;26\n\ndone\n")
        << QByteArray()
        << "The following packages can not be installed since their licenses or those of the "
           "packages they depend on were not accepted:\nndk;26";
    // A warning on standard error is no failure by itself.
    QTest::newRow("installed") << OperationOutcome::Installation
                               << QByteArray("Installed Android Emulator (emulator, version 26.0.0)\n")
                               << QByteArray("Warning: File /root/.android/repositories.cfg could "
                                             "not be loaded.\n")
                               << "";
    // What was asked for holds: the package is not there.
    QTest::newRow("removal of a package that is not installed")
        << OperationOutcome::Removal << QByteArray()
        << QByteArray("Warning: Unable to find package emulator\n") << "";
}

// Checks the same output by two routes, all at once through failureIn() and piece by piece through
// feed(); both must find the same words.
void TestToolOutput::operationOutcome()
{
    QFETCH(OperationOutcome::Kind, kind);
    QFETCH(QByteArray, standardOutput);
    QFETCH(QByteArray, standardError);
    QFETCH(QString, failure);
    QCOMPARE(OperationOutcome::failureIn(kind, standardOutput, standardError), failure);

    // The same as it comes, in pieces that cut the tool's words, and followed by far more
    // output (unpacking, say) than any tail keeps.
    OperationOutcome outcome(kind);
    // Seven bytes at a time turn "Warning: Unable to" into "Warning", ": Unabl", "e to". The loop
    // runs for the longer channel; mid() past the end of the shorter one gives an empty piece. The
    // channels alternate, so their unfinished lines must be kept apart.
    for (int at = 0; at < std::max(standardOutput.size(), standardError.size()); at += 7) {
        outcome.feed(OperationOutcome::StandardOutput, standardOutput.mid(at, 7));
        outcome.feed(OperationOutcome::StandardError, standardError.mid(at, 7));
    }
    // (a paragraph of its own: the words end at the first empty line)
    const QByteArray unpacking =
        "\n" + QByteArray("Unzipping... source.properties\n").repeated(8000);
    // 8000 lines of 31 bytes, about 248 kB per channel. Words found earlier must outlast them, and
    // where nothing failed this flood must not look like a failure.
    outcome.feed(OperationOutcome::StandardOutput, unpacking);
    outcome.feed(OperationOutcome::StandardError, unpacking);
    QCOMPARE(outcome.failure(), failure);
}

void TestToolOutput::outputTail_data()
{
    QTest::addColumn<QList<QByteArray>>("pieces");
    // Worked out for the bound of 8 bytes that outputTail() sets; changing it there changes these
    // rows.
    QTest::addColumn<QByteArray>("kept");

    QTest::newRow("within the bound") << QList<QByteArray>{"abc", "def"} << QByteArray("abcdef");
    // 16 bytes go in and the last 8 stay, so the cut falls inside the first piece.
    QTest::newRow("the last bytes") << QList<QByteArray>{"0123456789", "abcdef"}
                                    << QByteArray("89abcdef");
    QTest::newRow("one piece longer than the bound")
        << QList<QByteArray>{QByteArray("0123456789abcdef")} << QByteArray("89abcdef");
    // Thirteen single bytes go in; the first five, "a" to "e", are pushed out one after another.
    QTest::newRow("many small pieces")
        << QList<QByteArray>{"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l", "m"}
        << QByteArray("fghijklm");
    // "é" is two bytes; the cut falls between them.
    QTest::newRow("a character cut at the start")
        << QList<QByteArray>{"xx\xc3\xa9" "abcdefg"} << QByteArray("abcdefg");
}

void TestToolOutput::outputTail()
{
    QFETCH(QList<QByteArray>, pieces);
    QFETCH(QByteArray, kept);
    OutputTail tail(8);
    qint64 total = 0;
    for (const QByteArray &piece : qAsConst(pieces)) {
        tail.append(piece);
        total += piece.size();
    }
    // May be shorter than the bound: of the 11 bytes with "é" the last 8 start with its second
    // byte, which is no character alone and is dropped, leaving 7.
    QCOMPARE(tail.bytes(), kept);
    // Counts what was appended, not what was kept: 16 for "the last bytes", where only 8 remain.
    QCOMPARE(tail.totalSize(), total);
    QCOMPARE(tail.isTruncated(), total > 8);
}

// Creates no application object: the tests hand texts straight to the readers and need no event
// loop. The generated moc file is included below because the class with Q_OBJECT is defined in
// this source file.
QTEST_APPLESS_MAIN(TestToolOutput)
#include "tst_tooloutput.moc"
