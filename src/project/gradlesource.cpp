/*
 * Cuts a build script into tokens and finds where its brackets and statements end. The constructor
 * runs scan, which fills all and blanks the comments in stripped, and then pairBrackets, which
 * gives partners one entry per token. closing, statementEnd and blockName jump by partners instead
 * of searching, so pairing has to come before them. forEachStatement walks the tokens, keeps the
 * stack of open blocks and calls the visitor at the name that starts a statement; the visitor may
 * skip ahead by the index it returns.
 */
#include "project/gradlesource.h"

namespace {

bool isNameStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

bool isNamePart(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

bool isOpening(const GradleToken &token)
{
    return token.kind == GradleToken::Symbol
           && (token.text == QLatin1String("(") || token.text == QLatin1String("[")
               || token.text == QLatin1String("{"));
}

bool isClosing(const GradleToken &token)
{
    return token.kind == GradleToken::Symbol
           && (token.text == QLatin1String(")") || token.text == QLatin1String("]")
               || token.text == QLatin1String("}"));
}

// A line that ends in one of these goes on on the next.
bool carriesOn(const GradleToken &token)
{
    static const char *const signs[]
        = {".", "?.", "=", ",", "+", "-", "*", "/", "?", ":", "&&", "||", "?:", "->", "!"};
    if (token.kind == GradleToken::Name)
        return token.text == QLatin1String("as");
    if (token.kind != GradleToken::Symbol)
        return false;
    for (const char *sign : signs)
        if (token.text == QLatin1String(sign))
            return true;
    return false;
}

// Two-character signs stay one token, so that == is not met as the = of an assignment.
const char *const pairs[]
    = {"?.", "!!", "::", "==", "!=", "<=", ">=", "->", "+=", "-=", "&&", "||", "?:", "*.", ".."};

QChar unescaped(QChar escape)
{
    switch (escape.unicode()) {
    case 'n':
        return QLatin1Char('\n');
    case 't':
        return QLatin1Char('\t');
    case 'r':
        return QLatin1Char('\r');
    case 'b':
        return QLatin1Char('\b');
    case 'f':
        return QLatin1Char('\f');
    default:
        return escape;
    }
}

constexpr int longestCode = 120;

} // namespace

GradleSource::GradleSource(const QString &text, Dialect dialect)
    : source(text)
    , stripped(text)
    , dialect(dialect)
{
    scan();
    pairBrackets();
}

GradleSource::Dialect GradleSource::dialectOf(const QString &fileName)
{
    return fileName.endsWith(QLatin1String(".kts")) ? Kotlin : Groovy;
}

// Any index may be asked for, negative ones too; outside the script there is a line end, which
// lets callers look ahead freely.
const GradleToken &GradleSource::at(int index) const
{
    static const GradleToken none{GradleToken::LineEnd, QString(), false, 0, 0, 0};
    return index >= 0 && index < all.size() ? all.at(index) : none;
}

void GradleSource::add(GradleToken::Kind kind, const QString &text, int start, int end)
{
    all.append({kind, text, false, line, start, end});
}

void GradleSource::scan()
{
    const int n = source.size();
    int i = 0;
    while (i < n) {
        const QChar c = source.at(i);
        const QChar next = i + 1 < n ? source.at(i + 1) : QChar();
        if (c == QLatin1Char('\n')) {
            // Added before the count goes up: a line end belongs to the line it closes.
            add(GradleToken::LineEnd, QStringLiteral("\n"), i, i + 1);
            ++line;
            ++i;
        } else if (c == QLatin1Char('\\') && next == QLatin1Char('\n')) {
            // A line continued by a backslash is one line.
            ++line;
            i += 2;
        } else if (c.isSpace()) {
            ++i;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('/')) {
            const int lineEnd = source.indexOf(QLatin1Char('\n'), i);
            const int end = lineEnd < 0 ? n : lineEnd;
            // Blanked, not cut out: stripped keeps the length of source, so that token offsets
            // hold in both. The line end is left for the next round, which makes a token of it.
            stripped.replace(i, end - i, QString(end - i, QLatin1Char(' ')));
            i = end;
        } else if (c == QLatin1Char('/') && next == QLatin1Char('*')) {
            // Kotlin's block comments nest, Groovy's do not.
            int depth = 0;
            int j = i;
            while (j < n) {
                if (source.at(j) == QLatin1Char('/') && j + 1 < n
                    && source.at(j + 1) == QLatin1Char('*') && (dialect == Kotlin || depth == 0)) {
                    ++depth;
                    j += 2;
                } else if (source.at(j) == QLatin1Char('*') && j + 1 < n
                           && source.at(j + 1) == QLatin1Char('/')) {
                    j += 2;
                    if (--depth == 0)
                        break;
                } else {
                    if (source.at(j) == QLatin1Char('\n'))
                        ++line;
                    ++j;
                }
            }
            // Line ends stay in stripped but give no tokens, so a statement runs on across a
            // comment of several lines.
            for (int k = i; k < j; ++k)
                if (stripped.at(k) != QLatin1Char('\n'))
                    stripped[k] = QLatin1Char(' ');
            i = j;
        } else if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            i = scanString(i);
        } else if (c == QLatin1Char('`') && dialect == Kotlin) {
            int j = i + 1;
            while (j < n && source.at(j) != QLatin1Char('`') && source.at(j) != QLatin1Char('\n'))
                ++j;
            add(GradleToken::Name, source.mid(i + 1, j - i - 1), i, qMin(j + 1, n));
            i = j < n && source.at(j) == QLatin1Char('`') ? j + 1 : j;
        } else if (c.isDigit()) {
            int j = i;
            while (j < n && (source.at(j).isDigit() || source.at(j) == QLatin1Char('_')))
                ++j;
            GradleToken::Kind kind = GradleToken::WholeNumber;
            // A digit must follow the point, so 1..5 and 35.toString() keep a whole number in
            // front.
            if (j + 1 < n && source.at(j) == QLatin1Char('.') && source.at(j + 1).isDigit()) {
                kind = GradleToken::OtherNumber;
                ++j;
            }
            // A suffix makes it another kind of number: 100L and 0x1F are OtherNumber.
            while (j < n && isNamePart(source.at(j))) {
                kind = kind == GradleToken::WholeNumber && source.at(j).isDigit()
                           ? kind
                           : GradleToken::OtherNumber;
                ++j;
            }
            QString digits = source.mid(i, j - i);
            // 1_000 becomes 1000, as GradleExpression::asNumber accepts digits alone.
            if (kind == GradleToken::WholeNumber)
                digits.remove(QLatin1Char('_'));
            add(kind, digits, i, j);
            i = j;
        } else if (isNameStart(c)) {
            int j = i + 1;
            while (j < n && isNamePart(source.at(j)))
                ++j;
            add(GradleToken::Name, source.mid(i, j - i), i, j);
            i = j;
        } else {
            int length = 1;
            for (const char *pair : pairs)
                if (source.midRef(i, 2) == QLatin1String(pair))
                    length = 2;
            add(GradleToken::Symbol, source.mid(i, length), i, i + length);
            i += length;
        }
    }
}

// Groovy's '...' takes no values from elsewhere, Kotlin's '...' is one character; "..." and
// """...""" do in both. Kotlin's """...""" knows no escapes.
int GradleSource::scanString(int at)
{
    // Adds one String token whose text is the content without quotes and returns the index behind
    // it.
    const int n = source.size();
    const QChar quote = source.at(at);
    const QString triple(3, quote);
    const bool isTriple = source.midRef(at, 3) == triple;
    const bool interpolating = quote == QLatin1Char('"');
    const bool escapes = !(dialect == Kotlin && isTriple);
    const int firstLine = line;
    QString value;
    bool interpolated = false;
    int i = at + (isTriple ? 3 : 1);
    while (i < n) {
        const QChar c = source.at(i);
        if (isTriple ? source.midRef(i, 3) == triple : c == quote) {
            i += isTriple ? 3 : 1;
            break;
        }
        if (c == QLatin1Char('\n')) {
            // A string of one line that is not closed ends with its line.
            if (!isTriple)
                break;
            ++line;
        }
        if (escapes && c == QLatin1Char('\\') && i + 1 < n) {
            const QChar escape = source.at(i + 1);
            // With the backslash at i, the digits are i + 2 to i + 5, so i + 5 has to exist.
            if (escape == QLatin1Char('u') && i + 5 < n) {
                bool isHex = false;
                const ushort code = source.midRef(i + 2, 4).toUShort(&isHex, 16);
                if (isHex) {
                    value += QChar(code);
                    i += 6;
                    continue;
                }
            }
            if (escape == QLatin1Char('\n'))
                ++line;
            value += unescaped(escape);
            i += 2;
            continue;
        }
        // Where escapes count, \$ was handled above and does not get here; a $ before a digit or a
        // space is plain text.
        if (interpolating && c == QLatin1Char('$') && i + 1 < n
            && (source.at(i + 1) == QLatin1Char('{') || isNameStart(source.at(i + 1)))) {
            interpolated = true;
            if (source.at(i + 1) == QLatin1Char('{')) {
                // Up to the closing brace, over any strings inside.
                int depth = 0;
                int j = i + 1;
                // Braces are counted so that ${a { b }} ends at its last brace, and strings are
                // skipped so that a brace in quotes does not count.
                while (j < n) {
                    const QChar d = source.at(j);
                    if (d == QLatin1Char('{')) {
                        ++depth;
                    } else if (d == QLatin1Char('}')) {
                        if (--depth == 0) {
                            ++j;
                            break;
                        }
                    } else if (d == QLatin1Char('"') || d == QLatin1Char('\'')) {
                        int k = j + 1;
                        while (k < n && source.at(k) != d && source.at(k) != QLatin1Char('\n'))
                            ++k;
                        j = k;
                    } else if (d == QLatin1Char('\n')) {
                        ++line;
                    }
                    ++j;
                }
                value += source.midRef(i, j - i);
                i = j;
                continue;
            }
        }
        value += c;
        ++i;
    }
    // An unclosed string still gives a token, up to its line end or, for a triple one, the end of
    // the script.
    GradleToken token{GradleToken::String, value, interpolated, firstLine, at, i};
    all.append(token);
    return i;
}

void GradleSource::pairBrackets()
{
    partners.fill(-1, all.size());
    QVector<int> open;
    for (int i = 0; i < all.size(); ++i) {
        if (isOpening(all.at(i))) {
            open.append(i);
        } else if (isClosing(all.at(i)) && !open.isEmpty()) {
            // A closing bracket pairs with the latest open one, whatever its kind. The stack is
            // read before takeLast removes the entry.
            partners[i] = open.constLast();
            partners[open.takeLast()] = i;
        }
    }
}

int GradleSource::closing(int open) const
{
    return open >= 0 && open < all.size() && isOpening(all.at(open)) ? partners.at(open) : -1;
}

// Whether nothing more of a statement stands at index: a closing brace ends it on the same line,
// as in { include(x) }.
bool GradleSource::endsBefore(int index) const
{
    if (index >= all.size())
        return true;
    const GradleToken &token = all.at(index);
    return token.kind == GradleToken::LineEnd || token.isSymbol(QLatin1String(";"))
           || token.isSymbol(QLatin1String("}"));
}

// Brackets are passed over whole, so that a statement costs what it holds at its own level.
int GradleSource::statementEnd(int from) const
{
    // The result is the index of the token that ends the statement, which is not part of it, or
    // the token count where the script ends first.
    for (int i = qMax(from, 0); i < all.size(); ++i) {
        const GradleToken &token = all.at(i);
        if (isOpening(token)) {
            // One that is never closed holds the rest of the script.
            if (partners.at(i) < 0)
                return all.size();
            // Goes to the closing bracket, and the loop steps past it; line ends inside a closure
            // are thus not seen.
            i = partners.at(i);
        } else if (isClosing(token) || token.isSymbol(QLatin1String(";"))) {
            return i;
        } else if (token.kind == GradleToken::LineEnd) {
            if (i > 0 && carriesOn(all.at(i - 1)))
                continue;
            // A next line that starts with a point continues this one, even after blank lines, as
            // in a chain of calls with one call per line.
            int next = i + 1;
            while (next < all.size() && all.at(next).kind == GradleToken::LineEnd)
                ++next;
            if (next < all.size()
                && (all.at(next).isSymbol(QLatin1String("."))
                    || all.at(next).isSymbol(QLatin1String("?."))))
                continue;
            return i;
        }
    }
    return all.size();
}

QString GradleSource::code(int first, int end) const
{
    if (first < 0 || end <= first || end > all.size())
        return QString();
    // Cut from stripped, so comments are gone, and simplified, so several lines become one.
    const int start = all.at(first).start;
    QString text = stripped.mid(start, all.at(end - 1).end - start).simplified();
    if (text.size() > longestCode)
        text = text.left(longestCode - 1) + QChar(0x2026);
    return text;
}

QString GradleSource::blockName(int open) const
{
    // For create("release") { the token before the brace is a closing bracket, and its partner
    // leads back to create. An unpaired one gives -2, and so an empty name.
    int before = open - 1;
    if (at(before).isSymbol(QLatin1String(")")))
        before = partners.at(before) - 1;
    return before >= 0 && all.at(before).kind == GradleToken::Name ? all.at(before).text
                                                                   : QString();
}

void GradleSource::forEachStatement(
    const std::function<int(const GradleBlocks &blocks, int first)> &visit) const
{
    // For every bracket that is open: whether it is a block's brace.
    QVector<bool> braces;
    GradleBlocks blocks;
    bool atStart = true;
    int i = 0;
    while (i < all.size()) {
        const GradleToken &token = all.at(i);
        // Within ( or [ a line end does not start a statement, but a brace inside them opens a
        // block with statements of its own.
        const bool inBlock = braces.isEmpty() || braces.constLast();
        if (token.kind == GradleToken::LineEnd || token.isSymbol(QLatin1String(";"))) {
            atStart = inBlock;
        } else if (token.isSymbol(QLatin1String("{"))) {
            braces.append(true);
            blocks.open(blockName(i));
            atStart = true;
        } else if (token.isSymbol(QLatin1String("}"))) {
            // Up to the block it closes, brackets left open in it included.
            while (!braces.isEmpty() && !braces.constLast())
                braces.removeLast();
            if (!braces.isEmpty()) {
                // blocks holds one name per true in braces, so the two are taken down together.
                braces.removeLast();
                blocks.close();
            }
            atStart = true;
        } else if (token.isSymbol(QLatin1String("(")) || token.isSymbol(QLatin1String("["))) {
            braces.append(false);
            atStart = false;
        } else if (token.isSymbol(QLatin1String(")")) || token.isSymbol(QLatin1String("]"))) {
            // A stray ) or ] takes nothing off when the innermost open bracket is a brace, so it
            // cannot close a block.
            if (!braces.isEmpty() && !braces.constLast())
                braces.removeLast();
            atStart = false;
        } else if (atStart && inBlock && token.kind == GradleToken::Name) {
            atStart = false;
            const int next = visit(blocks, i);
            // A result beyond i is where the walk goes on; i or less means one step. Tokens
            // skipped do not reach braces and blocks, so the visitor has to skip brackets in
            // pairs, as statementEnd does.
            if (next > i) {
                i = next;
                continue;
            }
        } else {
            atStart = false;
        }
        ++i;
    }
}
