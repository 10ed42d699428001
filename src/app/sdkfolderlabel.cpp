#include "app/sdkfolderlabel.h"

#include "tool/releasechannel.h"
#include "widgets/plaintext.h"

#include <QDir>

SdkFolderLabel::SdkFolderLabel(QWidget *parent)
    : ElidedLabel(parent)
{
    setObjectName(QStringLiteral("sdkFolderLabel"));
    // A folder is told by its start and its last names; a long one gives way to the status
    // text, the more telling of the two.
    setElideMode(Qt::ElideMiddle);
    setPreferredCharacters(60);
}

void SdkFolderLabel::setOrigin(const SdkLocator::Location &location)
{
    passedOverNote.clear();
    if (!location.passedOver.isEmpty())
        passedOverNote = QLatin1Char(' ')
                         + tr("%1 holds no SDK; the SDK named by %2 is used.")
                               .arg(location.passedOver, location.source);
    origin.clear();
    if (location.isDefaultFolder)
        origin = tr("the default folder");
    else if (!location.source.isEmpty())
        origin = tr("from %1").arg(location.source);
}

void SdkFolderLabel::showFolder(const QString &sdkRoot)
{
    if (sdkRoot != shownRoot)
        channelNote.clear();
    shownRoot = sdkRoot;
    shownFolder.clear();
    if (!sdkRoot.isEmpty()) {
        shownFolder = PlainText::withVisibleControls(
            QDir::toNativeSeparators(SdkLocator::displayName(sdkRoot)));
        if (!origin.isEmpty())
            shownFolder = tr("%1 (%2)").arg(shownFolder, origin);
    }
    refresh();
}

void SdkFolderLabel::showChannel(int channel)
{
    channelNote.clear();
    if (channel != ReleaseChannel::Stable)
        channelNote = QLatin1Char(' ') + tr("(%1 channel)").arg(ReleaseChannel::name(channel));
    refresh();
}

void SdkFolderLabel::refresh()
{
    setText(shownFolder.isEmpty() ? QString() : tr("SDK: %1").arg(shownFolder) + channelNote);
    // A tool tip that looks like markup would be shown as such.
    setToolTip(shownFolder.isEmpty() ? QString() : PlainText::toolTip(shownFolder + channelNote));
}
