#include "tool/failurereason.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace {

// A class file version names the Java release that reads it: 52 is Java 8, 61 Java 17.
QString javaRelease(const QString &classFileVersion)
{
    return QString::number(classFileVersion.toInt() - 44);
}

QString optionName(const QString &argument)
{
    return argument.left(argument.indexOf(QLatin1Char('=')));
}

// The word the tool did not know, when it is one of the tool options the run was given.
QString unknownOption(const QString &output, const QStringList &given)
{
    static const QRegularExpression unknown(
        QStringLiteral("Unknown argument:? +['\"]?([^\\s'\"]+)"));
    QRegularExpressionMatchIterator matches = unknown.globalMatch(output);
    while (matches.hasNext()) {
        const QString word = matches.next().captured(1);
        for (const QString &argument : given) {
            if (argument == word || optionName(argument) == optionName(word))
                return word;
        }
    }
    return QString();
}

} // namespace

FailureReason FailureReason::diagnose(const QByteArray &standardOutput,
                                      const QByteArray &standardError, const ToolOptions &options)
{
    FailureReason reason = diagnose(QString::fromUtf8(standardError), options);
    if (!reason.isKnown())
        reason = diagnose(QString::fromUtf8(standardOutput), options);
    return reason;
}

FailureReason FailureReason::diagnose(const QString &output, const ToolOptions &options)
{
    FailureReason reason;
    const auto found = [&reason](Cause cause, const QString &sentence) {
        reason.found = cause;
        reason.sentence = sentence;
        return reason;
    };

    // The Java folder and the proxy are named where the user set them for tamberly.
    const QString java = QDir::toNativeSeparators(options.javaHome);
    const QString proxy = options.proxyAddress();

    // Most specific first: a proxy failure also says that no source list came.
    const QString unknown = unknownOption(output, options.additions().arguments);
    if (!unknown.isEmpty())
        return found(UnknownOption,
                     tr("This sdkmanager does not know the option %1; change it under Settings "
                        "> Tool options.")
                         .arg(unknown));

    const bool oldToolsOnNewJava
        = output.contains(QLatin1String("java.lang.NoClassDefFoundError: javax/xml/bind/"));
    if (oldToolsOnNewJava && !java.isEmpty())
        return found(JavaTooNewForOldTools,
                     tr("The old SDK Tools cannot run on Java 9 or newer, and the Java in %1 "
                        "(Settings > Tool options) is one: install the Android SDK Command-line "
                        "Tools (cmdline-tools/latest), or choose a Java 8 there.")
                         .arg(java));
    if (oldToolsOnNewJava)
        return found(JavaTooNewForOldTools,
                     tr("The old SDK Tools cannot run on Java 9 or newer: install the Android "
                        "SDK Command-line Tools (cmdline-tools/latest), or run the old tools "
                        "with Java 8."));

    static const QRegularExpression tooOld(
        QStringLiteral("UnsupportedClassVersionError:.*class file version (\\d+)(?:\\.\\d+)?\\)"
                       "(?:.*versions up to (\\d+))?"));
    const QRegularExpressionMatch version = tooOld.match(output);
    if (version.hasMatch() && !java.isEmpty()) {
        if (version.captured(2).isEmpty())
            return found(JavaTooOld,
                         tr("The command-line tools need Java %1 or newer, which the Java in %2 "
                            "(Settings > Tool options) is not: choose a newer one there.")
                             .arg(javaRelease(version.captured(1)), java));
        return found(
            JavaTooOld,
            tr("The command-line tools need Java %1 or newer, but the Java in %3 "
               "(Settings > Tool options) is Java %2: choose a newer one there.")
                .arg(javaRelease(version.captured(1)), javaRelease(version.captured(2)), java));
    }
    if (version.hasMatch()) {
        if (version.captured(2).isEmpty())
            return found(JavaTooOld,
                         tr("The command-line tools need Java %1 or newer: install it, or set "
                            "JAVA_HOME to it.")
                             .arg(javaRelease(version.captured(1))));
        return found(JavaTooOld,
                     tr("The command-line tools need Java %1 or newer, but Java %2 runs them: "
                        "install a newer Java, or set JAVA_HOME to it.")
                         .arg(javaRelease(version.captured(1)), javaRelease(version.captured(2))));
    }

    static const QRegularExpression invalidHome(
        QStringLiteral("JAVA_HOME is set to an invalid directory: ([^\\n]*)"));
    const QRegularExpressionMatch home = invalidHome.match(output);
    if (home.hasMatch() && !java.isEmpty())
        return found(JavaHomeInvalid,
                     tr("The Java folder set under Settings > Tool options (%1) holds no Java "
                        "that sdkmanager can run: choose a Java installation there, or clear "
                        "the field.")
                         .arg(java));
    if (home.hasMatch())
        return found(JavaHomeInvalid,
                     tr("JAVA_HOME names a folder without Java (%1): set it to a Java "
                        "installation, or unset it.")
                         .arg(home.captured(1).trimmed()));

    if (output.contains(QLatin1String("JAVA_HOME is not set and no 'java' command could be found")))
        return found(JavaMissing,
                     tr("No Java was found: install Java 17 or newer, or set JAVA_HOME to a "
                        "Java installation."));

    const bool tunnelRefused = output.contains(QLatin1String("Unable to tunnel through proxy"));
    if (tunnelRefused && !proxy.isEmpty())
        return found(ProxyRefused,
                     tr("The connection to the package repository through the proxy %1 was "
                        "refused: check the proxy under Settings > Tool options.")
                         .arg(proxy));
    if (tunnelRefused)
        return found(ProxyRefused,
                     tr("A proxy refused the connection to the package repository: check your "
                        "proxy settings."));

    const bool unreachable
        = output.contains(QLatin1String("Failed to download any source lists!"))
          || output.contains(QLatin1String("IO exception while downloading manifest"))
          || output.contains(QLatin1String("Failed to connect to host"));
    if (unreachable && !proxy.isEmpty())
        return found(NoNetwork,
                     tr("The package repository could not be reached through the proxy %1: check "
                        "the network connection and the proxy under Settings > Tool options.")
                         .arg(proxy));
    if (unreachable)
        return found(NoNetwork, tr("The package repository could not be reached: check the network "
                                   "connection and the proxy settings."));

    return reason;
}
