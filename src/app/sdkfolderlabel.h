#pragma once

#include "tool/sdklocator.h"

#include "widgets/elidedlabel.h"

// The status bar's lasting note of the SDK folder in use and of where it was named.
class SdkFolderLabel : public ElidedLabel
{
    Q_OBJECT

public:
    explicit SdkFolderLabel(QWidget *parent = nullptr);

    // Where the folders shown from now on were named; a default location: by the user.
    void setOrigin(const SdkLocator::Location &location);
    void showFolder(const QString &sdkRoot);
    // The channel the tree shown was listed on, named after the folder unless it is Stable.
    // Another folder shown drops it: its tree is yet to be listed.
    void showChannel(int channel);
    // The folder as shown, with where it was named, for messages that name it.
    QString folder() const { return shownFolder; }

    // For the status line, once: ANDROID_SDK_HOME passed over for another variable. It
    // begins with a space, to follow the status text.
    QString note() const { return passedOverNote; }
    void clearNote() { passedOverNote.clear(); }

private:
    QString origin; // "from ANDROID_HOME", "the default folder", or empty
    QString shownFolder;
    QString shownRoot;
    QString channelNote; // " (Canary channel)", or empty
    QString passedOverNote;

    void refresh();
};
