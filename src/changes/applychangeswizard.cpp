#include "changes/applychangeswizard.h"
#include "ui_applychangeswizard.h"

#include "catalogue/plaintextdelegate.h"
#include "catalogue/sdktool.h"
#include "changes/consolewriter.h"
#include "changes/licencepage.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>

#include <cmath>
#include <QMessageBox>
#include <QProcess>

#include <algorithm>

ApplyChangesWizard::ApplyChangesWizard(const QString &sdkRoot, const PackageList &uninstallList,
                                       const PackageList &installList, QWidget *parent)
    : QWizard(parent)
    , ui(new Ui::ApplyChangesWizard)
    , uninstallList(uninstallList)
    , installList(installList)
    , sdkRoot(sdkRoot)
    , operationIndex(-1)
{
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
    connect(this, &QWizard::customButtonClicked, this, [this](int which) {
        if (which == QWizard::CustomButton1)
            stopPressed();
    });
    // The tool asks its questions one after another; once it has asked nothing for this
    // long, it will ask no more, and a tool that reads its input to the end may go on.
    inputQuiet.setSingleShot(true);
    inputQuiet.setInterval(5000);
    connect(&inputQuiet, &QTimer::timeout, this, [this] {
        inputOpen = false;
        if (tool)
            tool->closeWriteChannel();
    });
}

ApplyChangesWizard::~ApplyChangesWizard()
{
    SdkTool::stopProcesses(this);
    delete ui;
}

void ApplyChangesWizard::fitOutputWidth()
{
    // Wide enough for the tool's lines of 80 columns, with the frame, the margins and the
    // scroll bar around them, but never wider than most of the screen; the layout makes the
    // wizard as wide as its pages need.
    const QFontMetrics metrics(ui->outputArea->font());
    const int text = metrics.horizontalAdvance(QString(outputColumns, QLatin1Char('0')));
    int wanted = text + 2 * ui->outputArea->frameWidth()
        + 2 * int(std::ceil(ui->outputArea->document()->documentMargin()))
        + style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2;
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        wanted = qMin(wanted, screen->availableGeometry().width() * 4 / 5);
    ui->outputArea->setMinimumWidth(wanted);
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
    if (currentPage() != ui->overviewPage || !installList.isEmpty())
        return QWizard::nextId();
    const QList<int> ids = pageIds();
    const auto progress = std::find_if(ids.cbegin(), ids.cend(),
                                       [this](int id) { return page(id) == ui->progressPage; });
    return *progress;
}

void ApplyChangesWizard::on_acceptCheck_stateChanged(int)
{
    if (currentPage() == ui->overviewPage)
        button(QWizard::NextButton)->setEnabled(ui->acceptCheck->isChecked());
}

void ApplyChangesWizard::showOverview()
{
    on_acceptCheck_stateChanged(ui->acceptCheck->checkState());
    ui->listWidget->clear();
    const auto addLine = [this](const QString &text, const PackageInfo &package) {
        ui->listWidget->addItem(text);
        ui->listWidget->item(ui->listWidget->count() - 1)
            ->setToolTip(tr("Component path: %1").arg(package.path));
    };
    // In the order the run will take; a package without a description is named by its path.
    const OperationPlan order = makePlan();
    bool headed = false;
    for (const OperationPlan::Operation &operation : order.operations()) {
        const PackageInfo &package = operation.package;
        const QString name = package.description.isEmpty() ? package.path : package.description;
        if (operation.isUpdate()) {
            if (!headed) {
                auto *heading = new QListWidgetItem(tr("The following packages will be updated:"));
                heading->setFlags(Qt::ItemIsEnabled);
                QFont bold = heading->font();
                bold.setBold(true);
                heading->setFont(bold);
                ui->listWidget->addItem(heading);
                headed = true;
            }
            addLine(tr("Update '%1' v%2 -> v%3").arg(name, package.version, package.updateVersion),
                    package);
            continue;
        }
        addLine((operation.removal ? tr("Uninstall '%1' v%2") : tr("Install '%1' v%2"))
                    .arg(name, package.version),
                package);
    }
    QStringList toolPackages;
    const QStringList programs = SdkTool::runnablePrograms(sdkRoot);
    for (const QString &program : programs)
        toolPackages << SdkTool::packageOf(sdkRoot, program);
    ui->toolWarningLabel->setVisible(
        !programs.isEmpty() && !OperationPlan::leavesATool(uninstallList, installList, toolPackages));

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
