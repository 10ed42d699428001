/*
 * Holds the current tool options in memory and mirrors them in the settings store. The constructor
 * loads them once and gathers the reasons for values left out into ignoredNote; edit hands the
 * options to the dialog and saves them only if they changed. load and save must agree on the keys
 * and on the name arrays below. Loading does not write back, so an ignored value stays in the
 * store until the next save.
 */
#include "app/tooloptionssettings.h"

#include "app/tooloptionsdialog.h"
#include "app/windowsettings.h"

#include <QSettings>

#include <algorithm>
#include <iterator>

namespace {

const QString group = QStringLiteral("ToolOptions");
const QString proxyKey = QStringLiteral("proxy");
const QString proxyTypeKey = QStringLiteral("proxyType");
const QString proxyHostKey = QStringLiteral("proxyHost");
const QString proxyPortKey = QStringLiteral("proxyPort");
const QString noHttpsKey = QStringLiteral("noHttps");
const QString repositoryUrlKey = QStringLiteral("repositoryUrl");
const QString javaHomeKey = QStringLiteral("javaHome");
const QString javaOptionsKey = QStringLiteral("javaOptions");
const QString extraArgumentsKey = QStringLiteral("extraArguments");

// The index of a name stands for its ToolOptions::Proxy value: save looks the name up by it and
// load casts it back, so "none" at index 1 loads as Proxy(1). The order must follow the enum, and
// a renamed entry would make stored values unknown.
const QString proxyNames[]
    = {QStringLiteral("environment"), QStringLiteral("none"), QStringLiteral("manual")};
const QString proxyTypeNames[] = {QStringLiteral("http"), QStringLiteral("socks")};

} // namespace

ToolOptionsSettings::ToolOptionsSettings(QWidget *window)
    : QObject(window)
    , window(window)
{
    QStringList ignored;
    current = load(&ignored);
    if (!ignored.isEmpty())
        ignoredNote
            = QLatin1Char(' ')
              + tr("Stored tool options were ignored: %1").arg(ignored.join(QLatin1Char(' ')));
}

bool ToolOptionsSettings::edit(bool toolIsBatchFile)
{
    ToolOptionsDialog dialog(current, toolIsBatchFile, window);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    const ToolOptions changed = dialog.options();
    // OK without a change counts as no edit, just like Cancel, and leaves the store untouched.
    if (changed == current)
        return false;
    current = changed;
    save(current);
    return true;
}

ToolOptions ToolOptionsSettings::load(QStringList *ignored)
{
    const auto settings = WindowSettings::open();
    settings->beginGroup(group);
    ToolOptions options;
    QStringList unused;

    const QString proxy = settings->value(proxyKey, proxyNames[0]).toString();
    // For an unknown name the search ends past the last entry, so the index is 3, the size of the
    // array, and proxy keeps its default.
    const int proxyIndex = int(std::find(std::begin(proxyNames), std::end(proxyNames), proxy)
                               - std::begin(proxyNames));
    if (proxyIndex < int(std::size(proxyNames)))
        options.proxy = ToolOptions::Proxy(proxyIndex);
    else
        unused << tr("The proxy setting \"%1\" is unknown.").arg(proxy);
    const QString type = settings->value(proxyTypeKey, proxyTypeNames[0]).toString();
    // Needs proxy to be settled above: an unknown type is reported only under a manual proxy,
    // which is then given up so that the host is not used with the wrong type.
    if (type == proxyTypeNames[1])
        options.proxyType = ToolOptions::ProxyType::Socks;
    else if (type != proxyTypeNames[0] && options.proxy == ToolOptions::Proxy::Manual) {
        unused << tr("The proxy type \"%1\" is unknown.").arg(type);
        options.proxy = ToolOptions::Proxy::FromEnvironment;
    }
    options.proxyHost = settings->value(proxyHostKey).toString();
    bool number = false;
    options.proxyPort = settings->value(proxyPortKey).toString().toInt(&number);
    if (!number)
        options.proxyPort = 0;
    options.noHttps = settings->value(noHttpsKey, false).toBool();
    options.repositoryUrl = settings->value(repositoryUrlKey).toString();
    options.javaHome = settings->value(javaHomeKey).toString();
    options.javaOptions = settings->value(javaOptionsKey).toString();
    options.extraArguments = settings->value(extraArgumentsKey).toString();

    // Which tool the options will meet is not known yet; each run checks them for its own.
    const QVector<ToolOptions::Refusal> refused = options.refusals();
    // The refusals are a list of their own, so resetting fields does not disturb the loop.
    for (const ToolOptions::Refusal &refusal : refused) {
        unused << refusal.message;
        options.reset(refusal.field);
    }
    if (ignored)
        *ignored = unused;
    return options;
}

void ToolOptionsSettings::save(const ToolOptions &options)
{
    const auto settings = WindowSettings::open();
    // Must come before beginGroup, since QSettings takes a key relative to the open group and
    // would look for a group of that name inside it.
    settings->remove(group);
    if (options.isDefault())
        return;
    settings->beginGroup(group);
    settings->setValue(proxyKey, proxyNames[int(options.proxy)]);
    settings->setValue(proxyTypeKey, proxyTypeNames[int(options.proxyType)]);
    settings->setValue(proxyHostKey, options.proxyHost);
    settings->setValue(proxyPortKey, options.proxyPort);
    settings->setValue(noHttpsKey, options.noHttps);
    settings->setValue(repositoryUrlKey, options.repositoryUrl);
    settings->setValue(javaHomeKey, options.javaHome);
    settings->setValue(javaOptionsKey, options.javaOptions);
    settings->setValue(extraArgumentsKey, options.extraArguments);
}
