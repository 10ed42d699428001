#include "tool/outputtail.h"

OutputTail::OutputTail(int capacity)
    : capacity(capacity)
{ }

void OutputTail::append(const QByteArray &bytes)
{
    total += bytes.size();
    if (bytes.size() >= capacity) {
        buffer = bytes.right(capacity);
        return;
    }
    buffer += bytes;
    // Trimmed in bulk, so that many small writes do not each move the whole buffer.
    if (buffer.size() > 2 * capacity)
        buffer = buffer.right(capacity);
}

void OutputTail::clear()
{
    buffer.clear();
    total = 0;
}

QByteArray OutputTail::bytes() const
{
    if (!isTruncated())
        return buffer;
    const QByteArray kept = buffer.right(capacity);
    int start = 0;
    // UTF-8 continuation bytes left over from a character that was cut.
    while (start < kept.size() && start < 3 && (uchar(kept.at(start)) & 0xc0) == 0x80)
        ++start;
    return kept.mid(start);
}
