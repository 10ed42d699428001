#pragma once

#include "tool/toolrunrecord.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ToolOutputDialog;
}

// The last listing as the tool ran it: its command line, how it ended and the last of what
// it wrote on each channel, all of it selectable, so that it can go into a bug report.
class ToolOutputDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ToolOutputDialog(const ToolRunRecord &run, QWidget *parent = nullptr);
    ~ToolOutputDialog() override;

    // Everything the dialog shows, as one text.
    QString report() const;

private:
    const std::unique_ptr<Ui::ToolOutputDialog> ui;
};
