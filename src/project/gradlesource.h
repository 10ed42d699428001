#pragma once

#include "project/gradleblocks.h"
#include "project/gradletoken.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// A Groovy or Kotlin build script as tokens. Comments are taken out; strings in either kind
// of quotes, triple-quoted ones included, are one token each, so that nothing inside a
// comment or a string is taken for code.
class GradleSource
{
public:
    enum Dialect { Groovy, Kotlin };

    GradleSource(const QString &text, Dialect dialect);
    // Kotlin for a ".kts" file, Groovy otherwise.
    static Dialect dialectOf(const QString &fileName);

    const QVector<GradleToken> &tokens() const { return all; }
    int size() const { return all.size(); }
    const GradleToken &at(int index) const;

    // The index of the bracket that closes the one at open, or -1.
    int closing(int open) const;
    // Whether a statement ends before the token at index: a line end, ';', '}' or the end.
    bool endsBefore(int index) const;
    // Where the statement that goes on from the token at from ends: the index of the line end,
    // ';' or unmatched closing bracket after it (or size()). A line that ends in an operator,
    // or a next line that starts with '.', carries it on.
    int statementEnd(int from) const;
    // Hands every statement that starts with a name, at any depth, to visit, with the names of
    // the blocks around it, outermost first ("android", "externalNativeBuild", "cmake"). visit
    // returns where the walk goes on: after what it read, or at first to pass it over.
    void
    forEachStatement(const std::function<int(const GradleBlocks &blocks, int first)> &visit) const;
    // The name of the block that the '{' at open starts: the name before it, or before the
    // arguments before it, as in release(36) {; empty for any other block.
    QString blockName(int open) const;
    // The code of the tokens first to end (not included) as written, comments left out and
    // blanks made single, shortened when long.
    QString code(int first, int end) const;

private:
    void scan();
    void pairBrackets();
    int scanString(int at);
    void add(GradleToken::Kind kind, const QString &text, int start, int end);

    QString source;
    // The source with every comment blanked out, line ends kept.
    QString stripped;
    Dialect dialect;
    QVector<GradleToken> all;
    // For each bracket the index of the one that closes or opens it, or -1.
    QVector<int> partners;
    int line = 1;
};
