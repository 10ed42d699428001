/*
 * Cuts white space off both ends by moving two pointers inward, copying nothing; an all-blank span
 * comes out empty.
 */
#include "listing/bytespan.h"

namespace {

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

} // namespace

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
