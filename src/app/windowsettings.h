#pragma once

#include <QObject>

#include <memory>

class QMainWindow;
class QSettings;
class QTreeWidget;

// What the main window remembers between runs, and nothing more: its geometry and the widths
// the user gave the tree's first two columns. Until the user sets those by hand, every
// listing fits them to their contents. Read when made, written when the window closes.
class WindowSettings final : public QObject
{
public:
    WindowSettings(QMainWindow *window, QTreeWidget *tree);

    // Columns 0 and 1 fitted to their contents, unless the user has sized them.
    void fitColumns();

    // The store, in the platform's usual place for a user's settings of tamberly, when it is
    // a regular file or none yet.
    static std::unique_ptr<QSettings> open();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restore();
    void fitFrame();
    void save() const;

    QMainWindow *const window;
    QTreeWidget *const tree;
    bool columnsSetByUser = false;
    // While a mouse button is down on the header, a change of width is the user's.
    bool headerPressed = false;
    // Whether the window, shown, was fitted to its screen with its frame.
    bool frameFitted = false;
};
