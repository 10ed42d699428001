/*
 * Edits a ToolOptions value through form fields and judges it again as the line edits and proxy
 * buttons change. setFields writes the value into the fields, options reads it back, and check
 * asks that fresh value for its refusals, then spreads them over marks, tool tips, the problem
 * label and the OK button. The maps fields and marks share their keys, which is how a refusal
 * finds its line edit and its warning icon. The value passed in is not changed: the result has to
 * be fetched with options.
 */
#include "app/tooloptionsdialog.h"
#include "ui_tooloptionsdialog.h"

#include "widgets/plaintext.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

ToolOptionsDialog::ToolOptionsDialog(const ToolOptions &options, bool toolIsBatchFile,
                                     QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::ToolOptionsDialog>())
    , batchFile(toolIsBatchFile)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    fields = {{ToolOptions::Field::ProxyHost, ui->proxyHost},
              {ToolOptions::Field::ProxyPort, ui->proxyPort},
              {ToolOptions::Field::RepositoryUrl, ui->repositoryUrl},
              {ToolOptions::Field::JavaHome, ui->javaHome},
              {ToolOptions::Field::JavaOptions, ui->javaOptions},
              {ToolOptions::Field::ExtraArguments, ui->extraArguments}};
    // Each line edit owns its warning action, which stays out of sight until check adds it to the
    // edit.
    const QIcon warning = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    for (auto field = fields.cbegin(); field != fields.cend(); ++field)
        marks.insert(field.key(), new QAction(warning, QString(), field.value()));

    // Filled before the signals are connected, so that check does not run on half filled fields;
    // the call at the end judges them once.
    setFields(options);

    connect(ui->proxyManual, &QRadioButton::toggled, this, [this](bool manual) {
        ui->proxyType->setEnabled(manual);
        ui->proxyHost->setEnabled(manual);
        ui->proxyPort->setEnabled(manual);
    });
    for (QRadioButton *button : {ui->proxyFromEnvironment, ui->proxyNone, ui->proxyManual})
        connect(button, &QRadioButton::toggled, this, &ToolOptionsDialog::check);
    for (QLineEdit *edit : qAsConst(fields))
        connect(edit, &QLineEdit::textChanged, this, &ToolOptionsDialog::check);
    connect(ui->javaHomeBrowse, &QPushButton::clicked, this, &ToolOptionsDialog::chooseJavaHome);
    check();
}

ToolOptionsDialog::~ToolOptionsDialog() = default;

void ToolOptionsDialog::setFields(const ToolOptions &options)
{
    ui->proxyFromEnvironment->setChecked(options.proxy == ToolOptions::Proxy::FromEnvironment);
    ui->proxyNone->setChecked(options.proxy == ToolOptions::Proxy::None);
    ui->proxyManual->setChecked(options.proxy == ToolOptions::Proxy::Manual);
    // The enabled states are set here as well, since the toggled handler is not connected yet when
    // the constructor calls this.
    const bool manual = options.proxy == ToolOptions::Proxy::Manual;
    ui->proxyType->setEnabled(manual);
    ui->proxyHost->setEnabled(manual);
    ui->proxyPort->setEnabled(manual);
    ui->proxyType->setCurrentIndex(options.proxyType == ToolOptions::ProxyType::Socks ? 1 : 0);
    ui->proxyHost->setText(options.proxyHost);
    // A port of 0 or less is shown as an empty field, which options reads back as 0.
    ui->proxyPort->setText(options.proxyPort > 0 ? QString::number(options.proxyPort) : QString());
    ui->noHttps->setChecked(options.noHttps);
    ui->repositoryUrl->setText(options.repositoryUrl);
    ui->javaHome->setText(QDir::toNativeSeparators(options.javaHome));
    ui->javaOptions->setText(options.javaOptions);
    ui->extraArguments->setText(options.extraArguments);
}

ToolOptions ToolOptionsDialog::options() const
{
    ToolOptions options;
    if (ui->proxyNone->isChecked())
        options.proxy = ToolOptions::Proxy::None;
    else if (ui->proxyManual->isChecked())
        options.proxy = ToolOptions::Proxy::Manual;
    // Host and port are kept while another choice is made, as the fields still show them.
    options.proxyType = ui->proxyType->currentIndex() == 1 ? ToolOptions::ProxyType::Socks
                                                           : ToolOptions::ProxyType::Http;
    options.proxyHost = ui->proxyHost->text().trimmed();
    const QString port = ui->proxyPort->text().trimmed();
    bool number = false;
    // 8080 gives 8080. For 80a the conversion fails, and the port becomes -1 under a manual proxy
    // but 0 under the other choices; an empty field gives 0 under each.
    options.proxyPort = port.toInt(&number);
    // A port that is no number is refused where it is used; elsewhere it is not kept, since
    // the field could not show it again.
    if (!number)
        options.proxyPort = port.isEmpty() || options.proxy != ToolOptions::Proxy::Manual ? 0 : -1;
    options.noHttps = ui->noHttps->isChecked();
    options.repositoryUrl = ui->repositoryUrl->text().trimmed();
    options.javaHome = QDir::fromNativeSeparators(ui->javaHome->text().trimmed());
    options.javaOptions = ui->javaOptions->text().trimmed();
    options.extraArguments = ui->extraArguments->text().trimmed();
    return options;
}

void ToolOptionsDialog::check()
{
    const QVector<ToolOptions::Refusal> refused = options().refusals(batchFile);
    QStringList messages;
    QMap<ToolOptions::Field, QString> byField;
    // A field can be refused for several reasons: byField gathers them one per line for its tool
    // tip, while messages keeps them all in the order given for the problem label.
    for (const ToolOptions::Refusal &refusal : refused) {
        const QString message = PlainText::withVisibleControls(refusal.message);
        messages << message;
        byField[refusal.field]
            += byField.value(refusal.field).isEmpty() ? message : QLatin1Char('\n') + message;
    }
    // Fields without a refusal are visited too, so that marks and tool tips from an earlier check
    // go away. This also empties the tool tip of extraArguments, which is why its help is set
    // after the loop.
    for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
        QLineEdit *edit = field.value();
        QAction *mark = marks.value(field.key());
        const QString message = byField.value(field.key());
        // Rich text, so that a long sentence wraps; escaped, so that it stays text.
        edit->setToolTip(message.isEmpty() ? QString()
                                           : QStringLiteral("<p>%1</p>")
                                                 .arg(message.toHtmlEscaped().replace(
                                                     QLatin1Char('\n'), QLatin1String("<br>"))));
        mark->setToolTip(edit->toolTip());
        // This runs at each change of text, so the mark is added only if the edit does not hold it
        // yet.
        if (message.isEmpty())
            edit->removeAction(mark);
        else if (!edit->actions().contains(mark))
            edit->addAction(mark, QLineEdit::TrailingPosition);
    }
    // The extra arguments' own help, while they are fine.
    if (!byField.contains(ToolOptions::Field::ExtraArguments))
        ui->extraArguments->setToolTip(
            tr("Options for every run of sdkmanager, split as a command line is: double quotes "
               "keep blanks in one argument."));
    ui->problemLabel->setText(messages.join(QLatin1Char('\n')));
    ui->problemLabel->setVisible(!messages.isEmpty());
    ui->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(refused.isEmpty());
    makeRoom();
}

// The height is asked for the current width, because wrapped text takes more lines in a narrow
// dialog. If 520 is wanted, the dialog is 400 high and the screen offers 480, it grows to 480. It
// is not shrunk again when the reasons go away.
void ToolOptionsDialog::makeRoom()
{
    // Taller for the reasons below the fields, never wider, and never beyond the screen.
    int wanted = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width())
                                               : layout()->totalSizeHint().height();
    if (const QScreen *shown = screen())
        wanted = qMin(wanted, shown->availableGeometry().height());
    if (wanted > height())
        resize(width(), wanted);
}

void ToolOptionsDialog::chooseJavaHome()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, tr("Java to run the tool"), ui->javaHome->text(), QFileDialog::ShowDirsOnly);
    // An empty string means that the choice was cancelled, and the field stays as it is. A new
    // text fires textChanged, so check judges the chosen folder at once.
    if (!folder.isEmpty())
        ui->javaHome->setText(QDir::toNativeSeparators(folder));
}
