// Disk use, timed from outside by scripts/bench.sh beside `du --apparent-size -sb`:
//   disk_size --generate <folder>   writes the tree the benchmark measures and prints the sum of
//                                   its files' sizes
//   disk_size <folder>              measures the folder as the disk usage dialog measures a
//                                   package's folder, and prints the bytes
// The tree is 2,000 folders of 100 files each, in 50 groups of 40. The files are sparse: their
// sizes (0 to 64 KiB) cost no blocks, so the tree takes little more room than its inodes.
#include "disk/folderwalker.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

constexpr int groups = 50;
constexpr int foldersPerGroup = 40;
constexpr int filesPerFolder = 100;

int generate(const QString &root)
{
    qint64 total = 0;
    quint32 state = 2463534242u; // xorshift: the same tree every time
    for (int group = 0; group < groups; ++group) {
        for (int folder = 0; folder < foldersPerGroup; ++folder) {
            const QString path
                = QStringLiteral("%1/group-%2/folder-%3").arg(root).arg(group).arg(folder);
            if (!QDir().mkpath(path)) {
                std::fprintf(stderr, "cannot make %s\n", qPrintable(path));
                return 1;
            }
            for (int file = 0; file < filesPerFolder; ++file) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                const qint64 size = state % 65537;
                QFile out(QStringLiteral("%1/file-%2.bin").arg(path).arg(file));
                if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || !out.resize(size)) {
                    std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
                    return 1;
                }
                total += size;
            }
        }
    }
    std::printf("%lld\n", static_cast<long long>(total));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && std::strcmp(argv[1], "--generate") == 0)
        return generate(QFile::decodeName(argv[2]));
    if (argc != 2) {
        std::fprintf(stderr, "usage: disk_size [--generate] <folder>\n");
        return 2;
    }
    const std::atomic<bool> cancelled{false};
    FolderWalker walker(cancelled);
    const FolderSize size = walker.measure(QByteArray(argv[1]));
    if (size.state != FolderSize::Measured) {
        std::fprintf(stderr, "not measured: %s %s\n", qPrintable(size.unreadableFolder),
                     qPrintable(size.reason));
        return 1;
    }
    std::printf("%lld\n", static_cast<long long>(size.bytes));
    return 0;
}
