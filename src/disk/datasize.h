#pragma once

#include <QString>

// Sizes as the user's locale writes them, one decimal, in steps of 1024: "2.9 GB", "512 bytes".
namespace DataSize {

QString text(qint64 bytes);

} // namespace DataSize
