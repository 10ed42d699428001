/*
 * Checks an ordering of names in which runs of digits count as numbers and the rest follows a
 * locale. Each data row pairs a locale with names already in the expected order. The test compares
 * every pair of them in both directions, then uses the same object as a sort comparator on the
 * reversed list.
 */
#include "tree/naturalorder.h"

#include <QtTest>

#include <algorithm>

class TestNaturalOrder : public QObject
{
    Q_OBJECT

private slots:
    void order_data();
    void order();
};

void TestNaturalOrder::order_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("names");

    // These rows expect the same order under both locales; the locale becomes part of the row's
    // name so that a failure shows which one it was.
    for (const char *locale : {"en_US", "C"}) {
        const auto row = [locale](const char *name) -> QTestData & {
            // This fills only the locale column; the caller's << adds the names.
            return QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(locale, name)))
                << QString::fromLatin1(locale);
        };
        row("API levels") << QStringList{"android-9", "android-10", "android-19", "android-36"};
        row("versions") << QStringList{"9.0.0", "10.0.0", "36.0.0"};
        row("each number by value")
            << QStringList{"3.6", "3.10.2", "3.22.1", "3.30.5"};
        row("a longer name after its prefix")
            << QStringList{"android-33", "android-33-ext4", "android-34"};
        // 0042 counts as 42, so it follows 7. The last two exceed a signed 32-bit and an unsigned
        // 64-bit integer.
        row("numbers of any length") << QStringList{"7", "0042", "2147483648", "99999999999999999999"};
        row("empty first") << QStringList{"", "0", "a"};
    }
    // What a collation adds to the numbers: case and letters as the user's locale has them.
    QTest::newRow("en_US, cases interleave")
        << "en_US" << QStringList{"alpha", "Beta", "gamma", "Zeta"};
    QTest::newRow("C, code units: capitals first")
        << "C" << QStringList{"Beta", "Zeta", "alpha", "gamma"};
    // '_' has a higher code than the digits, so a_1 follows a10, while 9 still precedes 10.
    QTest::newRow("C, numbers among code units")
        << "C" << QStringList{"a9", "a10", "a_1", "b"};
}

void TestNaturalOrder::order()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, names);
    const NaturalOrder order{QLocale(locale)};

    for (int i = 0; i < names.size(); ++i) {
        for (int j = 0; j < names.size(); ++j) {
            const int compared = order.compare(names.at(i), names.at(j));
            const QByteArray pair = (names.at(i) + QLatin1String(" / ") + names.at(j)).toUtf8();
            QVERIFY2(i < j ? compared < 0 : i > j ? compared > 0 : compared == 0, pair.constData());
        }
    }
    QStringList shuffled = names;
    std::reverse(shuffled.begin(), shuffled.end());
    // A stable sort leaves names that compare equal in their reversed order, so a false tie would
    // show here.
    std::stable_sort(shuffled.begin(), shuffled.end(), order);
    QCOMPARE(shuffled, names);
}

QTEST_MAIN(TestNaturalOrder)
#include "tst_naturalorder.moc"
