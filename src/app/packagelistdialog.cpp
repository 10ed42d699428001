/*
 * Takes a snapshot of the installed and the ticked paths when the dialog opens, then shows, copies
 * or saves whichever of the two the radio button selects. The text on show has its control
 * characters made visible, while the clipboard and the file get the list as writePackageList gives
 * it. Saving a list also rewrites the install commands for the chosen file name and remembers the
 * file, which then steers where later saves and the licence copy start. Each action reports its
 * outcome in the one result label, replacing the previous message.
 */
#include "app/packagelistdialog.h"
#include "ui_packagelistdialog.h"

#include "app/filechooser.h"
#include "tool/licencecopy.h"
#include "tool/packagelistreading.h"
#include "tree/packageticker.h"
#include "widgets/plaintext.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QSaveFile>

// Serves as the first suggestion for saving and as the name in the commands until a list has been
// saved.
const QString PackageListDialog::defaultFileName = QStringLiteral("android-sdk-packages.txt");

namespace {

// A file name as one word of a POSIX shell.
QString shellWord(const QString &word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9._+-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    // Nothing can be escaped inside single quotes, so each quote in the name closes the word, adds
    // an escaped quote and opens it again: it's.txt becomes 'it'\''s.txt'.
    QString quoted = word;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

PackageListDialog::PackageListDialog(QTreeWidget *tree, const PackageList &packages,
                                     const QString &sdkRoot, int channel,
                                     const FileChooser &chooser, QWidget *parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::PackageListDialog>())
    , sdkRoot(sdkRoot)
    , channel(channel)
    , chooser(chooser)
{
    ui->setupUi(this);
    const PackageTicker ticker(tree, packages);
    installed = ticker.installedPaths();
    ticked = ticker.tickedPaths();
    // The signal comes both when this button is chosen and when it is left, so one connection
    // follows the choice in both directions.
    connect(ui->installedChoice, &QRadioButton::toggled, this, &PackageListDialog::showList);
    connect(ui->saveButton, &QPushButton::clicked, this, &PackageListDialog::save);
    connect(ui->copyButton, &QPushButton::clicked, this, [this] {
        const QStringList &paths = ui->installedChoice->isChecked() ? installed : ticked;
        QGuiApplication::clipboard()->setText(QString::fromUtf8(writePackageList(paths)));
        ui->resultLabel->setText(tr("The list is on the clipboard."));
    });
    connect(ui->saveLicencesButton, &QPushButton::clicked, this, &PackageListDialog::saveLicences);
    ui->commandsText->setPlainText(commands(defaultFileName, channel));
    // Fills the text and sets the buttons for the initial choice, without waiting for a toggle.
    showList();
}

PackageListDialog::~PackageListDialog() = default;

QString PackageListDialog::commands(const QString &fileName, int channel)
{
    // Channel 0 adds nothing; channel 3 adds " --channel=3", with the leading space that parts it
    // from the file name.
    const QString channelArgument
        = channel > 0 ? QStringLiteral(" --channel=%1").arg(channel) : QString();
    // The cp line expects a licenses folder in the directory the commands run in. Both values go
    // into one arg call, so a file name that holds %2 is not filled in a second time.
    return tr("# The licences accepted here, saved with \"Save licences...\":") + QLatin1Char('\n')
           + QStringLiteral("mkdir -p \"$ANDROID_HOME/licenses\"\n"
                            "cp licenses/* \"$ANDROID_HOME/licenses/\"\n")
           + tr("# The packages of the list:") + QLatin1Char('\n')
           + QStringLiteral("sdkmanager --package_file=%1%2\n")
                 .arg(shellWord(fileName), channelArgument);
}

void PackageListDialog::showList()
{
    const QStringList &paths = ui->installedChoice->isChecked() ? installed : ticked;
    ui->listText->setPlainText(
        PlainText::withVisibleControls(QString::fromUtf8(writePackageList(paths))));
    // An empty list can be looked at but neither saved nor copied.
    ui->saveButton->setEnabled(!paths.isEmpty());
    ui->copyButton->setEnabled(!paths.isEmpty());
}

void PackageListDialog::save()
{
    // Starts in the home folder the first time, and at the last saved file after that.
    const QString suggestion = savedAs.isEmpty() ? QDir::home().filePath(defaultFileName) : savedAs;
    const QString fileName = chooser.choose(this, FileChooser::PackageListToSave, suggestion);
    if (fileName.isEmpty())
        return;
    const QStringList &paths = ui->installedChoice->isChecked() ? installed : ticked;
    const QByteArray bytes = writePackageList(paths);
    QSaveFile file(fileName);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed or
    // short write leaves an existing list as it was. The tests run in this order, and the first
    // failure ends them.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        ui->resultLabel->setText(PlainText::withVisibleControls(
            tr("Could not save %1: %2")
                .arg(QDir::toNativeSeparators(fileName), file.errorString())));
        return;
    }
    // Set only after the commit, so a failed save does not change the next suggestion.
    savedAs = fileName;
    const QString shown = QDir::toNativeSeparators(fileName);
    ui->resultLabel->setText(PlainText::withVisibleControls(
        paths.size() == 1
            ? tr("Saved 1 package in %1.").arg(shown)
            : tr("Saved %1 packages in %2.").arg(QString::number(paths.size()), shown)));
    // Only the file name goes into the command, without its folder, so the command is to be run
    // where the list lies: /work/my set.txt gives 'my set.txt'.
    ui->commandsText->setPlainText(
        PlainText::withVisibleControls(commands(QFileInfo(fileName).fileName(), channel)));
}

void PackageListDialog::saveLicences()
{
    // Suggests the folder of the saved list, so that the licences land beside it as the commands
    // expect.
    const QString suggestion = savedAs.isEmpty() ? QDir::homePath() : QFileInfo(savedAs).path();
    const QString folder = chooser.choose(this, FileChooser::LicenceFolder, suggestion);
    if (folder.isEmpty())
        return;
    const LicenceCopy::Result result = LicenceCopy::copy(sdkRoot, folder);
    QString text;
    // A copy can fail part of the way, so the error and the files copied before it are both told.
    if (!result.error.isEmpty() && !result.copied.isEmpty())
        text = result.error + QLatin1Char(' ')
               + tr("Copied before that: %1.").arg(result.copied.join(QLatin1String(", ")));
    else if (!result.error.isEmpty())
        text = result.error;
    else if (result.copied.isEmpty())
        text = tr("The SDK's licenses folder holds no licence file to copy.");
    else
        text
            = tr("Copied %1 to %2: %3.")
                  .arg(result.copied.size() == 1 ? tr("1 licence file")
                                                 : tr("%1 licence files").arg(result.copied.size()),
                       QDir::toNativeSeparators(QDir(folder).filePath(QStringLiteral("licenses"))),
                       result.copied.join(QLatin1String(", ")));
    // Added whichever text came before, an error included.
    if (!result.passedOver.isEmpty())
        text += QLatin1Char(' ')
                + tr("Passed over, as no licence file: %1.")
                      .arg(result.passedOver.join(QLatin1String(", ")));
    // Told only after a copy without an error.
    if (result.error.isEmpty() && !result.others.isEmpty())
        text += QLatin1Char(' ')
                + tr("The folder held already %1, which this SDK has not accepted; remove them "
                     "for a build machine to accept exactly this SDK's licences.")
                      .arg(result.others.join(QLatin1String(", ")));
    ui->resultLabel->setText(PlainText::withVisibleControls(text));
}
