#pragma once

#include <QString>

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
    bool isAscii() const;
    // For ASCII, the order of the bytes is the order of the UTF-16 code units.
    int compare(const ByteSpan &other) const;
    bool operator==(const ByteSpan &other) const { return compare(other) == 0; }
    bool contains(char c) const;
    // Without white space at either end, as QByteArray::trimmed() cuts it.
    ByteSpan trimmed() const;
};
