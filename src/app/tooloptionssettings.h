#pragma once

#include "tool/tooloptions.h"

#include <QObject>
#include <QString>

// The tool options the window's runs get. Read from tamberly.ini, in a group of their own,
// when made: a stored value that cannot be used is left out for its default, and the status
// line says so once. Changed through the Tool options dialog, and stored as soon as the user
// changes them; the defaults leave no trace in the file.
class ToolOptionsSettings : public QObject
{
    Q_OBJECT

public:
    explicit ToolOptionsSettings(QWidget *window);

    const ToolOptions &options() const { return current; }

    // For the status line, once: the stored values that were ignored. It begins with a space,
    // to follow the status text, and is empty when all could be used.
    QString note() const { return ignoredNote; }
    void clearNote() { ignoredNote.clear(); }

    // Opens the dialog over the window; true when the user changed the options with OK.
    // toolIsBatchFile: the tool in use runs through cmd.exe.
    bool edit(bool toolIsBatchFile);

    // The options in the store, and why each stored value that was left out cannot be used.
    static ToolOptions load(QStringList *ignored = nullptr);
    static void save(const ToolOptions &options);

private:
    QWidget *const window;
    ToolOptions current;
    QString ignoredNote;
};
