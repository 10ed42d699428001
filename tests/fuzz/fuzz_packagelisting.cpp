// libFuzzer entry for the listing parser. Besides the sanitizers' own checks it asserts
// what every caller relies on, so a wrong result counts as a finding, not only a crash.
#include "listing/packagelisting.h"
#include "listing/revision.h"

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

int sign(int value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray output = QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size));
    const PackageList packages = parsePackageListing(output);

    for (int i = 0; i < packages.size(); ++i) {
        const PackageInfo &p = packages.at(i);
        require(!p.path.isEmpty());
        require(!p.path.contains(QLatin1Char(' ')) && !p.path.contains(QLatin1Char('\n')));
        require(!p.version.contains(QLatin1Char('\n')));
        require(!p.description.contains(QLatin1Char('\n')));
        require(!p.path.contains(QChar(0)) && !p.description.contains(QChar(0)));
        // An update belongs to an installed record and names another version.
        require(p.updateVersion.isEmpty() || (p.installed && p.updateVersion != p.version));
        require(!p.updateVersion.contains(QLatin1Char('\n')));
        require(!p.updateVersion.contains(QChar(0)));
        // Ordered by path, then version, and unique.
        if (i > 0) {
            const PackageInfo &q = packages.at(i - 1);
            const int byPath = QString::compare(q.path, p.path);
            require(byPath < 0 || (byPath == 0 && QString::compare(q.version, p.version) < 0));
            // Revisions compared either way agree.
            const Revision a = Revision::fromString(q.version);
            const Revision b = Revision::fromString(p.version);
            require(sign(a.compare(b)) == -sign(b.compare(a)));
            require((a < b) == (b > a) && (a == b) == (a.compare(b) == 0));
        }
    }

    // Windows line ends read like Unix ones.
    if (!output.contains('\r')) {
        QByteArray windows = output;
        windows.replace("\n", "\r\n");
        require(parsePackageListing(windows) == packages);
    }
    // Nothing after a NUL byte counts.
    const int nul = output.indexOf('\0');
    if (nul >= 0)
        require(parsePackageListing(output.left(nul)) == packages);
    return 0;
}
