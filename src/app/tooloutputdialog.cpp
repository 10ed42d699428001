#include "app/tooloutputdialog.h"
#include "ui_tooloutputdialog.h"

#include "widgets/consolewriter.h"
#include "widgets/plaintext.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>

namespace {

QString channelTitle(const QString &name, const QByteArray &kept, qint64 written)
{
    if (written > kept.size())
        return QCoreApplication::translate("ToolOutputDialog", "%1 (last %2 of %3 bytes)")
            .arg(name)
            .arg(kept.size())
            .arg(written);
    return name;
}

} // namespace

ToolOutputDialog::ToolOutputDialog(const ToolRunRecord &run, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ToolOutputDialog>())
{
    ui->setupUi(this);
    // Paths, arguments and the system's words shown as the channels are, controls written out.
    ui->commandEdit->setText(PlainText::withVisibleControls(run.commandLine()));
    ui->commandEdit->setCursorPosition(0);
    // Only those set for the tool beyond the environment it inherited.
    ui->variablesEdit->setText(PlainText::withVisibleControls(run.variableSettings()));
    ui->variablesEdit->setCursorPosition(0);
    ui->variablesCaption->setVisible(!run.variables.isEmpty());
    ui->variablesEdit->setVisible(!run.variables.isEmpty());
    ui->folderEdit->setText(
        PlainText::withVisibleControls(QDir::toNativeSeparators(run.workingDirectory)));
    ui->folderEdit->setCursorPosition(0);
    if (!run.error.isEmpty())
        ui->resultLabel->setText(PlainText::withVisibleControls(run.error));
    else
        ui->resultLabel->setText(tr("Exit code %1").arg(run.exitCode));

    ConsoleWriter(ui->errorView).appendOutput(ConsoleWriter::StandardError, run.standardError);
    ConsoleWriter(ui->outputView).appendOutput(ConsoleWriter::StandardOutput, run.standardOutput);
    ui->channelTabs->setTabText(
        0, channelTitle(tr("Standard error"), run.standardError, run.standardErrorSize));
    ui->channelTabs->setTabText(
        1, channelTitle(tr("Standard output"), run.standardOutput, run.standardOutputSize));
    // Where the tool said nothing on standard error, its standard output is what to read.
    if (run.standardError.isEmpty() && !run.standardOutput.isEmpty())
        ui->channelTabs->setCurrentIndex(1);

    QPushButton *copy = ui->buttonBox->addButton(tr("Copy all"), QDialogButtonBox::ActionRole);
    copy->setObjectName(QStringLiteral("copyButton"));
    connect(copy, &QPushButton::clicked, this,
            [this] { QGuiApplication::clipboard()->setText(report()); });
}

ToolOutputDialog::~ToolOutputDialog() = default;

QString ToolOutputDialog::report() const
{
    // What the dialog shows, controls written out as there: pasted into a bug report or a
    // terminal, the controls themselves would reorder the text again, and their names say
    // exactly which they were. Joined, not filled in with arg(): the output may hold "%1".
    const QChar blank(QLatin1Char(' '));
    const QChar feed(QLatin1Char('\n'));
    const QString variables
        = ui->variablesEdit->text().isEmpty()
              ? QString()
              : ui->variablesCaption->text() + blank + ui->variablesEdit->text() + feed;
    return ui->commandCaption->text() + blank + ui->commandEdit->text() + feed + variables
           + ui->folderCaption->text() + blank + ui->folderEdit->text() + feed
           + ui->resultCaption->text() + blank + ui->resultLabel->text() + feed + feed
           + ui->channelTabs->tabText(0) + QLatin1Char(':') + feed + ui->errorView->toPlainText()
           + feed + feed + ui->channelTabs->tabText(1) + QLatin1Char(':') + feed
           + ui->outputView->toPlainText() + feed;
}
