#pragma once

#include "listing/packageinfo.h"

#include <QByteArray>

// Reads the standard output of `sdkmanager --list --verbose`, or of a tool that lists in
// another layout, into one record per (path, version), ordered by path and then version,
// compared by UTF-16 code units. Installed records that are out of date carry the version
// of their update. Nothing after a NUL byte is read.
PackageList parsePackageListing(const QByteArray &output);
