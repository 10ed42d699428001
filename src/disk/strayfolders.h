#pragma once

#include <QByteArray>
#include <QVector>

// The folders of an SDK that no installed package owns: leftovers of the tool
// ("platform-tools.old1494230718", a "temp" of a broken download) or of the user.
namespace StrayFolders {

// Of candidates, the folders directly in the SDK folder ("temp") and one level below them
// ("platforms/android-old"), those that neither hold nor lie in one of packageFolders; the
// SDK's own "licenses" aside. A stray folder's own subfolders are not listed again. All paths
// are relative to the SDK folder, with '/' between their parts, as the file system's bytes.
QVector<QByteArray> of(const QVector<QByteArray> &candidates,
                       const QVector<QByteArray> &packageFolders);

} // namespace StrayFolders
