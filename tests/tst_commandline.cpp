// The command line of the built program: what it prints and how it ends, started where no
// display is available; Qt's own options reaching Qt; the version the About box shows.
#include "app/commandline.h"
#include "tamberlyconfig.h"

#include "modalanswerer.h"
#include "windowdriver.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QtTest>

namespace {

// Generous: a sanitizer build under Wine on a busy machine. Nothing here is timed.
constexpr int timeout = 120000;

const QString version = QStringLiteral("tamberly " TAMBERLY_VERSION "\n");

// The usage after its first line, which names the program as it was started.
#ifdef Q_OS_WIN
const char options[] = "  -?, -h, --help      Displays this help.\n"
                       "  -v, --version       Displays version information.\n"
                       "  --project <folder>  Once the packages are listed, shows what the Gradle\n"
                       "                      project in <folder> needs.\n";
#else
const char options[] = "  -h, --help          Displays this help.\n"
                       "  -v, --version       Displays version information.\n"
                       "  --project <folder>  Once the packages are listed, shows what the Gradle\n"
                       "                      project in <folder> needs.\n";
#endif
const QString usageBody = QLatin1String("Manage the packages of an Android SDK.\n"
                                        "\n"
                                        "Options:\n")
    + QLatin1String(options)
    + QLatin1String("\n"
                    "Qt's own options, such as -platform or -style, are accepted as well.\n"
                    "The SDK is the one named by ANDROID_SDK_HOME, ANDROID_HOME or "
                    "ANDROID_SDK_ROOT,\n"
#ifdef Q_OS_WIN
                    "or in %LOCALAPPDATA%\\Android\\Sdk, or one chosen in the window.\n");
#else
                    "or in ~/Android/Sdk, or one chosen in the window.\n");
#endif

QString usage()
{
    return QStringLiteral("Usage: <program> [options]\n") + usageBody;
}

QString mistake(const QString &message)
{
    return QStringLiteral("tamberly: ") + message + QLatin1Char('\n') + usage();
}

struct Run
{
    int exitCode = -1;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    QString out;
    QString err;
};

// The program's own path as its usage line names it.
QString programInUsage(const QString &text)
{
    const QString first = text.section(QLatin1Char('\n'), 0, 0);
    static const QRegularExpression line(QStringLiteral("^Usage: (.*) \\[options\\]$"));
    const QRegularExpressionMatch match = line.match(first);
    return match.hasMatch() ? match.captured(1) : QString();
}

// Replaces the program's path in a usage line by <program>, once it is known to name it.
QString withProgramPlaceholder(QString text, bool isError)
{
    const int start = isError ? text.indexOf(QLatin1Char('\n')) + 1 : 0;
    const QString rest = text.mid(start);
    const QString program = programInUsage(rest);
    if (program.isEmpty() || QFileInfo(program).completeBaseName() != QLatin1String("tamberly"))
        return text;
    return text.left(start) + QStringLiteral("Usage: <program> [options]\n")
        + rest.section(QLatin1Char('\n'), 1);
}

// No display of any kind, and none of the test's own platform choice: what is answered
// here must be answered without a window system.
QProcessEnvironment displayless()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "ANDROID_SDK_HOME"})
        environment.remove(QString::fromLatin1(name));
    // A Windows GUI program logs to the debugger unless told to use its standard error.
    environment.insert(QStringLiteral("QT_LOGGING_TO_CONSOLE"), QStringLiteral("1"));
    return environment;
}

QString text(const QByteArray &bytes)
{
    QString decoded = QString::fromLocal8Bit(bytes);
    decoded.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return decoded;
}

Run run(const QStringList &arguments, const QString &outputFile = QString())
{
    QProcess process;
    process.setProcessEnvironment(displayless());
    if (!outputFile.isEmpty())
        process.setStandardOutputFile(outputFile);
    process.start(QStringLiteral(TAMBERLY_PROGRAM), arguments);
    Run result;
    if (!process.waitForFinished(timeout)) {
        process.kill();
        process.waitForFinished(timeout);
        return result;
    }
    result.exitCode = process.exitCode();
    result.exitStatus = process.exitStatus();
    result.out = text(process.readAllStandardOutput());
    result.err = text(process.readAllStandardError());
    return result;
}

} // namespace

class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    void answers_data();
    void answers();
    void usageNamesTheProgram();
    void projectFolder_data();
    void projectFolder();
    void answerThatCannotBeWritten_data();
    void answerThatCannotBeWritten();
    void qtOptionsReachQt_data();
    void qtOptionsReachQt();
    void aboutBoxShowsTheProgramVersion();
};

void TestCommandLine::answers_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");

    const QString none;
    QTest::newRow("--version") << QStringList{"--version"} << 0 << version << none;
    QTest::newRow("-v") << QStringList{"-v"} << 0 << version << none;
    QTest::newRow("--help") << QStringList{"--help"} << 0 << usage() << none;
    QTest::newRow("-h") << QStringList{"-h"} << 0 << usage() << none;
#ifdef Q_OS_WIN
    QTest::newRow("-? on Windows") << QStringList{"-?"} << 0 << usage() << none;
#else
    QTest::newRow("-? elsewhere") << QStringList{"-?"} << 2 << none
                                  << mistake("Unknown option '?'.");
#endif
    QTest::newRow("version wins over help")
        << QStringList{"--help", "--version"} << 0 << version << none;

    QTest::newRow("unknown long option")
        << QStringList{"--bogus"} << 2 << none << mistake("Unknown option 'bogus'.");
    QTest::newRow("unknown short option")
        << QStringList{"-x"} << 2 << none << mistake("Unknown option 'x'.");
    QTest::newRow("unknown after a good one")
        << QStringList{"--version", "--bogus"} << 2 << none << mistake("Unknown option 'bogus'.");
    QTest::newRow("letters are not bundled")
        << QStringList{"-hv"} << 2 << none << mistake("Unknown option 'hv'.");
    QTest::newRow("an argument") << QStringList{"packages.txt"} << 2 << none
                                 << mistake("Unexpected argument 'packages.txt'.");
    QTest::newRow("--project without its folder")
        << QStringList{"--project"} << 2 << none << mistake("Missing value after '--project'.");
    QTest::newRow("--project with an empty folder")
        << QStringList{"--project="} << 2 << none << mistake("Empty folder after '--project'.");
    QTest::newRow("--project and --version")
        << QStringList{"--project", "app", "--version"} << 0 << version << none;
    QTest::newRow("--project and a stray argument")
        << QStringList{"--project", "app", "more"} << 2 << none
        << mistake("Unexpected argument 'more'.");
    QTest::newRow("a value for a switch")
        << QStringList{"--version=2"} << 2 << none
        << mistake("Unexpected value after '--version'.");

    // Qt's options and their values are passed over, not taken for mistakes.
    QTest::newRow("-platform with its value")
        << QStringList{"-platform", "offscreen", "--version"} << 0 << version << none;
    QTest::newRow("--platform with its value")
        << QStringList{"--platform", "offscreen", "-v"} << 0 << version << none;
    QTest::newRow("-style with its value")
        << QStringList{"-style", "Fusion", "--help"} << 0 << usage() << none;
    QTest::newRow("-style=value")
        << QStringList{"-style=Fusion", "--bogus"} << 2 << none << mistake("Unknown option 'bogus'.");
    QTest::newRow("switches and titles")
        << QStringList{"-reverse", "-qwindowtitle", "--bogus", "-widgetcount", "-v"} << 0 << version
        << none;
    QTest::newRow("a Qt option without its value")
        << QStringList{"-style"} << 2 << none << mistake("Missing value after '-style'.");
#ifdef Q_OS_WIN
    QTest::newRow("X11 options are not Windows options")
        << QStringList{"-display", ":0", "-v"} << 2 << none << mistake("Unknown option 'display'.");
#else
    QTest::newRow("X11 options")
        << QStringList{"-display", ":0", "-geometry", "640x480", "-name", "sdk", "-nograb", "-v"}
        << 0 << version << none;
#endif
}

void TestCommandLine::answers()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);

    const Run result = run(arguments);
    QCOMPARE(result.exitStatus, QProcess::NormalExit);
    QCOMPARE(withProgramPlaceholder(result.out, false), out);
    QCOMPARE(withProgramPlaceholder(result.err, true), err);
    QCOMPARE(result.exitCode, exitCode);
}

void TestCommandLine::usageNamesTheProgram()
{
    const Run result = run({QStringLiteral("--help")});
    const QString program = programInUsage(result.out);
    QVERIFY2(QFileInfo(program) == QFileInfo(QStringLiteral(TAMBERLY_PROGRAM)),
             qPrintable(result.out));
}

void TestCommandLine::projectFolder_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("folder");

    QTest::newRow("none") << QStringList() << QString();
    QTest::newRow("absolute") << QStringList{"--project", "/work/app"} << "/work/app";
    QTest::newRow("with =") << QStringList{"--project=/work/app"} << "/work/app";
    QTest::newRow("relative to the working folder")
        << QStringList{"--project", "app"} << QDir::current().absoluteFilePath(QStringLiteral("app"));
    QTest::newRow("beside Qt's options")
        << QStringList{"-style", "Fusion", "--project", "/p", "-reverse"} << "/p";
}

// The folder reaches the window as the user named it, made absolute where tamberly started.
void TestCommandLine::projectFolder()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, folder);

    QList<QByteArray> bytes{"tamberly"};
    for (const QString &argument : arguments)
        bytes << argument.toLocal8Bit();
    std::vector<char *> argv;
    for (QByteArray &argument : bytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = int(bytes.size());
    const CommandLine commandLine(argc, argv.data());
    QCOMPARE(commandLine.request(), CommandLine::Start);
    QCOMPARE(commandLine.projectFolder(), folder);
}

void TestCommandLine::answerThatCannotBeWritten_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("--version") << QStringList{"--version"};
    QTest::newRow("--help") << QStringList{"--help"};
}

// An answer that did not arrive (a full disk) is no success.
void TestCommandLine::answerThatCannotBeWritten()
{
#ifndef Q_OS_LINUX
    QSKIP("Needs /dev/full");
#else
    QFETCH(QStringList, arguments);
    const Run result = run(arguments, QStringLiteral("/dev/full"));
    QCOMPARE(result.exitStatus, QProcess::NormalExit);
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.startsWith(QStringLiteral("tamberly: cannot write to standard output")),
             qPrintable(result.err));
    QCOMPARE(result.err.count(QLatin1Char('\n')), 1);
#endif
}

// A Qt option goes on to the application object, which tells of a bad value; the window
// system is the one the option names, so no display is needed for the style either.
void TestCommandLine::qtOptionsReachQt_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("qtSays");
    QTest::addColumn<bool>("starts");

    QTest::newRow("-platform")
        << QStringList{"-platform", "nowhere"}
        << "Could not find the Qt platform plugin \"nowhere\"" << false;
#ifndef Q_OS_WIN
    // The Windows program carries the Windows platform only.
    QTest::newRow("-style") << QStringList{"-platform", "offscreen", "-style", "nosuchstyle"}
                            << "invalid style override 'nosuchstyle'" << true;
    QTest::newRow("-style=") << QStringList{"-platform", "offscreen", "-style=nosuchstyle"}
                             << "invalid style override 'nosuchstyle'" << true;
#endif
}

void TestCommandLine::qtOptionsReachQt()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, qtSays);
    QFETCH(bool, starts);

    QProcess process;
    process.setProcessEnvironment(displayless());
    QByteArray err;
    connect(&process, &QProcess::readyReadStandardError, this,
            [&] { err += process.readAllStandardError(); });
    process.start(QStringLiteral(TAMBERLY_PROGRAM), arguments);
    QTRY_VERIFY_WITH_TIMEOUT(text(err).contains(qtSays) || process.state() == QProcess::NotRunning,
                             timeout);
    QVERIFY2(text(err).contains(qtSays), err.constData());
    if (starts) {
        // Past the warning, the program goes on to its window and keeps running.
        QCOMPARE(process.state(), QProcess::Running);
        process.kill();
    }
    QVERIFY(process.state() == QProcess::NotRunning || process.waitForFinished(timeout));
    if (!starts) {
        QVERIFY(process.exitStatus() == QProcess::CrashExit || process.exitCode() != 0);
        QVERIFY(process.exitCode() != 2);
    }
    QVERIFY(!text(err).contains(QLatin1String("tamberly: ")));
}

void TestCommandLine::aboutBoxShowsTheProgramVersion()
{
    CommandLine::describeApplication();
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("tamberly"));
    const auto window = WindowDriver::open(QByteArray());
    ModalAnswerer answerer;
    WindowDriver::trigger(*window, "actionAbout_tamberly");
    QCOMPARE(answerer.texts(), QStringList{QStringLiteral("SDK Manager\nVersion: " TAMBERLY_VERSION)});
}

QTEST_MAIN(TestCommandLine)
#include "tst_commandline.moc"
