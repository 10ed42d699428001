#pragma once

#include "listing/bytespan.h"

#include <cstddef>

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
        bool startsWith(const char *prefix, size_t length) const;
        // The text after a label the line starts with: the label's whitespace run is skipped,
        // but never past the line.
        ByteSpan valueAfter(size_t labelLength) const;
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
    Line lineAt(const char *start) const;

    const char *position;
    const char *const limit;
};
