#include "tool/releasedtools.h"

#include "tool/toolprocess.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

ReleasedTools::ReleasedTools(QObject *parent)
    : QObject(parent)
{ }

ReleasedTools *ReleasedTools::instance()
{
    static QPointer<ReleasedTools> tools;
    if (!tools)
        tools = new ReleasedTools(QCoreApplication::instance());
    return tools;
}

void ReleasedTools::whenAllEnded(QObject *context, const std::function<void()> &then)
{
    if (isEmpty()) {
        then();
        return;
    }
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(this, &ReleasedTools::allEnded, context, [connection, then] {
        QObject::disconnect(*connection); // once
        then();
    });
}

void ReleasedTools::adopt(ToolProcess *tool)
{
    tool->setParent(this);
    ++living;
    connect(tool, &QObject::destroyed, this, [this] {
        if (--living == 0)
            emit allEnded();
    });
    // Deleted from the event loop, not inside its own signals, which may be on the stack.
    if (tool->state() == QProcess::NotRunning) {
        tool->deleteLater();
        return;
    }
    connect(tool, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), tool,
            &QObject::deleteLater);
    if (tool->state() == QProcess::Running) {
        tool->endGroup();
        return;
    }
    // Until it runs the tool, the child has this program's own signal handlers: it is ended
    // once it has started, or gone when it cannot.
    connect(tool, &QProcess::started, tool, &ToolProcess::endGroup);
    connect(tool, &QProcess::errorOccurred, tool, [tool](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            tool->deleteLater();
    });
}
