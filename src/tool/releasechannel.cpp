/*
 * Maps a channel number to its translated name, with an empty string for unknown numbers.
 */
#include "tool/releasechannel.h"

QString ReleaseChannel::name(int channel)
{
    switch (channel) {
    case Stable:
        return tr("Stable");
    case Beta:
        return tr("Beta");
    case Dev:
        return tr("Dev");
    case Canary:
        return tr("Canary");
    default:
        return QString();
    }
}
