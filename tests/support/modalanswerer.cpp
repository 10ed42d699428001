/*
 * A timer calls poll() every 10 ms; it counts the visible message boxes, then deals with the
 * active modal widget. A message box is recorded and answered or left open, and any other widget
 * goes to the handler if one is set.
 */
#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>

#include <algorithm>

ModalAnswerer::ModalAnswerer(QObject *parent)
    : QObject(parent)
{
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, this, &ModalAnswerer::poll);
    timer.start();
}

QStringList ModalAnswerer::texts() const
{
    QStringList texts;
    for (const Box &box : seen)
        texts << box.text;
    return texts;
}

void ModalAnswerer::poll()
{
    int open = 0;
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        open += qobject_cast<QMessageBox *>(window) && window->isVisible() ? 1 : 0;
    // Counted before the returns below, so that boxes left open or covered by another are
    // included.
    mostOpen = std::max(mostOpen, open);
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        // A box left open is met again at each tick and must not be recorded twice. The QPointer
        // turns null when its box is destroyed, so a later box at the same address counts as new.
        if (std::any_of(leftOpen.cbegin(), leftOpen.cend(),
                        [box](const QPointer<QMessageBox> &open) { return open == box; }))
            return;
        Box shown;
        shown.text = box->text();
        shown.icon = box->icon();
        shown.title = box->windowTitle();
        shown.buttonCount = box->buttons().size();
        shown.iconPixmapSize = box->iconPixmap().size();
        shown.textFormat = box->textFormat();
        shown.informativeText = box->informativeText();
        // Recorded before the answer, which may close the box.
        seen.append(shown);
        if (!unanswered.isEmpty() && shown.text.startsWith(unanswered)) {
            leftOpen.append(QPointer<QMessageBox>(box));
            return;
        }
        if (QAbstractButton *button
            = answer != QMessageBox::NoButton ? box->button(answer) : nullptr)
            button->click();
        else
            box->accept();
        return;
    }
    if (other)
        other(modal);
}
