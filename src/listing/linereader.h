#pragma once

#include "listing/bytespan.h"

#include <cstddef>
#include <cstring>

// Reads the tool's output line by line without copying it. A carriage return right before
// the line feed is part of the line end, so Windows output yields the same texts as Unix
// output.
class LineReader
{
public:
    struct Line
    {
        const char *begin = nullptr;
        const char *end = nullptr; // past the text, before any CR LF
        const char *next = nullptr; // start of the following line
        bool terminated = false; // ended by a line feed rather than by the end of the output

        bool isEmpty() const { return begin == end; }
        ByteSpan text() const { return ByteSpan::of(begin, end); }
        bool startsWith(const char *prefix, size_t length) const
        {
            return size_t(end - begin) >= length && std::memcmp(begin, prefix, length) == 0;
        }
        // The text after a label the line starts with: the label's whitespace run is skipped,
        // but never past the line.
        ByteSpan valueAfter(size_t labelLength) const
        {
            const char *value = begin + labelLength;
            while (value < end
                   && (*value == ' ' || *value == '\t' || *value == '\r' || *value == '\v'
                       || *value == '\f'))
                ++value;
            return ByteSpan::of(value, end);
        }
    };

    explicit LineReader(ByteSpan text)
        : position(text.begin)
        , limit(text.end())
    { }

    bool atEnd() const { return position >= limit; }
    Line current() const { return lineAt(position); }
    Line following(const Line &line) const { return lineAt(line.next); }
    bool hasFollowing(const Line &line) const { return line.terminated && line.next < limit; }
    void moveTo(const char *start) { position = start; }
    // Moves on to the line after line and returns line.
    Line take()
    {
        const Line line = current();
        position = line.next;
        return line;
    }

private:
    // Inline with the rest: the readers ask for every line of the output.
    Line lineAt(const char *start) const
    {
        Line line;
        line.begin = start;
        const auto *feed
            = static_cast<const char *>(std::memchr(start, '\n', size_t(limit - start)));
        if (feed) {
            line.terminated = true;
            line.next = feed + 1;
            line.end = (feed > start && feed[-1] == '\r') ? feed - 1 : feed;
        } else {
            line.next = limit;
            line.end = limit;
        }
        return line;
    }

    const char *position;
    const char *const limit;
};
