/*
 * Handles the browser's keys through one event filter installed on both the filter field and the
 * tree. eventFilter() passes a key press to treeKey() or filterKey() by the widget it was meant
 * for; their true consumes the key, their false leaves it to the widget's own handling. The
 * constructor also sets up the find shortcut and the Tab order.
 */
#include "tree/browserkeys.h"

#include "tree/packageitem.h"
#include "tree/treefilter.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QToolBar>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

BrowserKeys::BrowserKeys(QWidget *window, QToolBar *toolBar, QLineEdit *filterEdit,
                         QTreeWidget *tree)
    : QObject(window)
    , filterEdit(filterEdit)
    , tree(tree)
{
    auto *find = new QShortcut(QKeySequence::Find, window);
    connect(find, &QShortcut::activated, this, [filterEdit] {
        filterEdit->setFocus(Qt::ShortcutFocusReason);
        // Selected, so that typing replaces the old filter text.
        filterEdit->selectAll();
    });
    filterEdit->installEventFilter(this);
    tree->installEventFilter(this);

    // A tool bar keeps its buttons out of the focus chain; the keyboard should reach them.
    QWidget *previous = nullptr;
    const auto actions = toolBar->actions();
    for (QAction *action : actions) {
        QWidget *button = toolBar->widgetForAction(action);
        if (!button || action->isSeparator())
            continue;
        button->setFocusPolicy(Qt::TabFocus);
        // Two buttons A and B give the order A, B, filter field, tree.
        if (previous)
            QWidget::setTabOrder(previous, button);
        previous = button;
    }
    if (previous)
        QWidget::setTabOrder(previous, filterEdit);
    QWidget::setTabOrder(filterEdit, tree);
}

bool BrowserKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    // Keys with Ctrl, Shift or Alt are left alone; the keypad's Enter carries KeypadModifier and
    // has to pass.
    if (key->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Esc clears a typed filter before any window shortcut (ending a listing) has it.
        if (watched == filterEdit && key->key() == Qt::Key_Escape && !filterEdit->text().isEmpty())
            key->accept();
        // Accepting is enough: Qt then sends Esc again as a KeyPress, which reaches filterKey().
        return false;
    }
    if (watched == tree)
        return treeKey(key->key());
    if (watched == filterEdit)
        return filterKey(key->key());
    return false;
}

bool BrowserKeys::treeKey(int key)
{
    QTreeWidgetItem *item = tree->currentItem();
    if (!item || !(item->flags() & Qt::ItemIsEnabled))
        return false;
    const bool isPackage = PackageItem::isPackage(item);
    if (key == Qt::Key_Space && isPackage && (item->flags() & Qt::ItemIsUserCheckable)) {
        // As a click does: a box with three states goes round them, partly checked first.
        const Qt::CheckState state = item->checkState(0);
        // Unchecked, partly checked and checked are 0, 1 and 2, so a checked box gives (2 + 1) % 3
        // = 0, unchecked.
        if (item->flags() & Qt::ItemIsUserTristate)
            item->setCheckState(0, Qt::CheckState((state + 1) % 3));
        else
            item->setCheckState(0, state == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        // Consumed, so that the view does not toggle the box a second time.
        return true;
    }
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !isPackage && item->childCount() > 0) {
        item->setExpanded(!item->isExpanded());
        return true;
    }
    return false;
}

bool BrowserKeys::filterKey(int key)
{
    switch (key) {
    case Qt::Key_Escape:
        if (filterEdit->text().isEmpty())
            tree->setFocus(Qt::OtherFocusReason);
        else
            filterEdit->clear();
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Down:
        goToTree();
        return true;
    default:
        return false;
    }
}

// To the tree, on its first shown package when the current row is not shown.
void BrowserKeys::goToTree()
{
    QTreeWidgetItem *current = tree->currentItem();
    // A shown current row is kept. When no package is shown, the current item stays as it is and
    // the tree still takes the focus.
    if (!current || !TreeFilter::isShown(current)) {
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if (PackageItem::isPackage(*it) && TreeFilter::isShown(*it)) {
                tree->setCurrentItem(*it);
                break;
            }
        }
    }
    tree->setFocus(Qt::OtherFocusReason);
}
