/*
 * Turns the user's settings into command-line arguments and environment entries, and judges
 * whether they can be used. additions() builds both lists from the fields without checking them,
 * so unusable values are caught only by refusals(). That tests the same fields and names each bad
 * one by its Field, which reset() takes to put the setting back. Both methods split the extra
 * arguments through extraArgumentList(), so the words that are checked are the words the tool
 * gets.
 */
#include "tool/tooloptions.h"

#include "tool/batchfile.h"
#include "tool/toolplaces.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <algorithm>

namespace {

// Options of every run's own, which a second copy among the extra arguments would contradict.
const char *const runOptions[] = {"--channel", "--list", "--licenses", "--uninstall"};

// Goes beyond ASCII: isSpace() also catches a no-break space, and Other_Format invisible
// characters such as U+200B. An empty text gives false, so callers test for emptiness themselves.
bool holdsBlankOrControl(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) {
        return c.isSpace() || c.category() == QChar::Other_Control
               || c.category() == QChar::Other_Format;
    });
}

// Read as QProcess::splitCommand reads it: a double quote opens or closes a quoted part, and
// three in a row stand for one literal quote.
bool hasUnclosedQuote(const QString &command)
{
    // For example, "a b with only its opening quote ends with inQuote true, while three quotes
    // alone bring the count back to 0 and leave it false.
    bool inQuote = false;
    int quotes = 0;
    for (const QChar c : command) {
        if (c == QLatin1Char('"')) {
            // The third quote in a row is the literal one: the count starts again and the quoted
            // state stays as it was.
            if (++quotes == 3)
                quotes = 0;
            continue;
        }
        // A run of quotes is judged at the first character after it. One quote flips the state;
        // two open and close, so they change nothing.
        if (quotes == 1)
            inQuote = !inQuote;
        quotes = 0;
    }
    // A run at the very end has no character after it, so it is judged here; without this the last
    // quote of "a b" would not count as closing.
    if (quotes == 1)
        inQuote = !inQuote;
    return inQuote;
}

// Matches the bare name or the name followed by '=': --channel and --channel=3 match, --channels
// does not. The option is written only when the result is true.
bool isRunOption(const QString &argument, QString *option)
{
    for (const char *name : runOptions) {
        const QLatin1String run(name);
        if (argument == run || argument.startsWith(run + QLatin1Char('='))) {
            *option = run;
            return true;
        }
    }
    return false;
}

QString javaProgram(const QString &javaHome)
{
#ifdef Q_OS_WIN
    return QDir(javaHome).filePath(QStringLiteral("bin/java.exe"));
#else
    return QDir(javaHome).filePath(QStringLiteral("bin/java"));
#endif
}

QString repositoryRoot(const QString &url)
{
    return url.endsWith(QLatin1Char('/')) ? url : url + QLatin1Char('/');
}

} // namespace

bool ToolOptions::operator==(const ToolOptions &other) const
{
    // A field added to the class must be compared here too; otherwise isDefault() would still be
    // true with that field set.
    return proxy == other.proxy && proxyType == other.proxyType && proxyHost == other.proxyHost
           && proxyPort == other.proxyPort && noHttps == other.noHttps
           && repositoryUrl == other.repositoryUrl && javaHome == other.javaHome
           && javaOptions == other.javaOptions && extraArguments == other.extraArguments;
}

QStringList ToolOptions::extraArgumentList() const
{
    // The grouping quotes are gone from the result: --a "b c" gives the two words --a and b c. An
    // empty text gives an empty list.
    return QProcess::splitCommand(extraArguments);
}

QString ToolOptions::proxyAddress() const
{
    // Host and port may still be filled in while another kind of proxy is chosen, so the kind
    // decides, not the fields.
    if (proxy != Proxy::Manual)
        return QString();
    return QStringLiteral("%1:%2").arg(proxyHost).arg(proxyPort);
}

ToolOptions::Additions ToolOptions::additions() const
{
    Additions added;
    switch (proxy) {
    case Proxy::Manual:
        added.arguments << (proxyType == ProxyType::Socks ? QStringLiteral("--proxy=socks")
                                                          : QStringLiteral("--proxy=http"))
                        << QStringLiteral("--proxy_host=") + proxyHost
                        << QStringLiteral("--proxy_port=%1").arg(proxyPort);
        break;
    case Proxy::None:
        added.arguments << QStringLiteral("--no_proxy");
        break;
    case Proxy::FromEnvironment:
        break; // the tool reads HTTPS_PROXY and HTTP_PROXY itself
    }
    if (noHttps)
        added.arguments << QStringLiteral("--no_https");
    added.arguments << extraArgumentList();

    // An empty field adds no entry at all, rather than one with an empty value, which would
    // override what the environment holds.
    if (!javaHome.isEmpty())
        added.variables << QStringLiteral("JAVA_HOME=") + QDir::toNativeSeparators(javaHome);
    if (!repositoryUrl.isEmpty())
        added.variables << QStringLiteral("SDK_TEST_BASE_URL=") + repositoryRoot(repositoryUrl);
    if (!javaOptions.isEmpty())
        added.variables << QStringLiteral("SDKMANAGER_OPTS=") + javaOptions;
    return added;
}

QVector<ToolOptions::Refusal> ToolOptions::refusals(bool toolIsBatchFile) const
{
    QVector<Refusal> refused;
    // Each field is refused at most once, since its tests form one chain or stop at the first hit.
    // Host and port are separate fields and can both be reported.
    const auto refuse = [&refused](Field field, const QString &message) {
        refused.append({field, message});
    };
    const QString batchCharacters = QStringLiteral("\" % ! ^ & | < > ( )");

    // Host and port matter only for a manual proxy, the one case in which additions() passes them
    // on; for the other kinds, leftover values are not refused.
    if (proxy == Proxy::Manual) {
        if (proxyHost.isEmpty())
            refuse(Field::ProxyHost, tr("Give the proxy's host name or address."));
        else if (proxyHost.startsWith(QLatin1Char('-')))
            refuse(Field::ProxyHost,
                   tr("The proxy host \"%1\" starts with '-', which sdkmanager would read as an "
                      "option.")
                       .arg(proxyHost));
        else if (holdsBlankOrControl(proxyHost))
            refuse(
                Field::ProxyHost,
                tr("The proxy host \"%1\" holds a blank or a control character.").arg(proxyHost));
        else if (toolIsBatchFile && !BatchFile::canPassToBatchFile(proxyHost))
            refuse(Field::ProxyHost,
                   tr("The proxy host \"%1\" holds a character that cannot be passed safely to "
                      "the tool's batch file (%2).")
                       .arg(proxyHost, batchCharacters));
        // The default port is 0, so a manual proxy whose port was never set is refused here.
        if (proxyPort < 1 || proxyPort > 65535)
            refuse(Field::ProxyPort, tr("The proxy port must be a number from 1 to 65535."));
    }

    if (!repositoryUrl.isEmpty()) {
        const QUrl url(repositoryUrl, QUrl::StrictMode);
        const QString scheme = url.scheme();
        const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
        const bool file = scheme == QLatin1String("file");
        const bool usable = url.isValid() && !holdsBlankOrControl(repositoryUrl)
                            && ((web && !url.host().isEmpty())
                                || (file && url.path().startsWith(QLatin1Char('/'))));
        if (!usable)
            refuse(Field::RepositoryUrl,
                   tr("The repository address \"%1\" is not a full http://, https:// or file:// "
                      "address.")
                       .arg(repositoryUrl));
    }

    if (!javaHome.isEmpty()) {
        const QString java = QDir::toNativeSeparators(javaProgram(javaHome));
        // This test comes before the look at the disk, because a relative folder would be resolved
        // against the current directory and might find a Java there by chance.
        if (!QDir::isAbsolutePath(javaHome))
            refuse(Field::JavaHome,
                   tr("Name the Java folder in full, from the root: \"%1\" is not.")
                       .arg(QDir::toNativeSeparators(javaHome)));
        else if (!ToolPlaces::canRun(javaProgram(javaHome)))
            refuse(Field::JavaHome,
                   tr("The folder \"%1\" holds no Java: %2 is missing or cannot be run.")
                       .arg(QDir::toNativeSeparators(javaHome), java));
        else if (toolIsBatchFile && !BatchFile::canPassToBatchFile(javaHome))
            refuse(Field::JavaHome,
                   tr("The Java folder holds a character that cannot be passed safely to the "
                      "tool's batch file (%1).")
                       .arg(batchCharacters));
    }

    // The batch file puts the Java options into its command line as they are.
    if (toolIsBatchFile && !BatchFile::canPassToBatchFile(javaOptions))
        refuse(Field::JavaOptions,
               tr("The Java options hold a character that cannot be passed safely to the tool's "
                  "batch file (%1).")
                   .arg(batchCharacters));

    // With a quote left open, the split into words would not be what the user meant, so the words
    // are not judged. Refusals gathered for the other fields are still returned.
    if (hasUnclosedQuote(extraArguments)) {
        refuse(Field::ExtraArguments, tr("The extra arguments hold a quote that is not closed."));
        return refused;
    }
    const QStringList extra = extraArgumentList();
    // Stops at the first bad word, so the user gets one message for this field even when several
    // words are wrong.
    for (const QString &argument : extra) {
        QString option;
        if (isRunOption(argument, &option)) {
            refuse(Field::ExtraArguments,
                   tr("The extra arguments may not hold %1: tamberly gives it to each run as "
                      "that run needs.")
                       .arg(option));
            break;
        }
        // Any other word would be a package to install or remove in every operation.
        if (!argument.startsWith(QLatin1Char('-'))) {
            refuse(Field::ExtraArguments,
                   tr("The extra argument \"%1\" is no option (it does not start with '-'); "
                      "sdkmanager would take it for a package.")
                       .arg(argument));
            break;
        }
        // Tested word by word after the split, so quotes that merely group a word with blanks are
        // no longer part of what is judged.
        if (toolIsBatchFile && !BatchFile::canPassToBatchFile(argument)) {
            refuse(Field::ExtraArguments,
                   tr("The extra argument \"%1\" holds a character that cannot be passed safely "
                      "to the tool's batch file (%2).")
                       .arg(argument, batchCharacters));
            break;
        }
    }
    return refused;
}

void ToolOptions::reset(Field field)
{
    // Taking the values from a fresh object keeps the initialisers in the class as the one place
    // where defaults are defined.
    const ToolOptions defaults;
    switch (field) {
    // Host and port go back together with the proxy's kind. Clearing the host alone would leave a
    // manual proxy without one, which refusals() turns down again.
    case Field::ProxyHost:
    case Field::ProxyPort:
        proxy = defaults.proxy;
        proxyType = defaults.proxyType;
        proxyHost = defaults.proxyHost;
        proxyPort = defaults.proxyPort;
        break;
    case Field::RepositoryUrl:
        repositoryUrl = defaults.repositoryUrl;
        break;
    case Field::JavaHome:
        javaHome = defaults.javaHome;
        break;
    case Field::JavaOptions:
        javaOptions = defaults.javaOptions;
        break;
    case Field::ExtraArguments:
        extraArguments = defaults.extraArguments;
        break;
    }
}
