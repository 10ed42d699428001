#pragma once

#include "project/gradlevalue.h"

#include <QString>

class GradleSource;
class ValueSources;

// The value of an expression of a build script, where it can be known without running
// Gradle: a literal; a catalogue version (libs.versions.x.get()); an extra property of the
// root build file (rootProject.ext.x, rootProject.ext["x"], rootProject.x,
// rootProject.extra["x"]); a Gradle property (providers.gradleProperty("x").get(),
// property("x"), findProperty("x"), project.property("x")); each perhaps turned into a
// number or a text (.toInt(), .toInteger(), .toString(), as int, as String). Anything else,
// a variable, a calculation or a call, is unknown: it is never guessed.
class GradleExpression
{
public:
    struct Result
    {
        GradleValue value;
        // For an unknown value that names a source: why the source gave nothing.
        QString reason;
    };

    // The expression of the tokens begin to end (not included).
    static Result evaluate(const GradleSource &source, int begin, int end,
                           const ValueSources &sources);

    // The value as a number, if it is or reads as one; else unknown.
    static GradleValue asNumber(const GradleValue &value);
};
