#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the place of the desktop's handler of URLs (QDesktopServices::setUrlHandler), so that
// a test sees what the program would open without anything opening.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};
