/*
 * Formats through Qt's default locale; 1536 gives "1.5 kB" in English.
 */
#include "disk/datasize.h"

#include <QLocale>

QString DataSize::text(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}
