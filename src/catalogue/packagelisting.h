#pragma once

#include "catalogue/packageinfo.h"

#include <QByteArray>

// Reads the standard output of `sdkmanager --list --verbose` into one record per
// (path, version), ordered by path and then version, compared by UTF-16 code units.
PackageList parsePackageListing(const QByteArray &output);
