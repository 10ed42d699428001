/*
 * Runs Revision's parser and ordering over tables of version texts. Qt Test calls each _data
 * method first and then runs the method of the same name once per row. The ordering test takes two
 * texts and an expected sign and checks compare, the operators and isNewer in both directions, so
 * a row is written only one way round. The rejection test takes texts that must give an invalid
 * revision, which ranks below "0" and takes no part in isNewer. The rows share no state.
 */
#include "listing/revision.h"

#include <QtTest>

class TestRevision : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
    void notARevision_data();
    void notARevision();
};

void TestRevision::order_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected"); // the sign of a compared with b

    QTest::newRow("missing numbers are 0") << "1" << "1.0.0" << 0;
    QTest::newRow("two numbers") << "35.1" << "35.1.0" << 0;
    // As texts "35.0.2" would be the larger, because '2' sorts after '1'. As numbers, 2 is below
    // 10, which gives -1.
    QTest::newRow("numbers, not texts") << "35.0.2" << "35.0.10" << -1;
    QTest::newRow("minor before micro") << "35.0.9" << "35.1" << -1;
    QTest::newRow("major first") << "2" << "1.9.9" << 1;
    QTest::newRow("leading zeros") << "25.03.1" << "25.3.1" << 0;
    QTest::newRow("long micro") << "22.1.7171670" << "22.0.7026061" << 1;
    QTest::newRow("blanks around it") << "  25.3.1 \t" << "25.3.1" << 0;
    QTest::newRow("four numbers") << "1.2.3.4" << "1.2.3.5" << -1;
    QTest::newRow("a fourth number") << "1.2.3.1" << "1.2.3" << 1;
    QTest::newRow("a fourth number that is 0") << "1.2.3.0" << "1.2.3" << 0;
    QTest::newRow("twelve numbers") << "1.2.3.4.5.6.7.8.9.10.11.12" << "1.2.3.4.5.6.7.8.9.10.11.9"
                                    << 1;
    // Both are above 9223372036854775807, the largest signed 64-bit number, and differ only in the
    // last digit, which a double could not hold either.
    QTest::newRow("numbers of twenty digits") << "12345678901234567890"
                                              << "12345678901234567891" << -1;
    // Digit by digit from the left, 1 is below 9, so the count of digits has to decide before the
    // digits do.
    QTest::newRow("a longer number is larger") << "1.100000000000000000000" << "1.99999999999999999999"
                                               << 1;
    QTest::newRow("long numbers with leading zeros") << "1.000000000000000000007" << "1.7" << 0;
    QTest::newRow("a preview of twenty digits") << "1.0.0-rc.12345678901234567890"
                                                << "1.0.0-rc.12345678901234567891" << -1;

    QTest::newRow("a preview before its release") << "36.1.0 rc1" << "36.1.0" << -1;
    QTest::newRow("preview after a hyphen") << "36.1.0-rc1" << "36.1.0 rc1" << 0;
    QTest::newRow("preview number after a dot") << "37.0.0-rc.1" << "37.0.0-rc1" << 0;
    QTest::newRow("preview without separator") << "36.1.0rc2" << "36.1.0 rc2" << 0;
    QTest::newRow("previews by number") << "37.0.0-rc.1" << "37.0.0-rc.2" << -1;
    QTest::newRow("preview number as a number") << "1.0.0 rc9" << "1.0.0 rc10" << -1;
    QTest::newRow("alpha before beta") << "0.0.10-alpha01" << "0.0.10-beta1" << -1;
    QTest::newRow("beta before rc") << "1.0.0-beta3" << "1.0.0 rc1" << -1;
    QTest::newRow("stage before number") << "1.0.0-alpha9" << "1.0.0-beta1" << -1;
    // The numbers decide first: 1 is above 0 in the second place, so the rc no longer matters.
    QTest::newRow("preview of a later release after an earlier release")
        << "36.1.0 rc1" << "36.0.9" << 1;
    QTest::newRow("previews of the 2026 tools") << "30.0.14904198-rc.1" << "30.0.15729638-rc.2"
                                                << -1;
    QTest::newRow("stage names in capitals") << "1.0.0 RC1" << "1.0.0 rc1" << 0;

    QTest::newRow("a note in parentheses is no part of it") << "22.1.7171670 (+13)"
                                                           << "22.1.7171670" << 0;
    QTest::newRow("noted revision against an older one") << "22.1.7171670 (+13)"
                                                         << "21.4.7075529" << 1;
    QTest::newRow("note after a preview") << "36.1.0 rc1 (+2)" << "36.1.0" << -1;

    QTest::newRow("anything that is not a revision comes first") << "4       4" << "0" << -1;
    QTest::newRow("texts that are not revisions are equal") << "abc" << "" << 0;
}

void TestRevision::order()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);

    const Revision first = Revision::fromString(a);
    const Revision second = Revision::fromString(b);
    // Only the sign of compare's result is checked, so it may return any positive or negative
    // number.
    const auto sign = [](int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); };
    QCOMPARE(sign(first.compare(second)), expected);
    QCOMPARE(sign(second.compare(first)), -expected);
    QCOMPARE(first < second, expected < 0);
    QCOMPARE(first == second, expected == 0);
    QCOMPARE(first > second, expected > 0);
    // Both texts must be valid here. For "4       4" against "0" the order is -1, yet isNewer(b,
    // a) must be false, because a is no revision.
    QCOMPARE(Revision::isNewer(a, b), first.isValid() && second.isValid() && expected > 0);
    QCOMPARE(Revision::isNewer(b, a), first.isValid() && second.isValid() && expected < 0);
}

void TestRevision::notARevision_data()
{
    QTest::addColumn<QString>("text");

    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("a word") << "latest";
    QTest::newRow("a prefix") << "v1.0";
    QTest::newRow("two versions, as in a corrupt line") << "4       4";
    QTest::newRow("dot at the end") << "1.";
    QTest::newRow("dot at the start") << ".1";
    QTest::newRow("two dots") << "1..2";
    QTest::newRow("negative") << "-1";
    QTest::newRow("stage without number") << "1.0.0-rc";
    QTest::newRow("unknown stage") << "1.0.0-preview1";
    QTest::newRow("hyphen without preview") << "1.0.0-";
    QTest::newRow("text after a preview") << "1.0.0 rc1 final";
    QTest::newRow("note alone") << "(+13)";
    QTest::newRow("note without a blank before it") << "22.1.7171670(+13)";
    QTest::newRow("unclosed note") << "22.1.7171670 (+13";
    QTest::newRow("text after a note") << "22.1.7171670 (+13) x";
    // U+0661 is the Arabic-Indic digit one. QChar::isDigit accepts it, so a parser relying on that
    // alone would fail this row.
    QTest::newRow("digits of another script") << QStringLiteral("\u0661.0");
}

void TestRevision::notARevision()
{
    QFETCH(QString, text);

    const Revision revision = Revision::fromString(text);
    QVERIFY(!revision.isValid());
    QVERIFY(revision < Revision::fromString(QStringLiteral("0")));
    QVERIFY(!Revision::isNewer(text, QStringLiteral("0")));
    // Though an invalid revision sorts below 99, an unreadable text must not make 99 count as an
    // update.
    QVERIFY(!Revision::isNewer(QStringLiteral("99"), text));
}

// Starts no application object, which is enough for tests that handle only strings and need no
// event loop.
QTEST_APPLESS_MAIN(TestRevision)
#include "tst_revision.moc"
