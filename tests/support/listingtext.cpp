/*
 * Builds the listing by plain concatenation: callers join the results of block() into sections of
 * their own and hand those to listing(), which adds the headings, rules and last line around them.
 */
#include "listingtext.h"

namespace ListingText {

namespace {

const QByteArray rule = "--------------------------------------\n";

} // namespace

QByteArray block(const QByteArray &path, const QByteArray &description, const QByteArray &version,
                 const QByteArray &location, const QByteArrayList &dependencies)
{
    QByteArray text = path + "\n    Description:        " + description
                      + "\n    Version:            " + version + '\n';
    // Tested for null, not for empty: an empty location that is not null still prints its line.
    if (!location.isNull())
        text += "    Installed Location: " + location + '\n';
    if (!dependencies.isEmpty()) {
        text += "    Dependencies:\n";
        for (const QByteArray &dependency : dependencies)
            text += "        " + dependency + '\n';
    }
    return text;
}

QByteArray listing(const QByteArray &installed, const QByteArray &available,
                   const QByteArray &updates)
{
    QByteArray text
        = "Installed packages:\n" + rule + installed + "Available Packages:\n" + rule + available;
    // Null drops the whole section; an empty value keeps the heading and rule with nothing under
    // them.
    if (!updates.isNull())
        text += "Available Updates:\n" + rule + updates;
    return text + "done\n";
}

} // namespace ListingText
