#pragma once

#include <QString>

// Text from outside (package paths, descriptions, licences, the tool's words) shown as the
// text it is: never as markup, and with the controls that reorder text shown rather than
// obeyed.
namespace PlainText {

// The text with each bidirectional control character written out, as "<U+202E>".
QString withVisibleControls(const QString &text);

// Rich text that a tool tip shows as exactly this text, markup and controls included.
QString toolTip(const QString &text);
// The same for a long text: wrapped at its blanks rather than one line wider than the screen.
QString wrappedToolTip(const QString &text);

} // namespace PlainText
