#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A throw-away SDK directory whose tool is the stand-in. The stand-in keeps its state in
// <root>/.standin: the catalogue it lists from, an optional verbatim listing, its control
// settings and a record of every run.
class FakeSdk
{
public:
    // On Windows, Tools is tools\\bin\\sdkmanager.exe; ToolsBatch and CmdlineTools are
    // batch files that start the stand-in, as real Windows SDKs ship the tool.
    enum ToolPlace { Tools, CmdlineTools, NoTool, ToolsBatch };
    // The stand-in numbers its runs with `--licenses` on their own.
    enum Series { Runs, LicenceRuns };

    // folderTemplate, a QTemporaryDir template, names the SDK's folder; by default it is
    // the usual one of temporary folders.
    explicit FakeSdk(ToolPlace place = Tools, const QString &folderTemplate = QString());

    QString root() const { return directory.path(); }
    // Puts another copy of the tool at place; returns its path.
    QString addTool(ToolPlace place);
    QString toolPath() const { return toolFile; }
    bool isValid() const { return directory.isValid(); }

    // Lines of "installed channel obsolete path version description" separated by tabs.
    void setCatalogue(const QString &catalogue);
    QString catalogue() const;
    // The tool prints these bytes as its listing instead of one made from the catalogue.
    void setListing(const QByteArray &listing);
    void setControl(const QString &key, const QString &value);

    int runCount(Series series = Runs) const;
    QStringList arguments(int run, Series series = Runs) const;
    // JAVA_HOME, SDK_TEST_BASE_URL and SDKMANAGER_OPTS as the run found them, those set,
    // as NAME=value in that order.
    QStringList environment(int run, Series series = Runs) const;
    QString workingDirectory(int run) const;
    QByteArray input(int run, Series series = Runs) const;
    QString secondAnswer(int run) const;
    qint64 pid(int run, Series series = Runs) const;
    // The tool's own path as it was started.
    QString program(int run, Series series = Runs) const;
    // The child the run started with grandchild=1; 0 until it is recorded.
    qint64 grandchildPid(int run) const;
    // Whether <sdk>/licenses holds the licence, as the tool records an accepted one.
    bool licenceAccepted(const QString &licence) const;
    // The text the tool shows for the licence.
    void setLicenceText(const QString &licence, const QString &text);

    // Whether the catalogue holds path at version as installed.
    bool isInstalled(const QString &path, const QString &version) const;

    // A file the stand-in wrote for the run, such as "other-answer".
    QByteArray runFile(int run, const QString &name, Series series = Runs) const;

private:
    void writeState(const QString &name, const QByteArray &content);

    QTemporaryDir directory;
    QString toolFile;
};

QByteArray readTestData(const QString &name);

// Whether a process with this id is still there (a zombie counts as gone on no system).
bool processExists(qint64 pid);
// True once pid is neither running nor a zombie waiting to be reaped.
bool processGone(qint64 pid);
