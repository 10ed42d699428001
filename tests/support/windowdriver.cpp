/*
 * Builds the main window under a controlled environment and finds its parts by object name, type
 * or item data. The other methods take the window or tree they are given and keep no state between
 * calls. A missing action ends the program at once, while a missing tree or item comes back as
 * null.
 */
#include "windowdriver.h"

#include "tree/packageitem.h"
#include "tree/packageroles.h"

#include <QTreeWidgetItemIterator>

std::unique_ptr<MainWindow> WindowDriver::open(const QByteArray &sdkHome,
                                               const QMap<QByteArray, QByteArray> &others)
{
    // A sdkHome that is not null replaces an ANDROID_SDK_HOME given in others.
    QMap<QByteArray, QByteArray> variables = others;
    if (!sdkHome.isNull())
        variables.insert("ANDROID_SDK_HOME", sdkHome);
    const QByteArray names[] = {"ANDROID_SDK_HOME", "ANDROID_HOME", "ANDROID_SDK_ROOT"};
    for (const QByteArray &name : names) {
        if (variables.contains(name))
            qputenv(name.constData(), variables.value(name));
        else
            qunsetenv(name.constData());
    }
    // The variables hold only while the constructor runs. All three are unset afterwards, so one
    // test's environment cannot reach the next window.
    auto window = std::make_unique<MainWindow>();
    for (const QByteArray &name : names)
        qunsetenv(name.constData());
    return window;
}

QAction *WindowDriver::action(const MainWindow &window, const char *name)
{
    auto *found = window.findChild<QAction *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no action %s", name);
    return found;
}

QString WindowDriver::status(const MainWindow &window)
{
    const auto labels = window.statusBar()->findChildren<QLabel *>();
    return labels.isEmpty() ? QString() : labels.constFirst()->text();
}

QTreeWidget *WindowDriver::tree(const MainWindow &window)
{
    return window.findChild<QTreeWidget *>(QStringLiteral("packageTree"));
}

void WindowDriver::trigger(const MainWindow &window, const char *name)
{
    action(window, name)->trigger();
}

QTreeWidgetItem *WindowDriver::packageItem(const QTreeWidget *tree, const QString &path)
{
    QTreeWidgetItem *found = nullptr;
    // The iterator takes a non-const tree, hence the cast. The loop runs on after a match, so the
    // last one wins.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        if ((*it)->data(0, PackagePathRole).toString() == path)
            found = *it;
    return found;
}

namespace {

// Writes the item, then its children one level deeper. A checked package at depth 1 gives "  Name
// [1.0] (x)". The arg() call with several strings fills all markers at once, so a "%1" inside a
// name stays as it is.
void dumpItem(const QTreeWidgetItem *item, int depth, QString *out)
{
    *out += QString(depth * 2, QLatin1Char(' '));
    if (!PackageItem::isPackage(item))
        *out += item->text(0) + QLatin1Char('/');
    else
        *out += QStringLiteral("%1 [%2] (%3)")
                    .arg(item->text(0), item->text(1),
                         item->checkState(0) == Qt::Checked ? QStringLiteral("x")
                                                            : QStringLiteral(" "));
    *out += QLatin1Char('\n');
    for (int i = 0; i < item->childCount(); ++i)
        dumpItem(item->child(i), depth + 1, out);
}

} // namespace

QString WindowDriver::dump(const QTreeWidget *tree)
{
    QString out;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        dumpItem(tree->topLevelItem(i), 0, &out);
    return out;
}
