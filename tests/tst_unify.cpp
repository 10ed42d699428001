/*
 * Runs the same checks on two adaptors behind the Unify interface, one over a whole QTreeWidget
 * and one over a single QTreeWidgetItem. Before each test a new tree is built with the top-level
 * rows "first" and "group", and the children "one" and "two" under "group". Both adaptors
 * therefore start with two children, and one set of index rows serves them both. The remaining
 * tests check that adaptors hold no child list of their own and do not own the node they wrap.
 */
#include "tree/unifyitem.h"
#include "tree/unifywidget.h"

#include <QTreeWidget>
#include <QtTest>

#include <memory>

namespace {

// The item has no parent yet; whoever receives it must add it to a tree or an item, which then
// owns it.
QTreeWidgetItem *named(const QString &text)
{
    return new QTreeWidgetItem(QStringList{text});
}

} // namespace

class TestUnify : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void childOutOfRange_data();
    void childOutOfRange();
    void addChildAppends_data();
    void addChildAppends();
    void emptyItem();
    void adaptorsShareTheNode();
    void deletingLeavesTheNode();

private:
    std::unique_ptr<Unify> adaptor(const QString &kind);

    std::unique_ptr<QTreeWidget> tree;
    // Owned by tree, so it is valid only between init and cleanup.
    QTreeWidgetItem *group = nullptr;
};

void TestUnify::init()
{
    tree = std::make_unique<QTreeWidget>();
    tree->addTopLevelItem(named("first"));
    group = named("group");
    tree->addTopLevelItem(group);
    group->addChild(named("one"));
    group->addChild(named("two"));
}

void TestUnify::cleanup()
{
    tree.reset();
}

std::unique_ptr<Unify> TestUnify::adaptor(const QString &kind)
{
    // Any kind other than "widget" gives the item adaptor.
    if (kind == QLatin1String("widget"))
        return std::make_unique<UnifyWidget>(tree.get());
    return std::make_unique<UnifyItem>(group);
}

void TestUnify::childOutOfRange_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("index");
    QTest::newRow("widget, -1") << "widget" << -1;
    // With two children the valid indexes are 0 and 1, so 2 is the first one past the end.
    QTest::newRow("widget, count") << "widget" << 2;
    QTest::newRow("item, -1") << "item" << -1;
    QTest::newRow("item, count") << "item" << 2;
}

void TestUnify::childOutOfRange()
{
    QFETCH(QString, kind);
    QFETCH(int, index);
    const auto node = adaptor(kind);
    QCOMPARE(node->childCount(), 2);
    QCOMPARE(node->child(index), nullptr);
    QVERIFY(node->child(0) != nullptr);
    QVERIFY(node->child(1) != nullptr);
}

void TestUnify::addChildAppends_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("widget") << "widget" << QStringList{"first", "group", "added"};
    QTest::newRow("item") << "item" << QStringList{"one", "two", "added"};
}

void TestUnify::addChildAppends()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, expected);
    const auto node = adaptor(kind);
    QTreeWidgetItem *added = named("added");
    node->addChild(added);
    QStringList texts;
    for (int i = 0; i < node->childCount(); ++i)
        texts << node->child(i)->text(0);
    QCOMPARE(texts, expected);
    // Holds for both kinds: an item added under group belongs to the same tree as a top-level one.
    QCOMPARE(added->treeWidget(), tree.get());
}

void TestUnify::emptyItem()
{
    QTreeWidgetItem *leaf = group->child(0);
    UnifyItem node(leaf);
    QCOMPARE(node.childCount(), 0);
    QCOMPARE(node.child(0), nullptr);
}

void TestUnify::adaptorsShareTheNode()
{
    UnifyItem writer(group);
    UnifyItem reader(group);
    writer.addChild(named("three"));
    QCOMPARE(reader.childCount(), 3);
    QCOMPARE(reader.child(2)->text(0), QStringLiteral("three"));
}

void TestUnify::deletingLeavesTheNode()
{
    {
        // Held through base pointers in an inner scope, so both adaptors are destroyed before the
        // tree is checked.
        std::unique_ptr<Unify> node = std::make_unique<UnifyItem>(group);
        std::unique_ptr<Unify> top = std::make_unique<UnifyWidget>(tree.get());
        QCOMPARE(node->childCount(), 2);
        QCOMPARE(top->childCount(), 2);
    }
    QCOMPARE(tree->topLevelItemCount(), 2);
    QCOMPARE(group->childCount(), 2);
    QCOMPARE(group->child(1)->text(0), QStringLiteral("two"));
}

QTEST_MAIN(TestUnify)
#include "tst_unify.moc"
