#pragma once

#include "project/gradlevalue.h"

#include <QHash>
#include <QString>

// The [versions] table of a version catalogue (gradle/libs.versions.toml), by accessor: the
// name with '-', '_' and '.' made '.', as Gradle's libs.versions.<accessor> reads it. A
// version given as a table ({ strictly = "..." }) or in any other form is unknown.
class VersionCatalog
{
public:
    static QHash<QString, GradleValue> versions(const QString &toml);
};
