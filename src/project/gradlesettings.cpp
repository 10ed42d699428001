#include "project/gradlesettings.h"

#include "project/gradlesource.h"

namespace {

QString projectPath(const QString &name)
{
    return name.startsWith(QLatin1Char(':')) ? name : QLatin1Char(':') + name;
}

} // namespace

GradleSettings::GradleSettings(const QString &fileName)
    : fileName(fileName)
{ }

void GradleSettings::read(const GradleSource &source)
{
    source.forEachStatement([&](const QStringList &, int first) {
        const GradleToken &token = source.at(first);
        if (token.isName(QLatin1String("include")))
            return include(source, first);
        if (token.isName(QLatin1String("project")))
            return move(source, first);
        return first;
    });
}

int GradleSettings::include(const GradleSource &source, int first)
{
    const int after = first + 1;
    if (source.at(after).isSymbol(QLatin1String("."))
        || source.at(after).isSymbol(QLatin1String("=")))
        return first;
    int begin = after;
    int argumentsEnd = 0;
    int end = 0;
    bool readable = true;
    if (source.at(after).isSymbol(QLatin1String("("))) {
        argumentsEnd = source.closing(after);
        if (argumentsEnd < 0)
            return first;
        begin = after + 1;
        end = argumentsEnd + 1;
        if (!source.endsBefore(end)) {
            readable = false;
            end = source.statementEnd(end);
        }
    } else {
        argumentsEnd = end = source.statementEnd(after);
    }
    // The arguments, each a plain string; line ends between them are no arguments.
    QStringList names;
    int strings = 0;
    int others = 0;
    for (int i = begin; i < argumentsEnd; ++i) {
        const GradleToken &token = source.at(i);
        if (token.kind == GradleToken::LineEnd)
            continue;
        if (token.isSymbol(QLatin1String(","))) {
            readable = readable && strings == 1 && others == 0;
            strings = others = 0;
            continue;
        }
        if (token.isPlainString()) {
            ++strings;
            names << token.text;
        } else {
            ++others;
        }
    }
    readable = readable && strings == 1 && others == 0;
    for (const QString &name : qAsConst(names))
        if (!name.isEmpty())
            add(projectPath(name), source.at(first).line, false);
    if (!readable)
        notRead << QStringLiteral("%1:%2: %3")
                       .arg(fileName, QString::number(source.at(first).line),
                            source.code(first, end));
    return end;
}

// project(':x').projectDir = file('y')
int GradleSettings::move(const GradleSource &source, int first)
{
    if (!source.at(first + 1).isSymbol(QLatin1String("(")) || !source.at(first + 2).isPlainString()
        || !source.at(first + 3).isSymbol(QLatin1String(")"))
        || !source.at(first + 4).isSymbol(QLatin1String("."))
        || !source.at(first + 5).isName(QLatin1String("projectDir"))
        || !source.at(first + 6).isSymbol(QLatin1String("=")))
        return first;
    const int end = source.statementEnd(first + 7);
    const QString folder = fileArgument(source, first + 7, end);
    if (folder.isNull())
        notRead << QStringLiteral("%1:%2: %3")
                       .arg(fileName, QString::number(source.at(first).line),
                            source.code(first, end));
    else
        moved.insert(projectPath(source.at(first + 2).text), folder);
    return end;
}

// The folder of file('y'), new File(settingsDir, 'y') or File(rootDir, "y"); else null.
QString GradleSettings::fileArgument(const GradleSource &source, int begin, int end)
{
    const auto symbol = [&source](int index, const char *sign) {
        return source.at(index).isSymbol(QLatin1String(sign));
    };
    if (end == begin + 4 && source.at(begin).isName(QLatin1String("file")) && symbol(begin + 1, "(")
        && source.at(begin + 2).isPlainString() && symbol(begin + 3, ")"))
        return source.at(begin + 2).text;
    int at = begin;
    if (source.at(at).isName(QLatin1String("new")))
        ++at;
    if (!source.at(at).isName(QLatin1String("File")) || !symbol(at + 1, "("))
        return QString();
    at += 2;
    // settingsDir, rootDir, settings.settingsDir, settings.rootDir, rootProject.projectDir
    QStringList base {source.at(at).text};
    while (symbol(at + 1, ".") && source.at(at + 2).kind == GradleToken::Name) {
        at += 2;
        base << source.at(at).text;
    }
    const QString joined = base.join(QLatin1Char('.'));
    static const QStringList roots {QStringLiteral("settingsDir"), QStringLiteral("rootDir"),
                                    QStringLiteral("settings.settingsDir"),
                                    QStringLiteral("settings.rootDir"),
                                    QStringLiteral("rootProject.projectDir")};
    if (!roots.contains(joined) || !symbol(at + 1, ",") || !source.at(at + 2).isPlainString()
        || !symbol(at + 3, ")") || at + 4 != end)
        return QString();
    return source.at(at + 2).text;
}

void GradleSettings::add(const QString &path, int line, bool implied)
{
    const int parentEnd = path.lastIndexOf(QLatin1Char(':'));
    if (parentEnd > 0)
        add(path.left(parentEnd), line, true);
    for (Module &module : found) {
        if (module.path == path) {
            module.implied = module.implied && implied;
            return;
        }
    }
    found.append({path, QString(), line, implied});
}

QString GradleSettings::folderOf(const QString &path) const
{
    const auto move = moved.constFind(path);
    if (move != moved.constEnd())
        return *move;
    const int parentEnd = path.lastIndexOf(QLatin1Char(':'));
    const QString name = path.mid(parentEnd + 1);
    if (parentEnd <= 0)
        return name;
    return folderOf(path.left(parentEnd)) + QLatin1Char('/') + name;
}

QVector<GradleSettings::Module> GradleSettings::modules() const
{
    QVector<Module> resolved = found;
    for (Module &module : resolved)
        module.folder = folderOf(module.path);
    return resolved;
}
