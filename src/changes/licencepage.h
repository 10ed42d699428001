#pragma once

#include "tool/licenceconsent.h"
#include "tool/licencereader.h"
#include "tool/tooloptions.h"

#include <QIcon>
#include <QStringList>
#include <QVector>
#include <QWizardPage>

#include <memory>
#include <set>

class QButtonGroup;

namespace Ui {
class LicencePage;
}

// The wizard's licence page: the licences that the SDK has not accepted yet, as the tool
// lists them, each with its text and the user's choice to accept or decline it. Next waits
// until every one of them is decided.
class LicencePage : public QWizardPage
{
    Q_OBJECT

public:
    explicit LicencePage(QWidget *parent = nullptr);
    ~LicencePage() override;

    // Asks the tool for the licences, unless they were read from it already; the choices
    // made stay when the user comes back to the page.
    void read(const QString &sdkRoot, const QString &program, int channel);
    // What the tool's runs get; before read().
    void setToolOptions(const ToolOptions &options) { toolOptions = options; }
    // What the user agreed to, by which the tool's licence questions are answered.
    LicenceConsent consent() const;

    bool isComplete() const override;
    bool validatePage() override;
    void cleanupPage() override;

private:
    enum class State { NotRead, Reading, Pending, NonePending, Unsupported, Failed };
    enum class Choice { Undecided, Accepted, Declined };

    void stopReading();
    void readEnded();
    void setState(State state, const QString &failure = QString());
    void makeRoom();
    void showLicence();
    void choose(Choice choice);
    void acceptAll();
    // Each decision costs the same however many licences there are: one row is redrawn,
    // and the outcome is counted, not looked for.
    void showChoice(int row);
    void showOutcome();
    bool allAccepted() const;
    QStringList licencesChosen(Choice choice) const;

    const std::unique_ptr<Ui::LicencePage> ui;
    QButtonGroup *choiceButtons;
    LicenceReader *reader = nullptr;
    ToolOptions toolOptions;
    State state = State::NotRead;
    QStringList readFrom; // the SDK, tool and channel the licences shown came from
    QVector<LicenceReader::Licence> licences;
    QVector<Choice> choices;
    std::set<int> undecided; // the rows
    std::set<int> declinedRows; // in row order, for the note
    QIcon acceptedIcon;
    QIcon declinedIcon;
    QIcon undecidedIcon;
};
