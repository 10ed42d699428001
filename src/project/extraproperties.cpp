/*
 * Collects the extra properties a build script sets, by name, in the order of its statements. Each
 * statement is matched against the Groovy and Kotlin ways of setting one; on a match, define()
 * evaluates the value and the walk resumes after it. The properties found so far feed each later
 * evaluation, so the order of the script decides what a value can see.
 */
#include "project/extraproperties.h"

#include "project/gradleexpression.h"
#include "project/gradlesource.h"
#include "project/valuesources.h"

QHash<QString, GradleValue> ExtraProperties::read(const GradleSource &source,
                                                  const ValueSources &sources)
{
    QHash<QString, GradleValue> found;
    const auto symbol = [&source](int index, const char *sign) {
        return source.at(index).isSymbol(QLatin1String(sign));
    };
    // Each value may read the ones set before it.
    const auto define = [&](const QString &name, int begin, int end) {
        // The copy leaves the caller's sources as they were. With a = 35 and then b = a, b sees a;
        // in the opposite order it does not. A name set again replaces its earlier value, even
        // when the new one could not be worked out.
        ValueSources known = sources;
        known.setExtras({found, QString()});
        found.insert(name, GradleExpression::evaluate(source, begin, end, known).value);
    };
    // set("name", value) at index; the index after it, or -1.
    const auto setCall = [&](int at) {
        // For set("a", 1) the name is at + 2, the value starts at at + 4, after the comma, and
        // close is at + 5. A name that is not a plain string cannot be known here, so the call is
        // passed over.
        if (!source.at(at).isName(QLatin1String("set")) || !symbol(at + 1, "(")
            || !source.at(at + 2).isPlainString() || !symbol(at + 3, ","))
            return -1;
        const int close = source.closing(at + 1);
        if (close < 0)
            return -1;
        define(source.at(at + 2).text, at + 4, close);
        return close + 1;
    };

    source.forEachStatement([&](const GradleBlocks &blocks, int first) {
        const GradleToken &token = source.at(first);
        // Only the innermost block counts: directly inside ext, a bare name = value sets a
        // property.
        if (blocks.outward(0) == QLatin1String("ext")) {
            if (symbol(first + 1, "=")) {
                const int end = source.statementEnd(first + 2);
                define(token.text, first + 2, end);
                return end;
            }
            // setCall() gives -1 when nothing matched; qMax turns that into first, which tells the
            // walk that nothing was taken.
            return qMax(first, setCall(first));
        }
        int at = first;
        // The prefix is skipped, so project.ext.a and rootProject.ext.a both define the same plain
        // name a as ext.a does.
        if ((token.isName(QLatin1String("project")) || token.isName(QLatin1String("rootProject")))
            && symbol(first + 1, "."))
            at += 2;
        const GradleToken &holder = source.at(at);
        if (holder.isName(QLatin1String("ext")) && symbol(at + 1, ".")) {
            if (source.at(at + 2).kind == GradleToken::Name && symbol(at + 3, "=")) {
                const int end = source.statementEnd(at + 4);
                define(source.at(at + 2).text, at + 4, end);
                return end;
            }
            return qMax(first, setCall(at + 2));
        }
        if (holder.isName(QLatin1String("extra"))) {
            if (symbol(at + 1, "[") && source.at(at + 2).isPlainString() && symbol(at + 3, "]")
                && symbol(at + 4, "=")) {
                const int end = source.statementEnd(at + 5);
                define(source.at(at + 2).text, at + 5, end);
                return end;
            }
            if (symbol(at + 1, "."))
                return qMax(first, setCall(at + 2));
        }
        // val name: Type by extra(value)
        if (token.isName(QLatin1String("val")) && source.at(first + 1).kind == GradleToken::Name) {
            int by = first + 2;
            // Steps over the colon and a type of one token; a longer type, such as one with type
            // arguments, does not match, and the property is left out.
            if (symbol(by, ":"))
                by += 2;
            if (source.at(by).isName(QLatin1String("by"))
                && source.at(by + 1).isName(QLatin1String("extra")) && symbol(by + 2, "(")) {
                const int close = source.closing(by + 2);
                if (close > 0) {
                    define(source.at(first + 1).text, by + 3, close);
                    return close + 1;
                }
            }
        }
        return first;
    });
    return found;
}
