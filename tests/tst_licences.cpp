#include <QtTest>

class TestLicences : public QObject
{
    Q_OBJECT
};

QTEST_MAIN(TestLicences)
#include "tst_licences.moc"
