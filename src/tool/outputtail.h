#pragma once

#include <QByteArray>

// The last bytes a tool wrote to one channel, kept within a fixed bound, so that a tool
// that writes megabytes costs no more memory than one that writes a page.
class OutputTail
{
public:
    static constexpr int defaultCapacity = 64 * 1024;

    explicit OutputTail(int capacity = defaultCapacity);

    void append(const QByteArray &bytes);
    void clear();

    // The kept bytes, starting at a character boundary where the cut fell inside one.
    QByteArray bytes() const;
    // Every byte ever appended, kept or not.
    qint64 totalSize() const { return total; }
    bool isTruncated() const { return total > capacity; }

private:
    QByteArray buffer;
    int capacity;
    qint64 total = 0;
};
