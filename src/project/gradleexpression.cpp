/*
 * Works out the value of a token range without running the script, or answers unknown. evaluate
 * copies the range into a Parser, where expression handles casts, primary handles a literal, a
 * bracket or a name, and a name is read by chain into links that resolved matches against a few
 * fixed shapes. Values of those shapes come from ValueSources, and the reason for a failed lookup
 * is kept aside for whole to hand back. The parsing methods share the cursor at; an unknown value
 * is their sign of failure, after which the cursor's place no longer matters.
 */
#include "project/gradleexpression.h"

#include "project/gradlesource.h"
#include "project/valuesources.h"

#include <QStringList>
#include <QVector>

namespace {

// One link of a chain such as rootProject.ext["x"] or providers.gradleProperty("x").get().
struct Link
{
    enum Kind { Name, Call, Index };
    Kind kind = Name;
    QString name;
    // The one text argument of a call or an index; calls without one have none.
    bool hasArgument = false;
    QString argument;
};

// An argument rules a conversion out: toInt("x") stays an ordinary call, which no shape in
// resolved accepts.
bool isConversion(const Link &link)
{
    return link.kind == Link::Call && !link.hasArgument
           && (link.name == QLatin1String("toInt") || link.name == QLatin1String("toInteger")
               || link.name == QLatin1String("toString"));
}

// Takes method names and type names alike, so .toInteger() and as int share it. The number 35
// turned toString becomes the text 35; a target not listed, such as Long, makes the value unknown.
GradleValue converted(const GradleValue &value, const QString &to)
{
    if (!value.isKnown())
        return value;
    if (to == QLatin1String("toString") || to == QLatin1String("String"))
        return {GradleValue::Text, value.text};
    if (to == QLatin1String("toInt") || to == QLatin1String("toInteger")
        || to == QLatin1String("int") || to == QLatin1String("Int")
        || to == QLatin1String("Integer"))
        return GradleExpression::asNumber(value);
    return GradleValue();
}

class Parser
{
public:
    // Line ends inside an expression only carry it on.
    Parser(const GradleSource &source, int begin, int end, const ValueSources &sources)
        : sources(sources)
    {
        for (int i = begin; i < end; ++i)
            if (source.at(i).kind != GradleToken::LineEnd)
                tokens.append(source.at(i));
        this->end = tokens.size();
    }

    GradleExpression::Result whole()
    {
        GradleValue value = expression();
        // Tokens left over mean that just a part was understood: 35 + 1 stops at the plus with one
        // token of three read, and must not pass for 35.
        if (at != end)
            value = GradleValue();
        return {value, value.isKnown() ? QString() : reason};
    }

private:
    const GradleToken &token(int offset = 0) const
    {
        // Reading past the end gives a line end, a kind the constructor filters out, so looking
        // ahead needs no check of its own and matches nothing in the expression.
        static const GradleToken none{GradleToken::LineEnd, QString(), false, 0, 0, 0};
        return at + offset < end ? tokens.at(at + offset) : none;
    }

    bool take(QLatin1String sign)
    {
        if (!token().isSymbol(sign))
            return false;
        ++at;
        return true;
    }

    GradleValue expression()
    {
        GradleValue value = primary();
        // An unknown value ends the loop, as no cast can make it known again. "35" as int starts
        // as a text, takes two more tokens and ends as the number 35; !! is passed over without
        // touching the value.
        while (value.isKnown() && at < end) {
            if (token().isName(QLatin1String("as")) && token(1).kind == GradleToken::Name) {
                value = converted(value, token(1).text);
                at += 2;
                // Kotlin's nullable types: as Int?
                take(QLatin1String("?"));
            } else if (!take(QLatin1String("!!"))) {
                break;
            }
        }
        return value;
    }

    GradleValue primary()
    {
        if (take(QLatin1String("("))) {
            GradleValue value = expression();
            if (!take(QLatin1String(")")))
                return GradleValue();
            return conversions(value);
        }
        const GradleToken &first = token();
        if (first.kind == GradleToken::WholeNumber) {
            ++at;
            // Through asNumber, so a literal of ten digits or more is unknown instead of
            // overflowing.
            return conversions(GradleExpression::asNumber({GradleValue::Text, first.text}));
        }
        if (first.isPlainString()) {
            ++at;
            return conversions({GradleValue::Text, first.text});
        }
        if (first.kind == GradleToken::Name)
            return reference(chain());
        return GradleValue();
    }

    // Conversions written after a literal or a bracket: ("35").toInteger().
    GradleValue conversions(GradleValue value)
    {
        while (token().isSymbol(QLatin1String(".")) && token(1).kind == GradleToken::Name
               && token(2).isSymbol(QLatin1String("(")) && token(3).isSymbol(QLatin1String(")"))) {
            value = converted(value, token(1).text);
            // converted also knows type names such as String and int, which are no methods; this
            // check turns "35".String() away.
            if (!isConversion({Link::Call, token(1).text, false, QString()}))
                return GradleValue();
            at += 4;
        }
        return value;
    }

    // A call's or an index's argument: nothing, or one plain string. False for any other.
    bool argument(Link &link, QLatin1String closing)
    {
        // The opening bracket is already taken. Empty brackets succeed with hasArgument unset,
        // which lets chain refuse x[] and accept get().
        if (take(closing))
            return true;
        if (!token().isPlainString() || !token(1).isSymbol(closing))
            return false;
        link.hasArgument = true;
        link.argument = token().text;
        at += 2;
        return true;
    }

    // Reads the longest run of links from the name under the cursor.
    // providers.gradleProperty("x").get() becomes the name providers, the call gradleProperty with
    // x, and the call get without an argument. An empty result means an argument that is not one
    // plain string.
    QVector<Link> chain()
    {
        QVector<Link> links{{Link::Name, token().text, false, QString()}};
        ++at;
        while (at < end) {
            if (token().isSymbol(QLatin1String("(")) && links.constLast().kind == Link::Name) {
                ++at;
                links.last().kind = Link::Call;
                if (!argument(links.last(), QLatin1String(")")))
                    return {};
            } else if (take(QLatin1String("["))) {
                Link index{Link::Index, QString(), false, QString()};
                if (!argument(index, QLatin1String("]")) || !index.hasArgument)
                    return {};
                links.append(index);
            } else if ((token().isSymbol(QLatin1String("."))
                        || token().isSymbol(QLatin1String("?.")))
                       && token(1).kind == GradleToken::Name) {
                links.append({Link::Name, token(1).text, false, QString()});
                at += 2;
            } else {
                break;
            }
        }
        return links;
    }

    static bool isName(const Link &link, const char *name)
    {
        return link.kind == Link::Name && link.name == QLatin1String(name);
    }

    static bool isCall(const Link &link, const char *name, bool withArgument)
    {
        return link.kind == Link::Call && link.name == QLatin1String(name)
               && link.hasArgument == withArgument;
    }

    // An expression makes at most one lookup, so the reason is not overwritten by a later one.
    GradleValue looked(const ValueSources::Lookup &lookup)
    {
        if (!lookup.value.isKnown())
            reason = lookup.reason;
        return lookup.value;
    }

    GradleValue reference(QVector<Link> links)
    {
        // Conversions are taken off the end and put in front of the list, which restores the
        // written order: rootProject.x.toString().toInteger() looks up x, then applies toString,
        // then toInteger.
        QStringList conversions;
        while (!links.isEmpty() && isConversion(links.constLast()))
            conversions.prepend(links.takeLast().name);
        GradleValue value = resolved(links);
        for (const QString &conversion : qAsConst(conversions))
            value = converted(value, conversion);
        return value;
    }

    GradleValue resolved(const QVector<Link> &links)
    {
        const int n = links.size();
        if (n == 0)
            return GradleValue();
        // libs.versions.compile.sdk.get()
        if (n >= 4 && isName(links.at(0), "libs") && isName(links.at(1), "versions")
            && isCall(links.at(n - 1), "get", false)) {
            QStringList parts;
            // Between versions and get only plain names may stand; compile and sdk join to
            // compile.sdk.
            for (int i = 2; i < n - 1; ++i) {
                if (links.at(i).kind != Link::Name)
                    return GradleValue();
                parts << links.at(i).name;
            }
            return looked(sources.catalogueVersion(parts.join(QLatin1Char('.'))));
        }
        // providers.gradleProperty("x").get()
        if (n == 3 && isName(links.at(0), "providers")
            && isCall(links.at(1), "gradleProperty", true) && isCall(links.at(2), "get", false))
            return looked(sources.gradleProperty(links.at(1).argument));
        // property("x"), findProperty("x"), project.property("x"), project.findProperty("x")
        const int call = n == 2 && isName(links.at(0), "project") ? 1 : 0;
        // With project in front the call is link 1 of 2, else link 0 of 1; any other length fails
        // here.
        if (n == call + 1
            && (isCall(links.at(call), "property", true)
                || isCall(links.at(call), "findProperty", true)))
            return looked(sources.projectProperty(links.at(call).argument));
        if (!isName(links.at(0), "rootProject"))
            return GradleValue();
        // rootProject.x
        if (n == 2 && links.at(1).kind == Link::Name && !isName(links.at(1), "ext")
            && !isName(links.at(1), "extra"))
            return looked(sources.projectProperty(links.at(1).name));
        if (n != 3 || !(isName(links.at(1), "ext") || isName(links.at(1), "extra")))
            return GradleValue();
        // rootProject.ext.x, rootProject.ext["x"], rootProject.extra["x"], ....get("x")
        const Link &last = links.at(2);
        // A dotted name counts after ext alone; rootProject.extra.x ends as unknown, while
        // extra["x"] and extra.get("x") are looked up below.
        if (isName(links.at(1), "ext") && last.kind == Link::Name)
            return looked(sources.projectProperty(last.name));
        if (last.kind == Link::Index || isCall(last, "get", true))
            return looked(sources.projectProperty(last.argument));
        return GradleValue();
    }

    QVector<GradleToken> tokens;
    int at = 0;
    int end = 0;
    const ValueSources &sources;
    QString reason;
};

} // namespace

GradleExpression::Result GradleExpression::evaluate(const GradleSource &source, int begin, int end,
                                                    const ValueSources &sources)
{
    if (begin >= end)
        return {};
    return Parser(source, begin, end, sources).whole();
}

GradleValue GradleExpression::asNumber(const GradleValue &value)
{
    if (value.kind == GradleValue::Number)
        return value;
    const QString digits = value.text.trimmed();
    // Nine digits at most, since 999999999 fits an int and ten digits may not. A sign or a point
    // is no digit, so -1 and 3.5 stay unknown.
    bool isNumber = !digits.isEmpty() && digits.size() <= 9;
    for (const QChar c : digits)
        isNumber = isNumber && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (value.kind != GradleValue::Text || !isNumber)
        return GradleValue();
    // Written back from the int, so a text 035 gives 35.
    return {GradleValue::Number, QString::number(digits.toInt())};
}
