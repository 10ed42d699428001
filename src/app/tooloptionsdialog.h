#pragma once

#include "tool/tooloptions.h"

#include <QDialog>
#include <QMap>

#include <memory>

class QAction;
class QLineEdit;

namespace Ui {
class ToolOptionsDialog;
}

// The tool options for the user to change: the proxy, plain HTTP, the repository, the Java
// that runs the tool and extra arguments. A value that cannot be used is marked, said why
// below the fields, and keeps OK disabled.
class ToolOptionsDialog : public QDialog
{
    Q_OBJECT

public:
    // toolIsBatchFile: the tool runs through cmd.exe, which refuses some characters.
    ToolOptionsDialog(const ToolOptions &options, bool toolIsBatchFile, QWidget *parent = nullptr);
    ~ToolOptionsDialog() override;

    // As the fields say now.
    ToolOptions options() const;

private:
    void setFields(const ToolOptions &options);
    void check();
    void makeRoom();
    void chooseJavaHome();

    const std::unique_ptr<Ui::ToolOptionsDialog> ui;
    const bool batchFile;
    QMap<ToolOptions::Field, QLineEdit *> fields;
    QMap<ToolOptions::Field, QAction *> marks;
};
