#pragma once

#include <QString>

#include <algorithm>
#include <cstring>

// Text of the tool's output, not decoded yet: most repeated records are merged away before
// their texts are decoded.
struct ByteSpan
{
    const char *begin = nullptr;
    int size = 0;

    static ByteSpan of(const char *begin, const char *end) { return {begin, int(end - begin)}; }

    const char *end() const { return begin + size; }
    bool isEmpty() const { return size == 0; }
    QString text() const { return QString::fromUtf8(begin, size); }
    // Inline, as the parser asks these of every line.
    bool isAscii() const
    {
        quint64 high = 0;
        int i = 0;
        for (; i + 8 <= size; i += 8) {
            quint64 word;
            std::memcpy(&word, begin + i, sizeof word);
            high |= word;
        }
        for (; i < size; ++i)
            high |= uchar(begin[i]);
        return (high & Q_UINT64_C(0x8080808080808080)) == 0;
    }
    // For ASCII, the order of the bytes is the order of the UTF-16 code units.
    int compare(const ByteSpan &other) const
    {
        const int common
            = size == 0 || other.size == 0
                  ? 0
                  : std::memcmp(begin, other.begin, size_t(std::min(size, other.size)));
        return common != 0 ? common : size - other.size;
    }
    bool operator==(const ByteSpan &other) const { return compare(other) == 0; }
    bool contains(char c) const
    {
        return size > 0 && std::memchr(begin, c, size_t(size)) != nullptr;
    }
    // Without white space at either end, as QByteArray::trimmed() cuts it.
    ByteSpan trimmed() const;
};
