/*
 * Turns the SDK settings of a build file into package paths. read() hands each statement to
 * visit(), which joins its dotted name, picks the setting and passes it to readSetting() or
 * readPlatformVersion(). These find the tokens of the value and have GradleExpression evaluate
 * them against the sources; packageOf() then makes the path. A handler that takes a statement
 * records either a need or an unreadable entry and returns the index where the statement ends,
 * while returning first means that nothing was taken.
 */
#include "project/buildfilereader.h"

#include "project/gradleexpression.h"
#include "project/gradlesource.h"
#include "project/valuesources.h"

#include <QRegularExpression>

namespace {

// What may follow "platforms;android-", "ndk;" and the like: nothing that would make another
// path of it.
bool isVersionName(const QString &text)
{
    // The first character must be a letter or digit and no semicolon or slash may follow: "35.0.2"
    // passes, while an empty text, "../x" and "35;x" do not.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9._-]*$"));
    return name.match(text).hasMatch();
}

bool isSettingName(const QString &name)
{
    static const QStringList names{
        QStringLiteral("compileSdk"), QStringLiteral("compileSdkVersion"),
        QStringLiteral("compileSdkPreview"), QStringLiteral("buildToolsVersion"),
        QStringLiteral("ndkVersion")};
    return names.contains(name);
}

} // namespace

// sources is kept by reference, so it must outlive this reader.
BuildFileReader::BuildFileReader(const QString &fileName, const ValueSources &sources)
    : fileName(fileName)
    , sources(sources)
{ }

void BuildFileReader::read(const GradleSource &source)
{
    source.forEachStatement(
        [&](const GradleBlocks &blocks, int first) { return visit(source, blocks, first); });
}

int BuildFileReader::visit(const GradleSource &source, const GradleBlocks &blocks, int first)
{
    // What ext sets is read where it is asked for, not as a need of its own.
    if (blocks.contains(QLatin1String("ext")))
        return first;
    // The setting's name, perhaps as android.compileSdk.
    QStringList names{source.at(first).text};
    // last stays on the final token of the dotted name: for android.compileSdk it moves two tokens
    // on from first, and the value is looked for right after it.
    int last = first;
    while (source.at(last + 1).isSymbol(QLatin1String("."))
           && source.at(last + 2).kind == GradleToken::Name) {
        last += 2;
        names << source.at(last).text;
    }
    // compileSdk.set(35) and the like set it too, in a way not read here.
    const int keyAt = names.value(0) == QLatin1String("android") ? 1 : 0;
    // True when more names follow the setting's own: compileSdk.set has two names with the key at
    // 0, android.compileSdk.set three with the key at 1. Plain android.compileSdk has nothing
    // after its key and goes on below.
    if (keyAt + 1 < names.size() && isSettingName(names.at(keyAt))) {
        const int end = source.statementEnd(first);
        addUnreadable(source, first, end, QString());
        return end;
    }
    const QString key = names.takeLast();
    // What is left before the key must be nothing or just android; the same key on another object,
    // as in other.compileSdk, is not this setting.
    if (!names.isEmpty() && names != QStringList{QStringLiteral("android")})
        return first;
    const int after = last + 1;
    if (key == QLatin1String("compileSdk") || key == QLatin1String("compileSdkVersion"))
        return readSetting(source, CompileSdk, first, after);
    if (key == QLatin1String("compileSdkPreview"))
        return readSetting(source, CompileSdkPreview, first, after);
    if (key == QLatin1String("buildToolsVersion"))
        return readSetting(source, BuildTools, first, after);
    if (key == QLatin1String("ndkVersion"))
        return readSetting(source, Ndk, first, after);
    // outward(0) is the innermost block and outward(1) the one around it, so a version counts only
    // directly inside cmake, itself directly inside externalNativeBuild.
    if (key == QLatin1String("version") && names.isEmpty()
        && blocks.outward(1) == QLatin1String("externalNativeBuild")
        && blocks.outward(0) == QLatin1String("cmake"))
        return readSetting(source, Cmake, first, after);
    // Reached for compileSdk { version = ... } because readSetting() returns first at the opening
    // brace and so leaves the block to the walk.
    if (key == QLatin1String("version") && names.isEmpty()
        && blocks.outward(0) == QLatin1String("compileSdk"))
        return readPlatformVersion(source, first, after);
    return first;
}

// Finds the value as the tokens from begin up to, but not including, valueEnd, while end is where
// the whole statement stops. The two differ only for key(value), where the closing parenthesis
// lies between them.
int BuildFileReader::readSetting(const GradleSource &source, Setting setting, int first, int after)
{
    const GradleToken &next = source.at(after);
    int begin = after;
    int valueEnd = 0;
    int end = 0;
    if (next.isSymbol(QLatin1String("{"))) {
        // compileSdk { version = ... }: the walk goes into the block.
        return first;
    }
    if (next.isSymbol(QLatin1String("="))) {
        begin = after + 1;
        valueEnd = end = source.statementEnd(begin);
    } else if (next.isSymbol(QLatin1String("("))) {
        const int close = source.closing(after);
        begin = after + 1;
        valueEnd = close;
        end = close + 1;
        // Besides an unclosed parenthesis, this catches text after the call, as in
        // compileSdkVersion(35) + 1, where the argument alone would be the wrong value.
        if (close < 0 || !source.endsBefore(end)) {
            end = source.statementEnd(after);
            addUnreadable(source, first, end, QString());
            return end;
        }
    } else if (source.endsBefore(after) || next.kind == GradleToken::Symbol) {
        // compileSdk alone, compileSdk.set(...), compileSdk += ...
        end = source.statementEnd(after);
        addUnreadable(source, first, end, QString());
        return end;
    } else {
        valueEnd = end = source.statementEnd(after);
    }
    const GradleExpression::Result value
        = GradleExpression::evaluate(source, begin, valueEnd, sources);
    const QString package = packageOf(setting, value.value);
    // An empty package stands both for a value that could not be worked out and for a known one
    // that does not fit the setting.
    if (package.isEmpty())
        addUnreadable(source, first, end, value.reason);
    else
        add(package, source.at(first).line);
    return end;
}

// version = release(36), release(36) { minorApiLevel = 1 } or preview("Baklava")
int BuildFileReader::readPlatformVersion(const GradleSource &source, int first, int after)
{
    if (!source.at(after).isSymbol(QLatin1String("=")))
        return first;
    const int begin = after + 1;
    const int end = source.statementEnd(begin);
    const GradleToken &kind = source.at(begin);
    const int open = begin + 1;
    // Without a parenthesis after the word, close is -1, the test below fails and the statement is
    // reported as unreadable.
    const int close = source.at(open).isSymbol(QLatin1String("(")) ? source.closing(open) : -1;
    QString reason;
    QString package;
    if (close > open && close < end
        && (kind.isName(QLatin1String("release")) || kind.isName(QLatin1String("preview")))) {
        const GradleExpression::Result argument
            = GradleExpression::evaluate(source, open + 1, close, sources);
        reason = argument.reason;
        // Only release needs a number; preview takes its argument as it stands, so
        // release("Baklava") gives no package.
        const GradleValue api = GradleExpression::asNumber(argument.value);
        if (kind.isName(QLatin1String("preview")) && close + 1 == end) {
            package = packageOf(CompileSdkPreview, argument.value);
        } else if (kind.isName(QLatin1String("release")) && api.isKnown()) {
            QString minor;
            // Without a block, the call must be the last thing in the statement; with one, the
            // closing brace must be. Anything further could change the value.
            bool readable = close + 1 == end;
            if (source.at(close + 1).isSymbol(QLatin1String("{"))) {
                const int blockEnd = source.closing(close + 1);
                readable = blockEnd > 0 && blockEnd + 1 == end;
                // Nothing but minorApiLevel = <number> in the block.
                for (int i = close + 2; readable && i < blockEnd; ++i) {
                    if (source.endsBefore(i) && i < blockEnd)
                        continue;
                    if (!source.at(i).isName(QLatin1String("minorApiLevel"))
                        || !source.at(i + 1).isSymbol(QLatin1String("="))) {
                        readable = false;
                        break;
                    }
                    // The value ends at the closing brace at the latest, so it cannot take in
                    // tokens from beyond the block.
                    const int valueEnd = qMin(source.statementEnd(i + 2), blockEnd);
                    const GradleExpression::Result level
                        = GradleExpression::evaluate(source, i + 2, valueEnd, sources);
                    minor = GradleExpression::asNumber(level.value).text;
                    // A level that is not a number makes the whole setting unreadable rather than
                    // falling back to the plain platform, which would be another package.
                    readable = !minor.isEmpty();
                    if (!readable && !level.reason.isEmpty())
                        reason = level.reason;
                    // The loop's own increment then lands on valueEnd, the first token after the
                    // value.
                    i = valueEnd - 1;
                }
            }
            // release(36) gives "platforms;android-36", and with minorApiLevel = 1
            // "platforms;android-36.1". An empty block leaves minor empty and gives the same path
            // as no block.
            if (readable)
                package = QStringLiteral("platforms;android-") + api.text
                          + (minor.isEmpty() ? QString() : QLatin1Char('.') + minor);
        }
    }
    if (package.isEmpty())
        addUnreadable(source, first, end, reason);
    else
        add(package, source.at(first).line);
    return end;
}

QString BuildFileReader::packageOf(Setting setting, const GradleValue &value)
{
    if (!value.isKnown())
        return QString();
    switch (setting) {
    case CompileSdk: {
        // A number is tried first, so 35 becomes "platforms;android-35". Otherwise the text must
        // already have the prefix, which is then kept: "android-35" gives the same path, while
        // "android-" alone or a bare "Baklava" gives none.
        const GradleValue api = GradleExpression::asNumber(value);
        if (api.isKnown())
            return QStringLiteral("platforms;android-") + api.text;
        const QString prefix = QStringLiteral("android-");
        if (value.text.startsWith(prefix) && isVersionName(value.text.mid(prefix.size())))
            return QStringLiteral("platforms;") + value.text;
        return QString();
    }
    case CompileSdkPreview:
        return isVersionName(value.text) ? QStringLiteral("platforms;android-") + value.text
                                         : QString();
    case BuildTools:
        return isVersionName(value.text) ? QStringLiteral("build-tools;") + value.text : QString();
    case Ndk:
        return isVersionName(value.text) ? QStringLiteral("ndk;") + value.text : QString();
    case Cmake:
        return isVersionName(value.text) ? QStringLiteral("cmake;") + value.text : QString();
    }
    // Each enumerator returns inside the switch, so only a value outside the enum gets here.
    return QString();
}

void BuildFileReader::add(const QString &package, int line)
{
    // Nothing is merged: a package set in two places is listed twice, each with the line its
    // statement starts on.
    found.append({package, fileName, line});
}

void BuildFileReader::addUnreadable(const GradleSource &source, int first, int end,
                                    const QString &reason)
{
    // One arg() call fills all three places at once, so a "%1" within the quoted code is not taken
    // for a place to fill.
    const QString place
        = QStringLiteral("%1:%2: %3")
              .arg(fileName, QString::number(source.at(first).line), source.code(first, end));
    notRead << (reason.isEmpty() ? place : tr("%1 (%2)").arg(place, reason));
}
