#include "app/commandline.h"

#include "tamberlyconfig.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

struct QtOption
{
    const char *name;
    const char *valueName; // null for a switch
};

// The options that Qt 5.15 itself takes out of the arguments when the application object is
// made (QCoreApplication, QGuiApplication, QApplication and the X11 plug-in), with the
// values Qt reads after them. Accepted here unseen, so that they reach Qt unchanged.
const QtOption qtOptions[] = {
    {"platform", "name"},
    {"platformpluginpath", "path"},
    {"platformtheme", "theme"},
    {"plugin", "plugin"},
    {"qwindowgeometry", "geometry"},
    {"qwindowicon", "icon"},
    {"qwindowtitle", "title"},
    {"reverse", nullptr},
    {"session", "session"},
    {"testability", nullptr},
    {"style", "style"},
    {"stylesheet", "file"},
    {"widgetcount", nullptr},
    {"qdevel", nullptr},
    {"qdebug", nullptr},
    {"qmljsdebugger", "options"},
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    {"display", "display"},
    {"name", "name"},
    {"visual", "id"},
    {"nograb", nullptr},
    {"dograb", nullptr},
    {"geometry", "geometry"},
    {"title", "title"},
    {"icon", "icon"},
#endif
};

const QString versionName = QStringLiteral("version");
const QString helpName = QStringLiteral("help");
const QString projectName = QStringLiteral("project");

void declareOptions(QCommandLineParser &parser)
{
    // Qt's options are words after a single dash; read as letters they would hide -h and -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(CommandLine::tr("Manage the packages of an Android SDK."));
    const QStringList helpNames = {
#ifdef Q_OS_WIN
        QStringLiteral("?"),
#endif
        QStringLiteral("h"), helpName};
    parser.addOption(QCommandLineOption(helpNames, CommandLine::tr("Displays this help.")));
    parser.addOption(QCommandLineOption({QStringLiteral("v"), versionName},
                                        CommandLine::tr("Displays version information.")));
    parser.addOption(QCommandLineOption(
        projectName,
        CommandLine::tr("Once the packages are listed, shows what the Gradle project in <folder> "
                        "needs."),
        CommandLine::tr("folder")));
    for (const QtOption &qt : qtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name), QString(),
                                  QString::fromLatin1(qt.valueName));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

} // namespace

CommandLine::CommandLine(int &argc, char **argv)
    : argumentCount(argc)
    , argumentValues(argv)
{
    describeApplication();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.isEmpty())
        return;

    QCommandLineParser parser;
    declareOptions(parser);
    if (!parser.parse(arguments)) {
        requested = Mistake;
        mistake = parser.errorText();
    } else if (!parser.positionalArguments().isEmpty()) {
        requested = Mistake;
        mistake = tr("Unexpected argument '%1'.").arg(parser.positionalArguments().constFirst());
    } else if (parser.isSet(versionName)) {
        requested = ShowVersion;
    } else if (parser.isSet(helpName)) {
        requested = ShowHelp;
    } else if (parser.isSet(projectName)) {
        const QString folder = parser.value(projectName);
        if (folder.isEmpty()) {
            requested = Mistake;
            mistake = tr("Empty folder after '--project'.");
        } else {
            project = QFileInfo(folder).absoluteFilePath();
        }
    }
}

void CommandLine::describeApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("tamberly"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TAMBERLY_VERSION));
}

int CommandLine::answer() const
{
    // The help text names the program as it was started, which takes an application object;
    // one without a window system does.
    std::unique_ptr<QCoreApplication> app;
    if (!QCoreApplication::instance())
        app = std::make_unique<QCoreApplication>(argumentCount, argumentValues);

    if (requested == ShowVersion) {
        return show(QCoreApplication::applicationName() + QLatin1Char(' ')
                        + QCoreApplication::applicationVersion() + QLatin1Char('\n'),
                    false)
                   ? 0
                   : 1;
    }
    QCommandLineParser parser;
    declareOptions(parser);
    // Each system's text whole in one tr(), so that the translations hold both.
#ifdef Q_OS_WIN
    const QString where
        = tr("Qt's own options, such as -platform or -style, are accepted as well.\n"
             "The SDK is the one named by ANDROID_SDK_HOME, ANDROID_HOME or "
             "ANDROID_SDK_ROOT,\n"
             "or in %LOCALAPPDATA%\\Android\\Sdk, or one chosen in the window.\n");
#else
    const QString where
        = tr("Qt's own options, such as -platform or -style, are accepted as well.\n"
             "The SDK is the one named by ANDROID_SDK_HOME, ANDROID_HOME or "
             "ANDROID_SDK_ROOT,\n"
             "or in ~/Android/Sdk, or one chosen in the window.\n");
#endif
    const QString usage = parser.helpText() + QLatin1Char('\n') + where;
    if (requested == Mistake) {
        show(QCoreApplication::applicationName() + QLatin1String(": ") + mistake + QLatin1Char('\n')
                 + usage,
             true);
        return 2;
    }
    return show(usage, false) ? 0 : 1;
}

bool CommandLine::show(const QString &text, bool isError) const
{
#ifdef Q_OS_WIN
    // A program of the Windows GUI subsystem has no console. Started from Explorer, a
    // shortcut or a prompt it has nowhere to write, and the text goes into a message box;
    // a stream that a script or another program redirected is written to.
    if (GetFileType(GetStdHandle(isError ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE))
        == FILE_TYPE_UNKNOWN) {
        MessageBoxW(nullptr, reinterpret_cast<const wchar_t *>(text.utf16()),
                    reinterpret_cast<const wchar_t *>(QCoreApplication::applicationName().utf16()),
                    MB_OK | MB_SETFOREGROUND | (isError ? MB_ICONERROR : MB_ICONINFORMATION));
        return true;
    }
#endif
    std::FILE *stream = isError ? stderr : stdout;
    errno = 0;
    const bool written = std::fputs(qPrintable(text), stream) >= 0 && std::fflush(stream) == 0
                         && !std::ferror(stream);
    if (written || isError)
        return written;
    // A full disk or a closed pipe: the answer did not arrive, and the status says so.
    const int error = errno;
    const QString why = error != 0 ? QString::fromLocal8Bit(std::strerror(error)) : QString();
    const QString message
        = why.isEmpty()
              ? tr("%1: cannot write to standard output.").arg(QCoreApplication::applicationName())
              : tr("%1: cannot write to standard output: %2.")
                    .arg(QCoreApplication::applicationName(), why);
    std::fputs(qPrintable(message + QLatin1Char('\n')), stderr);
    std::fflush(stderr);
    return false;
}
