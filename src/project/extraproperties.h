#pragma once

#include "project/gradlevalue.h"

#include <QHash>
#include <QString>

class GradleSource;
class ValueSources;

// The extra properties a root build file sets: ext { name = value }, ext.name = value,
// ext.set("name", value), and in Kotlin extra["name"] = value, extra.set("name", value) and
// val name by extra(value). A value is read as GradleExpression reads one; one that only
// Gradle could work out is kept as unknown, so that reading it says so.
class ExtraProperties
{
public:
    static QHash<QString, GradleValue> read(const GradleSource &source,
                                            const ValueSources &sources);
};
