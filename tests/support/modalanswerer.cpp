#include "modalanswerer.h"

#include <QAbstractButton>
#include <QApplication>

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
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    if (auto *box = qobject_cast<QMessageBox *>(modal)) {
        Box shown;
        shown.text = box->text();
        shown.icon = box->icon();
        shown.title = box->windowTitle();
        shown.buttonCount = box->buttons().size();
        shown.iconPixmapSize = box->iconPixmap().size();
        shown.textFormat = box->textFormat();
        shown.informativeText = box->informativeText();
        seen.append(shown);
        if (QAbstractButton *button = answer != QMessageBox::NoButton ? box->button(answer) : nullptr)
            button->click();
        else
            box->accept();
        return;
    }
    if (other)
        other(modal);
}
