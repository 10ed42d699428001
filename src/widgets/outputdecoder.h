#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QTextDecoder;

// Turns one channel of a tool's output into text as it comes: decoded as one UTF-8 stream, so
// that a character written in two pieces stays whole, and with the rest of a line after a NUL
// byte left out, since that is no text.
class OutputDecoder
{
public:
    OutputDecoder();
    ~OutputDecoder();
    OutputDecoder(OutputDecoder &&) noexcept;
    OutputDecoder &operator=(OutputDecoder &&) noexcept;

    QString decode(const QByteArray &bytes);
    // The output ended: what comes next starts a line of its own, shown.
    void endLine() { hidingLine = false; }

private:
    std::unique_ptr<QTextDecoder> decoder;
    bool hidingLine = false;
};
