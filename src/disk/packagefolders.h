#pragma once

#include "listing/packageinfo.h"

#include <QString>

// Where an installed package lies in the SDK folder.
namespace PackageFolders {

// The package's folder, absolute and spelled under sdkRoot: the listing's location where it
// names one inside the SDK folder (as sdkRoot or as canonicalRoot, the same folder with its
// links resolved, which is how the tool may name it), else the package path with its ';' as
// folder separators. Empty when the path names no folder inside the SDK folder (a part that
// is empty, "." or "..", or holds a folder separator), which no real package path does.
QString of(const QString &sdkRoot, const QString &canonicalRoot, const PackageInfo &package);

// Whether path is folder or lies below it.
bool isWithin(const QString &path, const QString &folder);

} // namespace PackageFolders
