/*
 * Shows or hides a busy bar with its cancel button, and passes a click or Esc on as
 * cancelRequested; nothing is stopped here, and the indicator stays until setBusy(false) is
 * called.
 */
#include "app/scanindicator.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>

ScanIndicator::ScanIndicator(QWidget *parent)
    : QWidget(parent)
    , bar(new QProgressBar(this))
    , cancelButton(new QPushButton(tr("Cancel"), this))
    , cancelShortcut(new QShortcut(QKeySequence(Qt::Key_Escape), this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    bar->setObjectName(QStringLiteral("scanBusyBar"));
    // No range: the bar shows that something goes on, not how far it is.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumWidth(120);
    bar->setMaximumHeight(cancelButton->sizeHint().height() * 2 / 3);
    cancelButton->setObjectName(QStringLiteral("cancelScanButton"));
    cancelButton->setToolTip(tr("Stop the listing (Esc)"));
    layout->addWidget(bar);
    layout->addWidget(cancelButton);
    connect(cancelButton, &QPushButton::clicked, this, &ScanIndicator::cancelRequested);
    connect(cancelShortcut, &QShortcut::activated, this, &ScanIndicator::cancelRequested);
    // The indicator starts out hidden, with button and shortcut off.
    setBusy(false);
}

void ScanIndicator::setBusy(bool busy)
{
    setVisible(busy);
    bar->setVisible(busy);
    cancelButton->setEnabled(busy);
    // Switched off along with the rest, so that Esc is left to other uses in the window while
    // nothing runs.
    cancelShortcut->setEnabled(busy);
}
