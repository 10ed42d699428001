#include "tool/failurereason.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// A class file version names the Java release that reads it: 52 is Java 8, 61 Java 17.
QString javaRelease(const QString &classFileVersion)
{
    return QString::number(classFileVersion.toInt() - 44);
}

} // namespace

FailureReason FailureReason::diagnose(const QByteArray &standardOutput,
                                      const QByteArray &standardError)
{
    FailureReason reason = diagnose(QString::fromUtf8(standardError));
    if (!reason.isKnown())
        reason = diagnose(QString::fromUtf8(standardOutput));
    return reason;
}

FailureReason FailureReason::diagnose(const QString &output)
{
    FailureReason reason;
    const auto found = [&reason](Cause cause, const QString &sentence) {
        reason.found = cause;
        reason.sentence = sentence;
        return reason;
    };

    // Most specific first: a proxy failure also says that no source list came.
    if (output.contains(QLatin1String("java.lang.NoClassDefFoundError: javax/xml/bind/")))
        return found(JavaTooNewForOldTools,
                     tr("The old SDK Tools cannot run on Java 9 or newer: install the Android "
                        "SDK Command-line Tools (cmdline-tools/latest), or run the old tools "
                        "with Java 8."));

    static const QRegularExpression tooOld(QStringLiteral(
        "UnsupportedClassVersionError:.*class file version (\\d+)(?:\\.\\d+)?\\)"
        "(?:.*versions up to (\\d+))?"));
    const QRegularExpressionMatch version = tooOld.match(output);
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
    if (home.hasMatch())
        return found(JavaHomeInvalid,
                     tr("JAVA_HOME names a folder without Java (%1): set it to a Java "
                        "installation, or unset it.")
                         .arg(home.captured(1).trimmed()));

    if (output.contains(QLatin1String("JAVA_HOME is not set and no 'java' command could be found")))
        return found(JavaMissing,
                     tr("No Java was found: install Java 17 or newer, or set JAVA_HOME to a "
                        "Java installation."));

    if (output.contains(QLatin1String("Unable to tunnel through proxy")))
        return found(ProxyRefused,
                     tr("A proxy refused the connection to the package repository: check your "
                        "proxy settings."));

    if (output.contains(QLatin1String("Failed to download any source lists!"))
        || output.contains(QLatin1String("IO exception while downloading manifest"))
        || output.contains(QLatin1String("Failed to connect to host")))
        return found(NoNetwork,
                     tr("The package repository could not be reached: check the network "
                        "connection and the proxy settings."));

    return reason;
}
