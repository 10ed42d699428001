#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>
#include <QVector>

// What the user set for every run of the tool: how it reaches the package repository, which
// repository, the Java that runs it and arguments of the user's own. The defaults add nothing,
// so that the tool then runs exactly as it would from a terminal.
class ToolOptions
{
    Q_DECLARE_TR_FUNCTIONS(ToolOptions)

public:
    enum class Proxy { FromEnvironment, None, Manual };
    enum class ProxyType { Http, Socks };
    enum class Field { ProxyHost, ProxyPort, RepositoryUrl, JavaHome, JavaOptions, ExtraArguments };

    // A value that cannot be used, and why, in a sentence for the user.
    struct Refusal
    {
        Field field;
        QString message;
    };

    // What the options add to a run: arguments after the run's own, and variables of the
    // tool's environment as NAME=value, in the order they are set.
    struct Additions
    {
        QStringList arguments;
        QStringList variables;
    };

    Proxy proxy = Proxy::FromEnvironment;
    ProxyType proxyType = ProxyType::Http;
    QString proxyHost;
    int proxyPort = 0;
    bool noHttps = false;
    QString repositoryUrl; // empty: the tool's own
    QString javaHome; // empty: the environment's
    QString javaOptions; // empty: the environment's SDKMANAGER_OPTS
    QString extraArguments; // as typed: split as a command line is, with double quotes

    bool isDefault() const { return *this == ToolOptions(); }
    bool operator==(const ToolOptions &other) const;
    bool operator!=(const ToolOptions &other) const { return !(*this == other); }

    // The arguments and variables every run gets: --proxy, --proxy_host and --proxy_port, or
    // --no_proxy; --no_https; the extra arguments; JAVA_HOME, SDK_TEST_BASE_URL (with a
    // final '/') and SDKMANAGER_OPTS. Nothing for an option left at its default.
    Additions additions() const;

    // Every value that cannot be used, in the order of the fields; none when all can.
    // toolIsBatchFile: the tool runs through cmd.exe, which acts on some characters whatever
    // the quoting.
    QVector<Refusal> refusals(bool toolIsBatchFile = false) const;

    // The field back at its default; for the proxy's host or port the whole proxy setting.
    void reset(Field field);

    // "host:port" while a manual proxy is set, else empty.
    QString proxyAddress() const;

    // The extra arguments one by one, as the tool gets them.
    QStringList extraArgumentList() const;
};
