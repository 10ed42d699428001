#pragma once

#include <QByteArray>
#include <QByteArrayList>

// The verbose listing as `sdkmanager --list --verbose` prints it, for the tests and
// benchmarks that hand the parser or the window a listing of their own.
namespace ListingText {

// One package's block; a location marks the package installed. No empty line follows it.
QByteArray block(const QByteArray &path, const QByteArray &description, const QByteArray &version,
                 const QByteArray &location = QByteArray(),
                 const QByteArrayList &dependencies = {});

// The installed and the available section around their blocks, then, when updates is not
// null, an updates section with it, and the tool's last line.
QByteArray listing(const QByteArray &installed, const QByteArray &available,
                   const QByteArray &updates = QByteArray());

} // namespace ListingText
