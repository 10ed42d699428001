#pragma once

#include <QObject>

#include <functional>

class ToolProcess;

// The tools let go of before they ended: each is ended with everything it started and
// deleted once it is gone, and nothing waits for it. Whoever must not start another tool
// beside a dying one asks whether any is left.
class ReleasedTools : public QObject
{
    Q_OBJECT

public:
    // The one for the application, which ends those still there when it ends.
    static ReleasedTools *instance();

    // Takes tool over from its owner and ends it.
    void adopt(ToolProcess *tool);
    bool isEmpty() const { return living == 0; }
    // Calls then now when none is left, else once the last has ended; not once context is gone.
    void whenAllEnded(QObject *context, const std::function<void()> &then);

signals:
    // The last of them has ended.
    void allEnded();

private:
    explicit ReleasedTools(QObject *parent);

    int living = 0;
};
