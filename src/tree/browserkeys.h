#pragma once

#include <QObject>

class QLineEdit;
class QToolBar;
class QTreeWidget;

// The keyboard of the package browser. In the tree, Space toggles the current package's check
// box whichever column is current, and Enter expands or collapses the current group. Ctrl+F
// goes to the filter field, where Esc clears the text (and, when there is none, goes back to
// the tree) and Enter or Down goes on to the tree. Tab reaches the tool bar's buttons, the
// filter field and the tree, in that order.
class BrowserKeys final : public QObject
{
public:
    BrowserKeys(QWidget *window, QToolBar *toolBar, QLineEdit *filterEdit, QTreeWidget *tree);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool treeKey(int key);
    bool filterKey(int key);
    void goToTree();

    QLineEdit *const filterEdit;
    QTreeWidget *const tree;
};
