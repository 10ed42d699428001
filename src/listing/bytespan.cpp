#include "listing/bytespan.h"

#include <algorithm>
#include <cstring>

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

bool ByteSpan::isAscii() const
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

int ByteSpan::compare(const ByteSpan &other) const
{
    const int common = size == 0 || other.size == 0
                           ? 0
                           : std::memcmp(begin, other.begin, size_t(std::min(size, other.size)));
    return common != 0 ? common : size - other.size;
}

bool ByteSpan::contains(char c) const
{
    return size > 0 && std::memchr(begin, c, size_t(size)) != nullptr;
}

ByteSpan ByteSpan::trimmed() const
{
    const char *first = begin;
    const char *last = end();
    while (first < last && isSpace(*first))
        ++first;
    while (last > first && isSpace(last[-1]))
        --last;
    return of(first, last);
}
