/*
 * Takes a list of removals and a list of installations from confirmation to result. The
 * constructor ties an operation runner's signals to the progress page, and page changes drive the
 * rest: entering the overview lists the plan, entering the licence page reads the licences, and
 * entering the progress page starts the run. From then on the runner reports through signals, and
 * its finished signal leads to runFinished and endRun, which give the buttons back. One flag,
 * runOpen, spans that time and blocks closing, while one pointer, openQuestion, keeps two message
 * boxes of the run from being open together. The setters for channel, tool and options have to be
 * called before the pages that use them are entered.
 */
#include "changes/applychangeswizard.h"
#include "ui_applychangeswizard.h"

#include "changes/licencepage.h"
#include "changes/overviewlines.h"
#include "tool/releasechannel.h"
#include "tool/toolplaces.h"
#include "widgets/consolewriter.h"
#include "widgets/plaintext.h"
#include "widgets/plaintextdelegate.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <utility>

ApplyChangesWizard::ApplyChangesWizard(const QString &sdkRoot, const PackageList &uninstallList,
                                       const PackageList &installList, QWidget *parent)
    : QWizard(parent)
    , ui(std::make_unique<Ui::ApplyChangesWizard>())
    , uninstallList(uninstallList)
    , installList(installList)
    , sdkRoot(sdkRoot)
    , runner(new OperationRunner(sdkRoot, this))
{
    // Everything below touches widgets of the form, so this comes first. It also connects the
    // on_..._... slots by object name, so renaming a widget, or the wizard itself, in the form
    // silently cuts its slot off.
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    fitOutputWidth();
    console = std::make_unique<ConsoleWriter>(ui->outputArea);
    ui->listWidget->setItemDelegate(new PlainTextDelegate(ui->listWidget));
    ui->stepProgressBar->hide();
    ui->stepLabel->hide();
    ui->droppedLabel->hide();
    ui->toolWarningLabel->hide();
    // Shown only while the run goes on (the option is set then).
    setButtonText(QWizard::CustomButton1, tr("Stop"));
    button(QWizard::CustomButton1)->setObjectName(QStringLiteral("stopButton"));
    // Shown when a failure or a stop left operations to do.
    setButtonText(QWizard::CustomButton2, tr("Retry"));
    button(QWizard::CustomButton2)->setObjectName(QStringLiteral("retryButton"));
    connect(this, &QWizard::customButtonClicked, this, [this](int which) {
        if (which == QWizard::CustomButton1)
            stopPressed();
        else if (which == QWizard::CustomButton2)
            retryPressed();
    });

    connect(runner, &OperationRunner::message, this,
            [this](const QString &text) { console->appendMessage(text); });
    // The upper bar counts operations, with its maximum set in startRun; the step bar below it
    // shows the percentage within one tool process and starts again at 0 for each.
    connect(runner, &OperationRunner::operationStarted, ui->progressBar, &QProgressBar::setValue);
    connect(runner, &OperationRunner::toolStarted, this, [this] {
        // Stop's confirmation remembers this number, so that a late Yes cannot reach the tool that
        // came after.
        ++toolsStarted;
        ui->stepProgressBar->setValue(0);
        ui->stepProgressBar->show();
        ui->stepLabel->clear();
        ui->stepLabel->show();
    });
    connect(runner, &OperationRunner::toolOutput, this,
            [this](OperationRunner::Channel channel, const QString &text) {
                console->appendText(channel == OperationRunner::StandardOutput
                                        ? ConsoleWriter::StandardOutput
                                        : ConsoleWriter::StandardError,
                                    text);
                ui->droppedLabel->setVisible(console->droppedLines());
            });
    connect(runner, &OperationRunner::progress, this, [this](int percent, const QString &step) {
        ui->stepLabel->setText(PlainText::withVisibleControls(step));
        ui->stepProgressBar->setValue(percent);
    });
    connect(runner, &OperationRunner::questionAsked, this, &ApplyChangesWizard::askUser);
    connect(runner, &OperationRunner::toolEnded, this, [this] {
        console->endOutput();
        // A question about the tool's work is void once that work has ended.
        waitingQuestion.clear();
        // The waiting question is cleared before this, because reject() emits finished at once,
        // and the stop box's handler would otherwise queue that question for a tool that is gone.
        if (openQuestion)
            openQuestion->reject();
    });
    connect(runner, &OperationRunner::finished, this, &ApplyChangesWizard::runFinished);
}

ApplyChangesWizard::~ApplyChangesWizard() = default;

void ApplyChangesWizard::setChannel(int channel)
{
    // The parameter hides the member, hence this->. The wizard keeps its own copy because the
    // licence page is given the channel too, when it is entered.
    this->channel = channel;
    runner->setChannel(channel);
    // The form's question, and after it the channel when it is not the usual one.
    QString subTitle = tr("Are you sure you want to make the following changes?");
    if (channel != ReleaseChannel::Stable)
        subTitle
            += QLatin1Char(' ')
               + tr("The packages come from the %1 channel.").arg(ReleaseChannel::name(channel));
    ui->overviewPage->setSubTitle(subTitle);
}

void ApplyChangesWizard::setToolOptions(const ToolOptions &options)
{
    runner->setToolOptions(options);
    // The licence page gets the same options as the runner, so that its review and the operations
    // call the tool alike.
    ui->licensePage->setToolOptions(options);
}

void ApplyChangesWizard::fitOutputWidth()
{
    // Wide enough for the tool's lines of 80 columns, with the frame, the margins and the
    // scroll bar around them, but never wider than most of the screen; the layout makes the
    // wizard as wide as its pages need.
    const QFontMetrics metrics(ui->outputArea->font());
    // If a digit is 8 pixels wide, 80 columns make 640. With a frame of 1, a margin of 4 and a
    // scroll bar of 17, wanted becomes 640 + 2 + 8 + 17 + 2 = 669. A screen 1920 wide caps it at
    // 1536 and changes nothing; one 800 wide cuts it to 640.
    const int text = metrics.horizontalAdvance(QString(outputColumns, QLatin1Char('0')));
    int wanted = text + 2 * ui->outputArea->frameWidth()
                 + 2 * int(std::ceil(ui->outputArea->document()->documentMargin()))
                 + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        wanted = qMin(wanted, screen->availableGeometry().width() * 4 / 5);
    ui->outputArea->setMinimumWidth(wanted);
    // This only ever enlarges the window: a size from the form that is already greater stays.
    resize(qMax(width(), minimumSizeHint().width()), qMax(height(), outputHeight));
}

void ApplyChangesWizard::keyPressEvent(QKeyEvent *)
{
    // Escape must not cancel, nor Enter press a button, while the user reads the changes.
}

void ApplyChangesWizard::showEvent(QShowEvent *event)
{
    QWizard::showEvent(event);
    // With the Windows style the wizard's first show enables the buttons again by the
    // pages alone; the overview's confirmation must still gate Next.
    if (currentPage() == ui->overviewPage)
        on_acceptCheck_stateChanged(ui->acceptCheck->checkState());
}

void ApplyChangesWizard::closeEvent(QCloseEvent *event)
{
    // The run counts as open until endRun, so the window also refuses to close while the message
    // box about a failure or a stop is still showing.
    if (isRunning()) {
        event->ignore();
        return;
    }
    QWizard::closeEvent(event);
}

void ApplyChangesWizard::on_ApplyChangesWizard_currentIdChanged(int)
{
    if (currentPage() == ui->overviewPage)
        showOverview();
    else if (currentPage() == ui->licensePage)
        ui->licensePage->read(sdkRoot, listedTool(), channel);
    else if (currentPage() == ui->progressPage)
        startRun();
}

int ApplyChangesWizard::nextId() const
{
    // The usual order holds on the other pages and whenever something is to be installed. Only an
    // overview of nothing but removals jumps ahead.
    if (currentPage() != ui->overviewPage || !installList.isEmpty())
        return QWizard::nextId();
    const QList<int> ids = pageIds();
    // The page is looked up by its widget, so the ids may change in the form. The result is
    // dereferenced unchecked: the progress page must be one of the wizard's pages.
    const auto progress = std::find_if(ids.cbegin(), ids.cend(),
                                       [this](int id) { return page(id) == ui->progressPage; });
    return *progress;
}

void ApplyChangesWizard::on_acceptCheck_stateChanged(int)
{
    // The wizard has one Next button for all pages, so the check box may rule it only while its
    // own page is current.
    if (currentPage() == ui->overviewPage)
        button(QWizard::NextButton)->setEnabled(ui->acceptCheck->isChecked());
}

void ApplyChangesWizard::showOverview()
{
    // Entering a page makes the wizard set Next by its own rules, while the check box keeps its
    // state when the user comes back; the two are matched again here.
    on_acceptCheck_stateChanged(ui->acceptCheck->checkState());
    // The page can be entered again with Back, and the lines would otherwise pile up.
    ui->listWidget->clear();
    const QVector<OverviewLines::Line> lines = OverviewLines::of(makePlan(), removalSizes);
    for (const OverviewLines::Line &line : lines) {
        auto *item = new QListWidgetItem(line.text, ui->listWidget);
        if (line.isHeading()) {
            // A heading is no line to select.
            item->setFlags(Qt::ItemIsEnabled);
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        } else {
            item->setToolTip(tr("Component path: %1").arg(line.path));
            // The keyboard starts on a line, not on a heading.
            if (!ui->listWidget->currentItem())
                ui->listWidget->setCurrentItem(item, QItemSelectionModel::NoUpdate);
        }
    }
    QStringList toolPackages;
    const QStringList programs = ToolPlaces::runnablePrograms(sdkRoot);
    for (const QString &program : programs)
        toolPackages << ToolPlaces::packageOf(sdkRoot, program);
    // The warning concerns a loss, so it needs a program that runs now: an SDK without one has
    // nothing to lose and shows no warning.
    ui->toolWarningLabel->setVisible(
        !programs.isEmpty()
        && !OperationPlan::leavesATool(uninstallList, installList, toolPackages));

    if (uninstallList.isEmpty() && installList.isEmpty()) {
        QMessageBox box;
        box.setIcon(QMessageBox::Critical);
        box.setText(tr("No changes selected."));
        box.exec();
        // We are inside show(): without this the rejected wizard would still flash on
        // screen until its deferred deletion.
        setAttribute(Qt::WA_DontShowOnScreen);
        reject();
    }
}

void ApplyChangesWizard::startButtons()
{
    // First: changing the buttons on show resets their states.
    setOption(QWizard::HaveCustomButton1, true);
    button(QWizard::CustomButton1)->setEnabled(true);
    button(QWizard::FinishButton)->setEnabled(false);
    button(QWizard::CancelButton)->setEnabled(false);
    button(QWizard::BackButton)->setEnabled(false);
    // From here closeEvent refuses to close the window, until endRun clears the flag.
    runOpen = true;
}

void ApplyChangesWizard::startRun()
{
    startButtons();
    // The plan is made again from the same constant lists and by the same function as for the
    // overview, so a change to the ordering belongs in makePlan, where both follow it.
    const OperationPlan plan = makePlan();
    ui->progressBar->setMaximum(plan.size());
    runner->start(plan, listedTool(), ui->licensePage->consent());
}

QString ApplyChangesWizard::listedTool() const
{
    // The licence page, the plan and the run all ask here, so they agree on one tool.
    return toolProgram.isEmpty() ? ToolPlaces::programPath(sdkRoot) : toolProgram;
}

OperationPlan ApplyChangesWizard::makePlan() const
{
    return OperationPlan::arrange(uninstallList, installList,
                                  ToolPlaces::packageOf(sdkRoot, listedTool()));
}

void ApplyChangesWizard::runFinished(OperationRunner::State state, const QString &message)
{
    switch (state) {
    case OperationRunner::State::Completed:
        // Finish is enabled before endRun, which records the button states and puts them back;
        // enabled earlier or not at all, it would stay as startButtons left it.
        button(QWizard::FinishButton)->setEnabled(true);
        ui->progressPage->setSubTitle(tr("All operations completed."));
        endRun();
        break;
    case OperationRunner::State::Failed:
        console->appendMessage(tr("Error performing operation."));
        console->appendMessage(message);
        endRun(QMessageBox::Critical, message);
        break;
    case OperationRunner::State::Stopped:
        console->appendMessage(tr("Stopped."));
        console->appendMessage(message);
        ui->progressPage->setSubTitle(tr("Stopped."));
        endRun(QMessageBox::Warning, message);
        break;
    // These states are no end of a run, so nothing is closed for them.
    case OperationRunner::State::NotStarted:
    case OperationRunner::State::Running:
        break;
    }
}

void ApplyChangesWizard::stopPressed()
{
    if (!runner->isRunning())
        return;
    // The first press only asks the runner to stop after the current operation. A further press,
    // while a tool is still at work, offers to end that tool at once.
    if (!runner->stopRequested()) {
        runner->stopAfterCurrent();
        return;
    }
    if (!runner->hasTool() || openQuestion)
        return;
    // The box is opened without blocking, so output, progress and even the tool's end go on
    // arriving behind it. That is why its answer is checked against the state at that later time.
    auto *box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    box->setText(tr("End sdkmanager now?"));
    box->setInformativeText(PlainText::withVisibleControls(
        runner->isAcceptingLicences()
            ? tr("Some of the licences may be left not accepted.")
            : tr("'%1' may be left half installed or half removed.").arg(runner->currentPath())));
    // After the informative text: the format applies to the labels that exist.
    box->setTextFormat(Qt::PlainText);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::No);
    const int tool = toolsStarted;
    connect(box, &QMessageBox::finished, this, [this, box, tool] {
        // The pointer would clear itself only on deletion, and until then askUser would take this
        // box for an open one and put its question aside.
        openQuestion = nullptr; // before its deferred deletion
        // Closing the box in another way, or its rejection when the tool ends, counts as No.
        if (box->clickedButton() != box->button(QMessageBox::Yes)) {
            if (!waitingQuestion.isEmpty()) {
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        // Taken out and tested again when the call arrives: the tool may have
                        // ended in between and cleared it. If another box has opened by then,
                        // askUser sets the question aside once more.
                        const QString question = std::exchange(waitingQuestion, QString());
                        if (!question.isEmpty())
                            askUser(question, waitingOutput);
                    },
                    Qt::QueuedConnection);
            }
            return;
        }
        waitingQuestion.clear(); // the tool it came from is ended
        // From the event loop, not inside the box's own end; and only the tool the
        // question was about.
        QMetaObject::invokeMethod(
            this,
            [this, tool] {
                // If the box opened during tool 3 and tool 4 has started before this call runs,
                // the numbers differ and tool 4 is left alone.
                if (tool == toolsStarted)
                    runner->endNow();
            },
            Qt::QueuedConnection);
    });
    openQuestion = box;
    box->open();
}

void ApplyChangesWizard::askUser(const QString &question, const QString &recentOutput)
{
    // Never two boxes of the run at once: the tool's question waits for "End sdkmanager now?".
    if (openQuestion) {
        waitingQuestion = question;
        waitingOutput = recentOutput;
        return;
    }
    auto *box = new QMessageBox(this);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Question);
    box->setWindowTitle(tr("sdkmanager asks"));
    box->setText(PlainText::withVisibleControls(question.trimmed()));
    if (!recentOutput.trimmed().isEmpty())
        box->setInformativeText(PlainText::withVisibleControls(recentOutput.trimmed()));
    // The question and the output come from the tool; without this the box would guess the format
    // and could render them as rich text.
    box->setTextFormat(Qt::PlainText);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box->setDefaultButton(QMessageBox::No);
    connect(box, &QMessageBox::finished, this, [this, box] {
        const bool yes = box->clickedButton() == box->button(QMessageBox::Yes);
        // Queued, so that the box finishes closing before the runner acts on the answer.
        QMetaObject::invokeMethod(
            this, [this, yes] { runner->answer(yes); }, Qt::QueuedConnection);
    });
    openQuestion = box;
    box->open();
}

void ApplyChangesWizard::retryPressed()
{
    if (runner->isRunning() || !runner->canRetry())
        return;
    // Retry goes before startButtons, because changing a button option resets the button states
    // that startButtons then sets.
    setOption(QWizard::HaveCustomButton2, false);
    ui->progressPage->setSubTitle(tr("Applying changes..."));
    startButtons();
    // The runner continues with its own plan, so neither the plan nor the maximum of the upper bar
    // is set again.
    runner->retry();
}

void ApplyChangesWizard::endRun(QMessageBox::Icon icon, const QString &message)
{
    QMessageBox box;
    box.setIcon(icon);
    box.setTextFormat(Qt::PlainText);
    box.setText(PlainText::withVisibleControls(message));
    // This waits for the user while runOpen is still true; only then is Finish enabled and the run
    // closed.
    box.exec();
    button(QWizard::FinishButton)->setEnabled(true);
    endRun();
}

void ApplyChangesWizard::endRun()
{
    runOpen = false;
    // Hiding the Stop button lets the wizard work out its other buttons afresh; the run
    // decided them.
    QVector<QPair<QAbstractButton *, bool>> states;
    // After a failure this holds Back off, Finish on and Cancel off. The two option changes below
    // may alter them, and the loop after those restores exactly these values.
    for (WizardButton which : {QWizard::BackButton, QWizard::FinishButton, QWizard::CancelButton})
        states.append({button(which), button(which)->isEnabled()});
    setOption(QWizard::HaveCustomButton1, false);
    setOption(QWizard::HaveCustomButton2, runner->canRetry());
    for (const auto &state : qAsConst(states))
        state.first->setEnabled(state.second);
    ui->stepProgressBar->hide();
    ui->stepLabel->hide();
}

bool ApplyChangesWizard::isRunning() const
{
    // The wizard's own flag is asked, not the runner: it also covers the time after the runner has
    // finished, until the user has been told.
    return currentPage() == ui->progressPage && runOpen;
}
