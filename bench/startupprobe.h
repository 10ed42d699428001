#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

// Ends a start-up probe once its window has painted for the first time, which is when a
// user would see it. Both probes use it, so that they differ only in the window they show.
// A window that never paints ends the probe with exit code 3 rather than letting the
// timing run hang.
class FirstPaintQuit : public QObject
{
public:
    explicit FirstPaintQuit(QWidget *window)
        : QObject(window)
    {
        window->installEventFilter(this);
        QTimer::singleShot(10000, this, [] {
            std::fputs("the window was never painted\n", stderr);
            QCoreApplication::exit(3);
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            // Queued, so that this first paint is finished and flushed before the exit.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool painted = false;
};

// The no-SDK state is the one measured: with an SDK named or in its default folder the
// window would start a scan, and the probe would time that too.
inline void requireNoSdk()
{
    for (const char *name : {"ANDROID_SDK_HOME", "ANDROID_HOME", "ANDROID_SDK_ROOT"}) {
        if (!qEnvironmentVariableIsEmpty(name)) {
            std::fprintf(stderr, "unset %s: the probe times the window without an SDK\n", name);
            std::exit(2);
        }
    }
    if (QDir(QDir::homePath() + QStringLiteral("/Android/Sdk")).exists()) {
        std::fputs("~/Android/Sdk exists: run the probe with another HOME, so that it times "
                   "the window without an SDK\n",
                   stderr);
        std::exit(2);
    }
}
