#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// The blocks around a statement of a build script, outermost first ("android",
// "externalNativeBuild", "cmake"; an empty name for a block without one). Asking whether one
// of them has a name costs the same at any depth.
class GradleBlocks
{
public:
    void open(const QString &name)
    {
        names.append(name);
        ++counts[name];
    }
    void close()
    {
        if (!names.isEmpty())
            --counts[names.takeLast()];
    }

    bool contains(const QString &name) const { return counts.value(name) > 0; }
    // The name of the block that many levels out from the innermost (0), or an empty string.
    QString outward(int levels) const { return names.value(names.size() - 1 - levels); }
    int depth() const { return names.size(); }

private:
    QStringList names;
    QHash<QString, int> counts;
};
