#pragma once

#include "widgets/elidedlabel.h"

// The status bar's account of the tree, after the status line: how many packages a filter
// shows, and what applying the changes would do.
class PackageSummary final : public ElidedLabel
{
    Q_OBJECT

public:
    explicit PackageSummary(QWidget *parent = nullptr);

    void setShown(int shown, int total, bool filtered);
    void setPending(int removals, int installations, int updates = 0);
    // How many installed packages the listing has a newer version of.
    void setUpdatesAvailable(int count);

    static QString text(int shown, int total, bool filtered, int removals, int installations,
                        int updates = 0, int updatesAvailable = 0);

private:
    void refresh();

    int shown = 0;
    int total = 0;
    bool filtered = false;
    int removals = 0;
    int installations = 0;
    int updates = 0;
    int updatesAvailable = 0;
};
