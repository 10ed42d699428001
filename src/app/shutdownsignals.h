#pragma once

#include <QObject>
#include <QPointer>

class QSocketNotifier;
class QWidget;

// SIGTERM, SIGINT and SIGHUP end the program the way File > Exit does: the window is
// closed and the event loop left, so that every destructor runs and ends the tools still
// running. The handlers only write the signal's number to a socket; the rest is done from
// the event loop. One object at a time; nothing happens where these signals do not exist.
class ShutdownSignals : public QObject
{
    Q_OBJECT

public:
    explicit ShutdownSignals(QWidget *window, QObject *parent = nullptr);
    ~ShutdownSignals() override;

private:
    void shutDown();

    QPointer<QWidget> window;
    QSocketNotifier *notifier = nullptr;
};
