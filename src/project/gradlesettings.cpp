/*
 * Gathers the modules of a settings script and the folders they live in. read walks the statements
 * and hands include and project statements to methods that return the token to go on from, or
 * first when the statement is not of their form. Modules go into found in the order of the script,
 * with index giving the place of a path, while moves are kept apart in moved. Folders are worked
 * out in modules, after reading, so a move counts wherever it stands and for the modules below it
 * too.
 */
#include "project/gradlesettings.h"

#include "project/gradlesource.h"

namespace {

// include 'app' and project(':app') must meet under one key, so a missing leading colon is added.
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
    // The blocks are not looked at: an include inside a block counts like one outside.
    source.forEachStatement([&](const GradleBlocks &, int first) {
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
        // More code after the bracket makes the statement unreadable, and end moves on so that the
        // report shows all of it.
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
    // Counts strings and other tokens between commas; an argument is readable with one string and
    // nothing else. include ':a', x adds :a, then reports the statement because x leaves strings
    // at 0 and others at 1.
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
    // The last argument has no comma after it, so it is checked here; an include without arguments
    // fails here too.
    readable = readable && strings == 1 && others == 0;
    for (const QString &name : qAsConst(names)) {
        if (name.isEmpty())
            continue;
        const QString path = projectPath(name);
        // Paths start with a colon, so the colons count the levels: ':lib:core' has two.
        if (path.count(QLatin1Char(':')) > maxLevels) {
            notRead << tr("%1:%2: project %3 has more than %4 levels; skipped")
                           .arg(fileName, QString::number(source.at(first).line),
                                path.left(60) + QChar(0x2026), QString::number(maxLevels));
            continue;
        }
        add(path, source.at(first).line, false);
    }
    if (!readable)
        notRead << QStringLiteral("%1:%2: %3")
                       .arg(fileName, QString::number(source.at(first).line),
                            source.code(first, end));
    return end;
}

// project(':x').projectDir = file('y')
int GradleSettings::move(const GradleSource &source, int first)
{
    // Six tokens follow project before the value, which puts its first token at first + 7. at
    // gives a line end past the last token, so a short statement fails the tests.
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
    // The exact length refuses anything after the bracket, such as file('y').parentFile.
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
    QStringList base{source.at(at).text};
    while (symbol(at + 1, ".") && source.at(at + 2).kind == GradleToken::Name) {
        at += 2;
        base << source.at(at).text;
    }
    const QString joined = base.join(QLatin1Char('.'));
    static const QStringList roots{QStringLiteral("settingsDir"), QStringLiteral("rootDir"),
                                   QStringLiteral("settings.settingsDir"),
                                   QStringLiteral("settings.rootDir"),
                                   QStringLiteral("rootProject.projectDir")};
    // A comma, a string and a bracket must end the range: in new File(settingsDir, 'y') the base
    // is token 3 and the range ends at 7.
    if (!roots.contains(joined) || !symbol(at + 1, ",") || !source.at(at + 2).isPlainString()
        || !symbol(at + 3, ")") || at + 4 != end)
        return QString();
    return source.at(at + 2).text;
}

void GradleSettings::add(const QString &path, int line, bool implied)
{
    // Its parents first: ':a:b' includes ':a'.
    const QStringList names = path.mid(1).split(QLatin1Char(':'));
    QString each;
    for (int level = 0; level < names.size(); ++level) {
        each += QLatin1Char(':') + names.at(level);
        const bool parent = level + 1 < names.size();
        const auto known = index.constFind(each);
        if (known != index.constEnd()) {
            // implied stays true until the path is named itself: ':lib:core' adds ':lib' as
            // implied, a later include ':lib' clears it, and no further use as a parent sets it
            // again.
            found[*known].implied = found.at(*known).implied && (implied || parent);
            continue;
        }
        index.insert(each, found.size());
        found.append({each, QString(), line, implied || parent});
    }
}

QString GradleSettings::folderOf(const QString &path) const
{
    // The nearest of the module and its parents that was moved, and the names below it.
    QString folder;
    QString each = path;
    while (true) {
        const auto move = moved.constFind(each);
        const int parentEnd = each.lastIndexOf(QLatin1Char(':'));
        const QString name = each.mid(parentEnd + 1);
        // Climbs from the module upwards: for ':lib:core' with ':lib' moved to x, the first round
        // collects core and the second finds the move, giving x/core. Without a move it gives
        // lib/core.
        if (move != moved.constEnd())
            return folder.isEmpty() ? *move : *move + QLatin1Char('/') + folder;
        folder = folder.isEmpty() ? name : name + QLatin1Char('/') + folder;
        if (parentEnd <= 0)
            return folder;
        each = each.left(parentEnd);
    }
}

QVector<GradleSettings::Module> GradleSettings::modules() const
{
    QVector<Module> resolved = found;
    // Fills a copy, so found keeps its folders empty and reading may go on afterwards.
    for (Module &module : resolved)
        module.folder = folderOf(module.path);
    return resolved;
}
