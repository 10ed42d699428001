#pragma once

#include "project/gradlevalue.h"

#include <QHash>
#include <QString>

// The entries of gradle.properties, read as Java reads a properties file: "key=value",
// "key: value" or "key value", '#' and '!' comments, lines continued by a backslash and the
// escapes \t, \n, \uXXXX. Every value is a text.
class GradleProperties
{
public:
    static QHash<QString, GradleValue> entries(const QString &text);
};
