#pragma once

#include <QString>

// One word, number, string, sign or line end of a Groovy or Kotlin build script.
struct GradleToken
{
    enum Kind { Name, WholeNumber, OtherNumber, String, Symbol, LineEnd };

    Kind kind = Symbol;
    // The name, the digits, the string's value (escapes undone) or the sign.
    QString text;
    // A string that takes values from elsewhere ("android-$sdk", "${x}").
    bool interpolated = false;
    int line = 1;
    // Where it stands in the script, as offsets into its text.
    int start = 0;
    int end = 0;

    bool isName(QLatin1String name) const { return kind == Name && text == name; }
    bool isSymbol(QLatin1String sign) const { return kind == Symbol && text == sign; }
    bool isPlainString() const { return kind == String && !interpolated; }
};
