#pragma once

#include "catalogue/packageinfo.h"

#include <QByteArray>

// Reads the standard output of `sdkmanager --list --verbose` into one record per
// (path, version), ordered by path and then version, compared by UTF-16 code units.
// Installed records that are out of date carry the version of their update: the one the
// tool's "Available Updates:" section names, or, where the listing has no such section,
// the newest later revision that it lists for the same path.
PackageList parsePackageListing(const QByteArray &output);
