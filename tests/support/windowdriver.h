#pragma once

#include "app/mainwindow.h"

#include <QAction>
#include <QLabel>
#include <QMap>
#include <QStatusBar>
#include <QTreeWidget>

#include <memory>

// Opens and reads the main window as a user would: through the environment it starts
// from, its actions by object name, its status line and its tree.
class WindowDriver
{
public:
    // A null sdkHome leaves ANDROID_SDK_HOME unset. The other variables an SDK is looked for
    // in are unset too, unless given in others.
    static std::unique_ptr<MainWindow> open(const QByteArray &sdkHome,
                                            const QMap<QByteArray, QByteArray> &others = {});

    static QAction *action(const MainWindow &window, const char *name);
    static QString status(const MainWindow &window);
    static QTreeWidget *tree(const MainWindow &window);
    static void trigger(const MainWindow &window, const char *name);
    // The last package item of the tree whose path is path, or null.
    static QTreeWidgetItem *packageItem(const QTreeWidget *tree, const QString &path);
    // The tree as text: one line per item, indented by depth, "name [version] (x)" for
    // package items (x when checked) and "name/" for group items.
    static QString dump(const QTreeWidget *tree);
};
