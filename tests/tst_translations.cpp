// Every text the sources pass through the translation call is in the translation template,
// so that a translator working from translations/tamberly.ts misses none.
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// "context / source / comment" of each message of a .ts file.
QSet<QString> messagesOf(const QString &file)
{
    // The function returns a value, so QVERIFY cannot be used in it; qFatal ends the whole run
    // instead.
    QFile ts(file);
    if (!ts.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(file));
    QSet<QString> messages;
    QXmlStreamReader xml(&ts);
    QString context;
    QString source;
    QString comment;
    while (!xml.atEnd()) {
        // readElementText moves the reader past the closing tag. A context stays in force for the
        // messages after it, while source and comment are cleared at each message, so one without
        // a comment does not inherit the last one's.
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("name"))
                context = xml.readElementText();
            else if (xml.name() == QLatin1String("message"))
                source = comment = QString();
            else if (xml.name() == QLatin1String("source"))
                source = xml.readElementText();
            else if (xml.name() == QLatin1String("comment"))
                comment = xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("message")) {
            messages.insert(context + QStringLiteral(" / ") + source + QStringLiteral(" / ")
                            + comment);
        }
    }
    // The loop also ends on malformed XML, and a half-read fresh file would hide missing texts.
    if (xml.hasError())
        qFatal("%s: %s", qPrintable(file), qPrintable(xml.errorString()));
    return messages;
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void everyTextIsInTheTemplate();
};

void TestTranslations::everyTextIsInTheTemplate()
{
    // The extraction goes to a directory that is removed with this object, so the template itself
    // stays unwritten.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString fresh = scratch.filePath(QStringLiteral("fresh.ts"));
    QProcess lupdate;
    // Warnings written to standard error must reach readAll too, since they are searched below.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(LUPDATE_PATH),
                  {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"),
                   QStringLiteral("none"), QStringLiteral(SOURCE_DIR), QStringLiteral("-ts"),
                   fresh});
    // False as well if the program could not start; the limit is two minutes.
    QVERIFY2(lupdate.waitForFinished(120000), "lupdate did not end");
    const QByteArray said = lupdate.readAll();
    QVERIFY2(lupdate.exitStatus() == QProcess::NormalExit && lupdate.exitCode() == 0,
             said.constData());
    // A call lupdate cannot place would be missing from any template it writes.
    QVERIFY2(!said.contains("lacks Q_OBJECT") && !said.contains("Cannot invoke tr()"),
             said.constData());

    const QSet<QString> wanted = messagesOf(fresh);
    // With nothing extracted, the difference below would be empty and the test would pass without
    // comparing anything.
    QVERIFY(!wanted.isEmpty());
    // The difference runs one way: a template message that the sources no longer have is not
    // reported.
    QStringList missing = (wanted - messagesOf(QStringLiteral(TEMPLATE_PATH))).values();
    missing.sort();
    QVERIFY2(missing.isEmpty(),
             qPrintable(QStringLiteral("not in translations/tamberly.ts (cmake --build <dir> "
                                       "--target lupdate):\n")
                        + missing.join(QLatin1Char('\n'))));
}

QTEST_GUILESS_MAIN(TestTranslations)
#include "tst_translations.moc"
