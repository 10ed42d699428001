#pragma once

#include <QByteArray>

// A listing shaped like the real tool's `--list --verbose`: headings with dashed lines,
// blank-line separated blocks, Installed Location on a fifth of them (listed again as
// available, as the tool does), Dependencies on some, paths of two to four components
// across a dozen groups, and a second version of every tenth path. It holds `packages`
// distinct (path, version) records.
QByteArray syntheticListing(int packages);
