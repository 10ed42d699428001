/*
 * Finds the bounds of a line by searching for the next line feed, and hands out pointers into the
 * text.
 */
#include "listing/linereader.h"

#include <cstring>

bool LineReader::Line::startsWith(const char *prefix, size_t length) const
{
    return size_t(end - begin) >= length && std::memcmp(begin, prefix, length) == 0;
}

ByteSpan LineReader::Line::valueAfter(size_t labelLength) const
{
    const char *value = begin + labelLength;
    while (
        value < end
        && (*value == ' ' || *value == '\t' || *value == '\r' || *value == '\v' || *value == '\f'))
        ++value;
    return ByteSpan::of(value, end);
}

LineReader::Line LineReader::lineAt(const char *start) const
{
    Line line;
    line.begin = start;
    const auto *feed = static_cast<const char *>(std::memchr(start, '\n', size_t(limit - start)));
    if (feed) {
        line.terminated = true;
        line.next = feed + 1;
        // On an empty line feed equals start, and feed[-1] would belong to the previous line or
        // lie before the text.
        line.end = (feed > start && feed[-1] == '\r') ? feed - 1 : feed;
    } else {
        // With next at limit, take() on this last line makes atEnd() true.
        line.next = limit;
        line.end = limit;
    }
    return line;
}
