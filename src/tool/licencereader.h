#pragma once

#include "tool/promptscanner.h"
#include "tool/tooloptions.h"

#include <QObject>
#include <QVector>

#include <memory>

class QTextDecoder;
class ToolRun;

// Asks the tool which licences of the SDK are not accepted yet (`sdkmanager --licenses`) and
// takes each one's text from the review the tool offers, declining every one of them, so
// that reading accepts nothing. The tool's input stays open until it ends.
class LicenceReader : public QObject
{
    Q_OBJECT

public:
    enum Outcome { Running, Pending, NonePending, Unsupported, Failed, Cancelled };
    struct Licence
    {
        QString id;
        QString text;
        bool textCut = false; // the tool's text went on past what is kept of it
    };

    LicenceReader(const QString &sdkRoot, const QString &program, int channel,
                  QObject *parent = nullptr);
    ~LicenceReader() override;

    // What every run of the tool gets; before start().
    void setToolOptions(const ToolOptions &options) { toolOptions = options; }

    void start();
    // Ends the tool; the reading then ends as Cancelled.
    void cancel();

    Outcome outcome() const { return result; }
    const QVector<Licence> &licences() const { return found; }
    // Why the licences could not be read, once Failed.
    QString failure() const { return failureText; }

    // Whether the tool's words say that it does not know the `--licenses` option.
    static bool rejectsOption(const QByteArray &standardOutput, const QByteArray &standardError);

signals:
    void finished();

private:
    void readOutput(const QByteArray &bytes);
    void readSummary(const QString &text);
    void runEnded();
    void fail(const QString &message);
    void end(Outcome outcome);

    const QString sdkRoot;
    const QString program;
    const int channel;
    ToolOptions toolOptions;
    ToolRun *run = nullptr;
    std::unique_ptr<QTextDecoder> decoder;
    PromptScanner prompts;
    QString line; // the line being read, for the tool's summary of the licences
    int notAccepted = -1; // as the summary said
    bool allAccepted = false;
    QVector<Licence> found;
    Outcome result = Running;
    QString failureText;
};
