#include "widgets/outputdecoder.h"

#include <QTextCodec>
#include <QTextDecoder>

OutputDecoder::OutputDecoder()
    : decoder(QTextCodec::codecForName("UTF-8")->makeDecoder())
{ }

OutputDecoder::~OutputDecoder() = default;
OutputDecoder::OutputDecoder(OutputDecoder &&) noexcept = default;
OutputDecoder &OutputDecoder::operator=(OutputDecoder &&) noexcept = default;

QString OutputDecoder::decode(const QByteArray &bytes)
{
    // A NUL byte is no text: the rest of its line is hidden, its line end is kept.
    if (!hidingLine && !bytes.contains('\0'))
        return decoder->toUnicode(bytes.constData(), bytes.size());
    QByteArray shown;
    shown.reserve(bytes.size());
    for (const char byte : bytes) {
        if (byte == '\0')
            hidingLine = true;
        else if (byte == '\n')
            hidingLine = false;
        if (!hidingLine)
            shown += byte;
    }
    return decoder->toUnicode(shown.constData(), shown.size());
}
