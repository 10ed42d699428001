/*
 * Runs a reader for the licences still to be accepted and collects a decision on each. read()
 * starts the reader, its finished signal leads to readEnded(), and setState() rebuilds the page
 * from the result. From then on a click goes through choose() or acceptAll(), which change the
 * choices together with the sets of undecided and declined rows, and showOutcome() brings the
 * note, the box and the wizard's buttons into line. The list's rows, licences and choices share
 * one index, so they have to change together. consent() hands over the decisions and the box.
 */
#include "changes/licencepage.h"
#include "ui_licencepage.h"

#include "widgets/plaintext.h"

#include <QButtonGroup>
#include <QIcon>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QWizard>

#include <algorithm>

LicencePage::LicencePage(QWidget *parent)
    : QWizardPage(parent)
    , ui(std::make_unique<Ui::LicencePage>())
    , choiceButtons(new QButtonGroup(this))
{
    ui->setupUi(this);
    ui->licenceSplitter->setStretchFactor(1, 1);
    // Every row keeps its height and its id its place, whether it shows a choice or none; so
    // the list need not lay out every row again when one shows a choice.
    const int icon = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, ui->licenceList);
    ui->licenceList->setIconSize(QSize(icon, icon));
    ui->licenceList->setUniformItemSizes(true);
    acceptedIcon = style()->standardIcon(QStyle::SP_DialogApplyButton);
    declinedIcon = style()->standardIcon(QStyle::SP_DialogCancelButton);
    // A transparent pixmap of the full icon size holds the icon's place, so the text does not
    // shift when a row gets its icon.
    QPixmap blank(ui->licenceList->iconSize());
    blank.fill(Qt::transparent);
    undecidedIcon = QIcon(blank);
    choiceButtons->addButton(ui->acceptLicence);
    choiceButtons->addButton(ui->declineLicence);
    connect(ui->licenceList, &QListWidget::currentRowChanged, this, &LicencePage::showLicence);
    // clicked comes only from the user's action, not from setChecked(), so showLicence() can set
    // the buttons without recording a choice.
    connect(ui->acceptLicence, &QRadioButton::clicked, this, [this] { choose(Choice::Accepted); });
    connect(ui->declineLicence, &QRadioButton::clicked, this, [this] { choose(Choice::Declined); });
    connect(ui->acceptAllButton, &QPushButton::clicked, this, &LicencePage::acceptAll);
}

// Defined here because the header only declares Ui::LicencePage, and unique_ptr needs the complete
// type to delete it.
LicencePage::~LicencePage() = default;

void LicencePage::read(const QString &sdkRoot, const QString &program, int channel)
{
    const QStringList source{sdkRoot, program, QString::number(channel)};
    // Only these three results are reused. After a failure or a cancelled reading, the same
    // arguments start the tool again.
    const bool read
        = state == State::Pending || state == State::NonePending || state == State::Unsupported;
    if (read && source == readFrom)
        return;
    stopReading();
    readFrom = source;
    // read() can run many times for one wizard; the unique connection keeps stopReading() from
    // being connected again each time.
    if (wizard())
        connect(wizard(), &QDialog::finished, this, &LicencePage::stopReading,
                Qt::UniqueConnection);
    reader = new LicenceReader(sdkRoot, program, channel, this);
    reader->setToolOptions(toolOptions);
    connect(reader, &LicenceReader::finished, this, &LicencePage::readEnded);
    setState(State::Reading);
    reader->start();
}

void LicencePage::stopReading()
{
    // Ends the tool at once; readEnded() takes the page back to where it started.
    if (reader)
        reader->cancel();
}

void LicencePage::readEnded()
{
    // The member is cleared first, so stopReading() no longer reaches a reader that has ended.
    // deleteLater() lets the reader outlive its own signal and the switch below, which still reads
    // from it.
    LicenceReader *done = reader;
    reader = nullptr;
    done->deleteLater();
    switch (done->outcome()) {
    case LicenceReader::Pending:
        // Has to come before setState(), which sizes the choices and fills the list from licences.
        licences = done->licences();
        setState(State::Pending);
        break;
    case LicenceReader::NonePending:
        setState(State::NonePending);
        break;
    case LicenceReader::Unsupported:
        setState(State::Unsupported);
        break;
    case LicenceReader::Failed:
        setState(State::Failed, done->failure());
        break;
    case LicenceReader::Cancelled:
    case LicenceReader::Running:
        setState(State::NotRead);
        break;
    }
}

void LicencePage::setState(State newState, const QString &failure)
{
    // All data is reset before the widgets: a change of the current row calls showLicence(), which
    // reads licences and choices at that row.
    state = newState;
    const bool pending = state == State::Pending;
    if (!pending)
        licences.clear();
    choices = QVector<Choice>(licences.size(), Choice::Undecided);
    undecided.clear();
    declinedRows.clear();
    ui->licenceList->clear();
    ui->licenceText->clear();
    for (int row = 0; row < licences.size(); ++row) {
        ui->licenceList->addItem(PlainText::withVisibleControls(licences.at(row).id));
        // Rows come in ascending order, so the hint at the end spares the set a search.
        undecided.insert(undecided.end(), row);
        showChoice(row);
    }

    switch (state) {
    case State::NotRead:
        ui->licenceStatus->clear();
        break;
    case State::Reading:
        ui->licenceStatus->setText(tr("Reading from sdkmanager which licences of this SDK are "
                                      "not accepted yet..."));
        break;
    case State::Pending:
        ui->licenceStatus->setText(
            tr("These licences of the SDK are not accepted yet. Read each one, then accept or "
               "decline it; sdkmanager records the ones you accept when the changes are "
               "applied."));
        break;
    case State::NonePending:
        ui->licenceStatus->setText(tr("All licences of this SDK are accepted already."));
        break;
    case State::Unsupported:
        ui->licenceStatus->setText(tr("This sdkmanager cannot list its licences. It asks for "
                                      "them during the installation, and they will be "
                                      "accepted."));
        break;
    case State::Failed:
        ui->licenceStatus->setText(
            PlainText::withVisibleControls(failure) + QLatin1Char('\n')
            + tr("The licences that sdkmanager asks for during the installation are accepted "
                 "only if you tick the box below; otherwise an installation that needs one "
                 "stops."));
        break;
    }
    ui->readingBar->setVisible(state == State::Reading);
    ui->licenceSplitter->setVisible(pending);
    ui->acceptLicence->setVisible(pending);
    ui->declineLicence->setVisible(pending);
    ui->acceptAllButton->setVisible(pending);
    // The box states the outcome. Where nothing could be read, it is the user's say over the
    // licences that the tool asks for during the installation.
    ui->checkBox->setEnabled(state == State::Failed);
    // consent() reads this box even while it is disabled, so each state has to set it. For Pending
    // it starts unticked here, and showOutcome() below works it out from the choices.
    ui->checkBox->setChecked(state == State::NotRead || state == State::NonePending
                             || state == State::Unsupported);
    if (pending) {
        // Making the first row current also shows its text, through currentRowChanged.
        ui->licenceList->setCurrentRow(0);
        ui->licenceList->setFocus();
        makeRoom();
    }
    showOutcome();
}

void LicencePage::makeRoom()
{
    // Licences run to pages: the wizard grows for them where the screen has the room.
    if (QWizard *dialog = wizard()) {
        // Never shrinks the wizard, and leaves a tenth of the screen free each way: with 700 by
        // 500 available, the target is 630 by 450 instead of 720 by 540.
        const QSize screen = dialog->screen()->availableGeometry().size();
        dialog->resize(dialog->size().expandedTo(
            QSize(720, 540).boundedTo(screen - QSize(screen.width() / 10, screen.height() / 10))));
    }
    // The ids are short; the text takes what the list does not need, once laid out.
    QTimer::singleShot(0, this, [this] {
        QListWidget *list = ui->licenceList;
        const int needed = list->sizeHintForColumn(0) + 2 * list->frameWidth()
                           + list->verticalScrollBar()->sizeHint().width();
        const int total = ui->licenceSplitter->width() - ui->licenceSplitter->handleWidth();
        // The list gets at most half: of 600 pixels, a list that needs 180 leaves 420 to the text,
        // while one that needs 400 gets 300.
        const int width = std::min(needed, total / 2);
        ui->licenceSplitter->setSizes({width, total - width});
    });
}

void LicencePage::showLicence()
{
    const int row = ui->licenceList->currentRow();
    // The row is -1 while no item is current; the text is then empty and both buttons are
    // disabled.
    const bool shown = row >= 0 && row < licences.size();
    QString text = shown ? PlainText::withVisibleControls(licences.at(row).text) : QString();
    if (shown && licences.at(row).textCut)
        text += QLatin1String("\n\n")
                + tr("[The licence goes on, but its text is shown only up to %L1 characters.]")
                      .arg(PromptScanner::keptLicenceLength);
    ui->licenceText->setPlainText(text);
    ui->acceptLicence->setEnabled(shown);
    ui->declineLicence->setEnabled(shown);
    // Neither is checked until the user decides; an exclusive group would keep one.
    choiceButtons->setExclusive(false);
    ui->acceptLicence->setChecked(shown && choices.at(row) == Choice::Accepted);
    ui->declineLicence->setChecked(shown && choices.at(row) == Choice::Declined);
    choiceButtons->setExclusive(true);
}

void LicencePage::choose(Choice choice)
{
    const int row = ui->licenceList->currentRow();
    if (row < 0 || row >= choices.size())
        return;
    // A row is in undecided, in declinedRows or accepted, never in two of these. Erasing a row
    // that is not in a set does nothing, so a decision can also be changed later.
    if (choice == Choice::Declined)
        declinedRows.insert(row);
    else
        declinedRows.erase(row);
    choices[row] = choice;
    undecided.erase(row);
    showChoice(row);
    showOutcome();
    // On to the next licence not decided yet, as the tool would ask it.
    if (undecided.empty())
        return;
    // Wraps round at the end: with rows 0 and 4 undecided, a decision on row 2 leads to row 4, and
    // one on row 5 leads back to row 0.
    const auto next = undecided.upper_bound(row);
    ui->licenceList->setCurrentRow(next != undecided.end() ? *next : *undecided.begin());
}

void LicencePage::showChoice(int row)
{
    QListWidgetItem *item = ui->licenceList->item(row);
    switch (choices.at(row)) {
    case Choice::Accepted:
        item->setIcon(acceptedIcon);
        item->setToolTip(tr("Accepted"));
        break;
    case Choice::Declined:
        item->setIcon(declinedIcon);
        item->setToolTip(tr("Declined"));
        break;
    case Choice::Undecided:
        item->setIcon(undecidedIcon);
        item->setToolTip(tr("Not decided yet"));
        break;
    }
}

void LicencePage::acceptAll()
{
    // Overrides earlier refusals too, so both sets are emptied along with the change.
    choices.fill(Choice::Accepted);
    undecided.clear();
    declinedRows.clear();
    for (int row = 0; row < choices.size(); ++row)
        showChoice(row);
    showOutcome();
    // The current row stays the same, so no signal refreshes the radio buttons; this call does.
    showLicence();
}

void LicencePage::showOutcome()
{
    ui->declinedNote->setVisible(state == State::Pending && !declinedRows.empty());
    if (!declinedRows.empty()) {
        // The first few by name: a decision costs the same however many were declined.
        constexpr int named = 10;
        QStringList names;
        for (auto row = declinedRows.cbegin(); row != declinedRows.cend() && names.size() < named;
             ++row)
            names << licences.at(*row).id;
        QString declined = names.join(QStringLiteral(", "));
        // With 13 declined, the note names ten and adds "3 more".
        if (declinedRows.size() > size_t(named))
            declined = tr("%1 and %n more", "declined licences", int(declinedRows.size()) - named)
                           .arg(declined);
        ui->declinedNote->setText(
            tr("Declined: %1. sdkmanager skips a package that needs a declined licence, and the "
               "run reports that package as failed.")
                .arg(PlainText::withVisibleControls(declined)));
    }
    // In the other states the box keeps what setState() or, after a failure, the user gave it.
    if (state == State::Pending)
        ui->checkBox->setChecked(allAccepted());
    // Makes the wizard ask isComplete() again; as setState() ends here too, Next also follows the
    // start and end of a reading.
    emit completeChanged();
}

bool LicencePage::allAccepted() const
{
    // A row in neither set is accepted, so two empty sets mean that every licence is, without a
    // walk over choices.
    return undecided.empty() && declinedRows.empty();
}

QStringList LicencePage::licencesChosen(Choice choice) const
{
    QStringList chosen;
    for (int row = 0; row < licences.size(); ++row) {
        if (choices.at(row) == choice)
            chosen << licences.at(row).id;
    }
    return chosen;
}

LicenceConsent LicencePage::consent() const
{
    // Outside Pending there are no licences, so both lists are empty and the box alone carries the
    // consent.
    return LicenceConsent(licencesChosen(Choice::Accepted), licencesChosen(Choice::Declined),
                          ui->checkBox->isChecked());
}

bool LicencePage::isComplete() const
{
    // A failed reading does not hold the user up: only a reading under way or an undecided licence
    // does.
    if (state == State::Reading)
        return false;
    // Every licence needs a decision; a declined one only skips the packages that need it.
    return state != State::Pending || undecided.empty();
}

bool LicencePage::validatePage()
{
    return isComplete();
}

void LicencePage::cleanupPage()
{
    // Going back ends a reading still under way, but a finished result and its choices stay for
    // the next read().
    stopReading();
    QWizardPage::cleanupPage();
}
