#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

// Answers the modal boxes the code under test opens, as a user would, and keeps what each
// one showed. It polls from the event loop, which the boxes' own loops keep running.
class ModalAnswerer : public QObject
{
    Q_OBJECT

public:
    struct Box
    {
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString title;
        int buttonCount = 0;
        QSize iconPixmapSize;
        Qt::TextFormat textFormat = Qt::AutoText;
        QString informativeText;
    };

    explicit ModalAnswerer(QObject *parent = nullptr);

    // A box that offers this button is answered with it; any other box is accepted.
    void setButton(QMessageBox::StandardButton button) { answer = button; }

    // Called for every modal widget that is not a message box; it must close it.
    void setOtherHandler(std::function<void(QWidget *)> handler) { other = std::move(handler); }
    // A box whose text starts with this is noted once and left open, as a user away from
    // the screen leaves it.
    void leaveOpen(const QString &textStart) { unanswered = textStart; }
    // The most message boxes seen on screen at once.
    int mostOpenAtOnce() const { return mostOpen; }

    const QList<Box> &boxes() const { return seen; }
    QStringList texts() const;
    int count() const { return seen.size(); }

private:
    void poll();

    QTimer timer;
    QList<Box> seen;
    std::function<void(QWidget *)> other;
    QMessageBox::StandardButton answer = QMessageBox::NoButton;
    QString unanswered;
    QList<QPointer<QMessageBox>> leftOpen;
    int mostOpen = 0;
};
