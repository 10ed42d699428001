#pragma once

#include <QLabel>

// The status bar's account of the tree, after the status line: how many packages a filter
// shows, and what applying the changes would do.
class PackageSummary final : public QLabel
{
    Q_OBJECT

public:
    explicit PackageSummary(QWidget *parent = nullptr);

    void setShown(int shown, int total, bool filtered);
    void setPending(int removals, int installations);

    static QString text(int shown, int total, bool filtered, int removals, int installations);

private:
    void refresh();

    int shown = 0;
    int total = 0;
    bool filtered = false;
    int removals = 0;
    int installations = 0;
};
