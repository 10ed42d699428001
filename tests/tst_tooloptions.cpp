// The tool options: what they add to every run, which values are refused, what the tool's
// failures then say, the dialog, the store, and every kind of run of a window given them.
#include "app/mainwindow.h"
#include "app/tooloptionsdialog.h"
#include "app/tooloptionssettings.h"
#include "app/tooloutputdialog.h"
#include "changes/applychangeswizard.h"
#include "tool/failurereason.h"
#include "tool/toolarguments.h"
#include "tool/tooloptions.h"
#include "tool/toolrun.h"

#include "fakesdk.h"
#include "isolatedsettings.h"
#include "modalanswerer.h"
#include "timeouts.h"
#include "windowdriver.h"
#include "wizardsteps.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWizard>
#include <QtTest>

#include <functional>

// A type needs this declaration to be stored in a QVariant, and so to serve as a test data column.
// It specialises a Qt template and must stand outside the unnamed namespace, ahead of the
// addColumn() and QFETCH uses.
Q_DECLARE_METATYPE(ToolOptions)
Q_DECLARE_METATYPE(ToolOptions::Field)
Q_DECLARE_METATYPE(FailureReason::Cause)

namespace {

using Field = ToolOptions::Field;

// The whole status text after a successful listing. The window tests wait for exactly this, so a
// note appended to it counts as a difference.
const QString complete = QStringLiteral("Scan complete.");
const QString catalogue = QString::fromUtf8(readTestData(QStringLiteral("licences-catalogue.tsv")));
const QString emulator = QStringLiteral("emulator");
// The variables that tool options can set. initTestCase() clears them, so that a value from the
// machine cannot show up in the runs' recorded environment.
const char *const variableNames[] = {"JAVA_HOME", "SDK_TEST_BASE_URL", "SDKMANAGER_OPTS"};

// Applies the change to a default ToolOptions, so that a data row names just what differs from the
// defaults.
ToolOptions with(const std::function<void(ToolOptions &)> &change)
{
    ToolOptions options;
    change(options);
    return options;
}

// Sets nothing beyond the four proxy fields and checks no value, which lets the refusal rows pass
// an empty host or ports such as 0 and 65536.
ToolOptions manualProxy(const QString &host, int port,
                        ToolOptions::ProxyType type = ToolOptions::ProxyType::Http)
{
    return with([&](ToolOptions &o) {
        o.proxy = ToolOptions::Proxy::Manual;
        o.proxyType = type;
        o.proxyHost = host;
        o.proxyPort = port;
    });
}

// A folder that holds a Java as the checks look for one; the stand-in never runs it.
QTemporaryDir *javaFolder = nullptr;

// Usable from initTestCase() on, which creates the folder. QtTest calls the data functions after
// that, so rows may use it, but constants at namespace scope may not.
QString javaHome()
{
    return javaFolder->path();
}

// Ends the program when the child is missing, so callers can use the result without a null check,
// also in helpers and lambdas where a failing QVERIFY could not end the test.
template<typename T>
T *child(const QWidget *parent, const char *name)
{
    auto *found = parent->findChild<T *>(QLatin1String(name));
    if (!found)
        qFatal("no child %s", name);
    return found;
}

// QLineEdit::setText() emits textChanged but not textEdited, so the dialog has to follow
// textChanged for these tests to see it react.
void setText(const QWidget *dialog, const char *name, const QString &text)
{
    child<QLineEdit>(dialog, name)->setText(text);
}

QAbstractButton *okButton(const QWidget *dialog)
{
    return child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
}

// Opens Settings > Tool options, has fill set the fields, and presses OK (or Cancel); false
// when no dialog came.
bool throughDialog(const MainWindow &window, const std::function<void(QWidget *)> &fill,
                   bool ok = true)
{
    // Must exist before the action is triggered: the modal dialog holds up that call until the
    // handler closes it. The handler may capture locals by reference because it does its work
    // within that time.
    ModalAnswerer answerer;
    bool seen = false;
    answerer.setOtherHandler([&](QWidget *modal) {
        // Leaves other modal widgets alone and handles the dialog once, even if the handler is
        // called again for it.
        if (seen || modal->objectName() != QLatin1String("ToolOptionsDialog"))
            return;
        // Set before fill() runs, so that a further call during filling returns at once.
        seen = true;
        fill(modal);
        // click() has no effect on a disabled button, so with ok set, fill() must leave values
        // that the dialog accepts.
        if (ok)
            okButton(modal)->click();
        else
            child<QDialogButtonBox>(modal, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    });
    WindowDriver::trigger(window, "actionTool_options");
    return seen;
}

// Every field of the dialog set, for the runs to show.
void fillEverything(QWidget *dialog)
{
    // Comes first because the proxy type, host and port are disabled while the environment's proxy
    // is chosen.
    child<QRadioButton>(dialog, "proxyManual")->click();
    // Index 1 is SOCKS, which gives the --proxy=socks in everythingArguments; index 0 is the
    // default type.
    child<QComboBox>(dialog, "proxyType")->setCurrentIndex(1);
    setText(dialog, "proxyHost", QStringLiteral("proxy.example"));
    setText(dialog, "proxyPort", QStringLiteral("1080"));
    child<QCheckBox>(dialog, "noHttps")->setChecked(true);
    // Entered without a final '/', while everythingVariables() expects one, so the runs also show
    // that it is added.
    setText(dialog, "repositoryUrl", QStringLiteral("https://mirror.example/android"));
    setText(dialog, "javaHome", QDir::toNativeSeparators(javaHome()));
    setText(dialog, "javaOptions", QStringLiteral("-Xmx1g -Dhttps.protocols=TLSv1.2"));
    setText(dialog, "extraArguments", QStringLiteral("--verbose"));
}

// What fillEverything() must lead to, in the order the options add them: proxy, plain HTTP, extra
// arguments. Change the two together.
const QStringList everythingArguments {"--proxy=socks", "--proxy_host=proxy.example",
                                       "--proxy_port=1080", "--no_https", "--verbose"};

// A function and not a constant, because javaHome() has no folder before initTestCase(). The order
// is that of the tool's recorded environment, which the tests compare as a list.
QStringList everythingVariables()
{
    return {QStringLiteral("JAVA_HOME=") + QDir::toNativeSeparators(javaHome()),
            QStringLiteral("SDK_TEST_BASE_URL=https://mirror.example/android/"),
            QStringLiteral("SDKMANAGER_OPTS=-Xmx1g -Dhttps.protocols=TLSv1.2")};
}

// The run's own arguments with the options' before the channel.
QStringList withEverything(const QStringList &own)
{
    // Takes the last argument to be the channel, so own must not be empty. {"--list", "--verbose",
    // "--channel=0"} keeps its first two, then come the five option arguments, then "--channel=0".
    return own.mid(0, own.size() - 1) + everythingArguments + QStringList {own.constLast()};
}

} // namespace

// initTestCase() runs once and init() before each test function and data row, so the Java folder
// is shared by all tests while stored settings are not.
class TestToolOptions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    // The rules, as pure functions.
    void additions_data();
    void additions();
    void commandLines_data();
    void commandLines();
    void refusals_data();
    void refusals();
    void accepted_data();
    void accepted();
    void reasons_data();
    void reasons();

    // One run of the tool.
    void runGetsTheOptions();
    void defaultsLeaveTheRunAsItWas();
    void refusedOptionsStartNoTool_data();
    void refusedOptionsStartNoTool();

    // The dialog and the store.
    void dialogShowsTheOptions();
    void dialogMarksARefusedValue_data();
    void dialogMarksARefusedValue();
    void storeKeepsTheOptions();

    // The window.
    void everyRunGetsTheOptions();
    void restartKeepsTheOptions();
    void storedValuesRefusedAtStart();
    void cancelChangesNothing();
    void unknownOptionNamed_data();
    void unknownOptionNamed();
    void proxyNamedWhenTheRepositoryIsOutOfReach();
    void javaThatWentStopsTheListing();
    void toolOutputShowsTheVariables();
};

void TestToolOptions::initTestCase()
{
    // The runs' environment is the test's own; none of the tool's variables is set in it
    // unless a test sets one.
    for (const char *name : variableNames)
        qunsetenv(name);
    // Made here and kept to the end, because rows and dialogs in many tests name this one folder.
    javaFolder = new QTemporaryDir;
    QVERIFY(javaFolder->isValid());
    QDir(javaHome()).mkpath(QStringLiteral("bin"));
    // Both file names are written, so the folder holds a Java under the Unix name as well as the
    // Windows one.
    for (const char *name : {"bin/java", "bin/java.exe"}) {
        QFile java(QDir(javaHome()).filePath(QString::fromLatin1(name)));
        QVERIFY(java.open(QIODevice::WriteOnly));
        java.write("#!/bin/sh\n");
        java.close();
        // A newly written file has no execute permission on Unix, so it is added for the owner.
        java.setPermissions(java.permissions() | QFile::ExeOwner);
    }
    // Runs when the application object is destroyed, after the last test. Deleting the
    // QTemporaryDir also removes the folder from the disk.
    qAddPostRoutine([] { delete javaFolder; });
}

void TestToolOptions::init()
{
    // Options saved by one test would otherwise be loaded by the next window and change its first
    // listing.
    IsolatedSettings::reset();
}

void TestToolOptions::additions_data()
{
    QTest::addColumn<ToolOptions>("options");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("variables");

    QTest::newRow("defaults: nothing") << ToolOptions() << QStringList() << QStringList();
    QTest::newRow("the environment's proxy: nothing, host and port unused")
        << with([](ToolOptions &o) {
               // Just the host and port change while the proxy choice stays at the default, so
               // these kept values must not reach the command line.
               o.proxyHost = QStringLiteral("kept.example");
               o.proxyPort = 3128;
           })
        << QStringList() << QStringList();
    QTest::newRow("HTTP proxy") << manualProxy("proxy.example", 3128)
                                << QStringList {"--proxy=http", "--proxy_host=proxy.example",
                                                "--proxy_port=3128"}
                                << QStringList();
    QTest::newRow("SOCKS proxy") << manualProxy("10.0.0.1", 1080, ToolOptions::ProxyType::Socks)
                                 << QStringList {"--proxy=socks", "--proxy_host=10.0.0.1",
                                                 "--proxy_port=1080"}
                                 << QStringList();
    QTest::newRow("no proxy") << with([](ToolOptions &o) { o.proxy = ToolOptions::Proxy::None; })
                              << QStringList {"--no_proxy"} << QStringList();
    QTest::newRow("plain HTTP") << with([](ToolOptions &o) { o.noHttps = true; })
                                << QStringList {"--no_https"} << QStringList();
    // The two blanks between the arguments separate them once and give no empty argument. The
    // quotes go, and the blank inside them stays part of the second argument.
    QTest::newRow("extra arguments, quotes keep blanks") << with([](ToolOptions &o) {
        o.extraArguments = QStringLiteral("--verbose  \"--package_file=/tmp/my list\"");
    }) << QStringList {"--verbose", "--package_file=/tmp/my list"}
                                                         << QStringList();
    // The text is "--a="""b"""". The first quote opens, each run of three stands for one literal
    // quote, and the last one closes, which leaves --a="b" as a single argument.
    QTest::newRow("extra arguments, three quotes for one")
        << with([](ToolOptions &o) { o.extraArguments = QStringLiteral("\"--a=\"\"\"b\"\"\"\""); })
        << QStringList {"--a=\"b\""} << QStringList();
    // The final '/' is added in the variable's value; the option itself keeps the text as it was
    // given.
    QTest::newRow("a repository: a final '/' added")
        << with([](ToolOptions &o) { o.repositoryUrl = QStringLiteral("http://mirror.example/r"); })
        << QStringList() << QStringList {"SDK_TEST_BASE_URL=http://mirror.example/r/"};
    QTest::newRow("a repository with its '/'")
        << with([](ToolOptions &o) { o.repositoryUrl = QStringLiteral("file:///srv/repo/"); })
        << QStringList() << QStringList {"SDK_TEST_BASE_URL=file:///srv/repo/"};
    // additions() does not check that the folder exists; that is left to refusals(). The native
    // separators matter on Windows, where the expected value has backslashes.
    QTest::newRow("a Java") << with([](ToolOptions &o) { o.javaHome = QStringLiteral("/opt/jdk"); })
                            << QStringList()
                            << QStringList {QStringLiteral("JAVA_HOME=")
                                            + QDir::toNativeSeparators("/opt/jdk")};
    // The Java options go into the variable word for word. Unlike the extra arguments, they are
    // not split and keep their quotes.
    QTest::newRow("Java options") << with([](ToolOptions &o) {
        o.javaOptions = QStringLiteral("-Xmx2g -Dx=\"a b\"");
    }) << QStringList() << QStringList {"SDKMANAGER_OPTS=-Xmx2g -Dx=\"a b\""};
    QTest::newRow("everything, in order")
        << with([](ToolOptions &o) {
               // Replaces the whole object, so it has to come before the single fields. Those are
               // set in another order than the expected one, which shows that the output order is
               // fixed and does not depend on how the options were filled in.
               o = manualProxy("proxy.example", 8080);
               o.noHttps = true;
               o.extraArguments = QStringLiteral("--verbose");
               o.javaOptions = QStringLiteral("-Xmx1g");
               o.repositoryUrl = QStringLiteral("https://mirror.example");
               o.javaHome = QStringLiteral("/opt/jdk");
           })
        << QStringList {"--proxy=http", "--proxy_host=proxy.example", "--proxy_port=8080",
                        "--no_https", "--verbose"}
        << QStringList {QStringLiteral("JAVA_HOME=") + QDir::toNativeSeparators("/opt/jdk"),
                        "SDK_TEST_BASE_URL=https://mirror.example/", "SDKMANAGER_OPTS=-Xmx1g"};
    QTest::newRow("no proxy and plain HTTP") << with([](ToolOptions &o) {
        o.proxy = ToolOptions::Proxy::None;
        o.noHttps = true;
    }) << QStringList {"--no_proxy", "--no_https"}
                                             << QStringList();
}

// Checks the translation of the options into arguments and variables without running anything;
// whether the values are acceptable is tested by refusals() and accepted().
void TestToolOptions::additions()
{
    QFETCH(ToolOptions, options);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, variables);
    const ToolOptions::Additions added = options.additions();
    QCOMPARE(added.arguments, arguments);
    QCOMPARE(added.variables, variables);
    // The host is counted separately because of the row with the environment's proxy: it adds
    // neither argument nor variable, yet its kept host makes the options differ from the defaults.
    QCOMPARE(options.isDefault(),
             arguments.isEmpty() && variables.isEmpty() && options.proxyHost.isEmpty());
}

void TestToolOptions::commandLines_data()
{
    // The column own is the command line of one kind of run, and options is what gets inserted.
    // The first rows insert nothing and so also pin down what the ToolArguments functions build by
    // themselves.
    QTest::addColumn<QStringList>("own");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("expected");

    const QStringList none;
    const QStringList two {"--no_proxy", "--no_https"};
    // With no options, every kind of run keeps its command line as it was.
    QTest::newRow("listing, defaults")
        << ToolArguments::listingArguments(true, 3) << none
        << QStringList {"--list", "--verbose", "--include_obsolete", "--channel=3"};
    QTest::newRow("licences, defaults")
        << ToolArguments::licenceArguments(1) << none << QStringList {"--licenses", "--channel=1"};
    QTest::newRow("removal, defaults") << ToolArguments::removalArguments("emulator", 0) << none
                                       << QStringList {"--uninstall", "emulator", "--channel=0"};
    QTest::newRow("installation, defaults")
        << ToolArguments::installationArguments("platforms;android-34", 2) << none
        << QStringList {"platforms;android-34", "--channel=2"};
    // The options go directly before --channel and keep their own order. The obsolete packages are
    // not asked for here, so --include_obsolete is missing, unlike in the defaults row.
    QTest::newRow("listing") << ToolArguments::listingArguments(false, 0) << two
                             << QStringList {"--list", "--verbose", "--no_proxy", "--no_https",
                                             "--channel=0"};
    QTest::newRow("licences") << ToolArguments::licenceArguments(
        0) << two << QStringList {"--licenses", "--no_proxy", "--no_https", "--channel=0"};
    // The package stays directly behind --uninstall; the inserted options must not come between
    // the two.
    QTest::newRow("removal") << ToolArguments::removalArguments("emulator", 1) << two
                             << QStringList {"--uninstall", "emulator", "--no_proxy", "--no_https",
                                             "--channel=1"};
    QTest::newRow("installation") << ToolArguments::installationArguments("emulator", 3) << two
                                  << QStringList {"emulator", "--no_proxy", "--no_https",
                                                  "--channel=3"};
    // Without a --channel argument there is no place to insert before, so the options are
    // appended.
    QTest::newRow("no channel: at the end")
        << QStringList {"--version"} << two
        << QStringList {"--version", "--no_proxy", "--no_https"};
}

void TestToolOptions::commandLines()
{
    QFETCH(QStringList, own);
    QFETCH(QStringList, options);
    QFETCH(QStringList, expected);
    QCOMPARE(ToolArguments::withOptions(own, options), expected);
}

void TestToolOptions::refusals_data()
{
    QTest::addColumn<ToolOptions>("options");
    // True adds the checks for a tool that is a batch file, whose command line cmd.exe interprets.
    // Rows that do not depend on this pass false.
    QTest::addColumn<bool>("batchFile");
    QTest::addColumn<Field>("field");
    // Part of the expected message, not the whole of it; the test looks for it with contains().
    QTest::addColumn<QString>("says");

    const auto extra = [](const char *arguments) {
        return with(
            [arguments](ToolOptions &o) { o.extraArguments = QString::fromUtf8(arguments); });
    };
    const auto repository = [](const char *url) {
        return with([url](ToolOptions &o) { o.repositoryUrl = QString::fromUtf8(url); });
    };

    // An empty host is refused just with a manual proxy. The default options have an empty host
    // too and are accepted.
    QTest::newRow("no host") << manualProxy("", 3128) << false << Field::ProxyHost
                             << "Give the proxy's host name or address.";
    // The message repeats the refused value in quotes, so the user can see which text is meant.
    QTest::newRow("a host like an option")
        << manualProxy("-proxy.example", 3128) << false << Field::ProxyHost
        << "The proxy host \"-proxy.example\" starts with '-'";
    QTest::newRow("a host with a blank") << manualProxy("proxy example", 3128) << false
                                         << Field::ProxyHost << "holds a blank or a control";
    QTest::newRow("a host with a tab") << manualProxy("proxy\texample", 3128) << false
                                       << Field::ProxyHost << "holds a blank or a control";
    QTest::newRow("a host with a control character")
        << manualProxy(QStringLiteral("proxy\x1b.example"), 3128) << false << Field::ProxyHost
        << "holds a blank or a control";
    // '&' separates commands for cmd.exe, so this host is refused when the tool is a batch file.
    QTest::newRow("a host a batch file cannot take")
        << manualProxy("proxy&calc", 3128) << true << Field::ProxyHost
        << "cannot be passed safely to the tool's batch file";
    // This row and the next stand just outside the range from 1 to 65535; accepted_data() has the
    // two ends themselves.
    QTest::newRow("port 0") << manualProxy("proxy.example", 0) << false << Field::ProxyPort
                            << "The proxy port must be a number from 1 to 65535.";
    QTest::newRow("port 65536") << manualProxy("proxy.example", 65536) << false << Field::ProxyPort
                                << "from 1 to 65535";
    QTest::newRow("port not a number")
        << manualProxy("proxy.example", -1) << false << Field::ProxyPort << "from 1 to 65535";
    QTest::newRow("an address without a scheme")
        << repository("mirror.example/android") << false << Field::RepositoryUrl
        << "The repository address \"mirror.example/android\" is not a full http://, https:// "
           "or file:// address.";
    QTest::newRow("an ftp address") << repository("ftp://mirror.example/android/") << false
                                    << Field::RepositoryUrl << "not a full http://";
    // Nothing stands between the second and the third slash, so the host is missing. For a file
    // address the same form is right, as accepted_data() shows.
    QTest::newRow("an http address without a host")
        << repository("http:///android") << false << Field::RepositoryUrl << "not a full";
    // Has a known scheme but no full path behind it, so the scheme alone is not enough.
    QTest::newRow("a relative file address")
        << repository("file:repo") << false << Field::RepositoryUrl << "not a full";
    QTest::newRow("an address with a blank") << repository("http://mirror.example/an droid")
                                             << false << Field::RepositoryUrl << "not a full";
    // A full path, so it passes the check for relative names and is refused for what the folder
    // lacks.
    QTest::newRow("a Java folder without Java")
        << with([](ToolOptions &o) { o.javaHome = QDir::tempPath() + "/no-such-java"; }) << false
        << Field::JavaHome << "holds no Java";
    // A relative path would depend on the current folder, so it is refused with a message of its
    // own.
    QTest::newRow("a Java folder named from where it is")
        << with([](ToolOptions &o) { o.javaHome = QStringLiteral("jdk-17"); }) << false
        << Field::JavaHome << "Name the Java folder in full";
    QTest::newRow("Java options a batch file cannot take")
        << with([](ToolOptions &o) { o.javaOptions = QStringLiteral("-Dx=1 & calc"); }) << true
        << Field::JavaOptions << "The Java options hold a character";
    // The quote before --package_file is still open at the end of the text, so it is unclear where
    // that argument ends.
    QTest::newRow("an unclosed quote")
        << extra("--verbose \"--package_file=/tmp/a b") << false << Field::ExtraArguments
        << "The extra arguments hold a quote that is not closed.";
    QTest::newRow("a lone quote") << extra("\"") << false << Field::ExtraArguments << "not closed";
    // The run puts in its own --channel, so a second one is refused. The name is recognised
    // although "=3" follows it.
    QTest::newRow("--channel again")
        << extra("--verbose --channel=3") << false << Field::ExtraArguments
        << "The extra arguments may not hold --channel";
    QTest::newRow("--list again") << extra("--list") << false << Field::ExtraArguments
                                  << "may not hold --list";
    // The check sees the arguments after splitting, so putting the option in quotes does not get
    // it past.
    QTest::newRow("--licenses again")
        << extra("\"--licenses\"") << false << Field::ExtraArguments << "may not hold --licenses";
    QTest::newRow("--uninstall again")
        << extra("--uninstall") << false << Field::ExtraArguments << "may not hold --uninstall";
    // The tool takes a bare word as a package to install, as the installation's command line
    // shows. Among the extra arguments it would turn a listing into something else.
    QTest::newRow("a package among them")
        << extra("--verbose platform-tools") << false << Field::ExtraArguments
        << "\"platform-tools\" is no option";
    // cmd.exe would replace %TEMP% by the variable's value, so the tool would get another argument
    // than the one entered.
    QTest::newRow("an argument a batch file cannot take")
        << extra("--package_file=%TEMP%\\list") << true << Field::ExtraArguments
        << "cannot be passed safely to the tool's batch file";
}

void TestToolOptions::refusals()
{
    QFETCH(ToolOptions, options);
    QFETCH(bool, batchFile);
    QFETCH(Field, field);
    QFETCH(QString, says);
    const QVector<ToolOptions::Refusal> refused = options.refusals(batchFile);
    // Exactly one refusal: each row has a single bad value, and the same value must not be
    // reported twice or under a second field.
    QCOMPARE(refused.size(), 1);
    QCOMPARE(refused.constFirst().field, field);
    QVERIFY2(refused.constFirst().message.contains(says), qPrintable(refused.constFirst().message));
    // Left at its default, the field has nothing to refuse.
    options.reset(field);
    // For the proxy host, a reset that just empties the text would not do, since an empty host is
    // refused with a manual proxy. The proxy choice has to leave manual as well for this to hold.
    QVERIFY(options.refusals(batchFile).isEmpty());
}

void TestToolOptions::accepted_data()
{
    QTest::addColumn<ToolOptions>("options");
    QTest::addColumn<bool>("batchFile");

    QTest::newRow("defaults") << ToolOptions() << false;
    QTest::newRow("defaults, batch file") << ToolOptions() << true;
    // Port 1 is the lowest allowed. The batch file checks must let the dots and digits of an
    // address pass.
    QTest::newRow("a proxy by address") << manualProxy("192.168.1.10", 1) << true;
    // Port 65535 is the highest allowed, and the colons and brackets of an IPv6 address are no
    // reason to refuse the host.
    QTest::newRow("an IPv6 proxy") << manualProxy("[::1]", 65535) << false;
    // Both values would be refused with a manual proxy. As this proxy choice does not use them,
    // they must not keep the user from saving.
    QTest::newRow("host and port kept, not used") << with([](ToolOptions &o) {
        o.proxy = ToolOptions::Proxy::None;
        o.proxyHost = QStringLiteral("-not used");
        o.proxyPort = 99999;
    }) << false;
    QTest::newRow("https, http and file repositories") << with([](ToolOptions &o) {
        o.repositoryUrl = QStringLiteral("https://m.example:8443/a");
    }) << false;
    QTest::newRow("an http repository")
        << with([](ToolOptions &o) { o.repositoryUrl = QStringLiteral("http://10.0.0.2/"); })
        << true;
    QTest::newRow("a file repository")
        << with([](ToolOptions &o) { o.repositoryUrl = QStringLiteral("file:///srv/android"); })
        << false;
    QTest::newRow("a Java") << with([](ToolOptions &o) { o.javaHome = javaHome(); }) << false;
    QTest::newRow("Java options with quotes")
        << with([](ToolOptions &o) { o.javaOptions = QStringLiteral("-Dx=\"a b\""); }) << false;
    // --list_installed and --channels begin with the reserved --list and --channel, so the check
    // has to compare whole names and not beginnings.
    QTest::newRow("options that only start like ours") << with([](ToolOptions &o) {
        o.extraArguments = QStringLiteral("--list_installed --channels --verbose");
    }) << false;
    // A blank inside quotes is fine for a batch file too; the batch file checks are aimed at
    // characters that cmd.exe acts on.
    QTest::newRow("a quoted blank, batch file")
        << with([](ToolOptions &o) { o.extraArguments = QStringLiteral("\"--sdk_root=C:/a b\""); })
        << true;
}

void TestToolOptions::accepted()
{
    QFETCH(ToolOptions, options);
    QFETCH(bool, batchFile);
    const QVector<ToolOptions::Refusal> refused = options.refusals(batchFile);
    // QVERIFY2 evaluates its message even when the check passes. value(0) gives an empty Refusal
    // for an empty list, where constFirst() would not be allowed.
    QVERIFY2(refused.isEmpty(), qPrintable(refused.value(0).message));
}

// The same recorded outputs are read with different options, because the message depends on
// whether the proxy or the Java in use came from the tool options or from the environment.
void TestToolOptions::reasons_data()
{
    QTest::addColumn<QString>("file"); // under tests/data/tool-errors
    QTest::addColumn<ToolOptions>("options");
    QTest::addColumn<FailureReason::Cause>("cause");
    QTest::addColumn<QString>("says");

    const ToolOptions noProxy = with([](ToolOptions &o) { o.proxy = ToolOptions::Proxy::None; });
    const ToolOptions java
        = with([](ToolOptions &o) { o.javaHome = QStringLiteral("/opt/jdk-11"); });
    const QString shownJava = QDir::toNativeSeparators(QStringLiteral("/opt/jdk-11"));
    const ToolOptions proxy = manualProxy("proxy.example", 3128);

    // The output complains about an option that these options really add, so the message can name
    // it and point to the setting.
    QTest::newRow("an option of ours unknown")
        << "unknown-option.stderr" << noProxy << FailureReason::UnknownOption
        << "This sdkmanager does not know the option --no_proxy; change it under Settings > "
           "Tool options.";
    // The same output with default options. The tool options did not add the unknown option, so
    // sending the user to them would be wrong and the cause stays Unknown.
    QTest::newRow("an unknown option that was not ours: no reason")
        << "unknown-option.stderr" << ToolOptions() << FailureReason::Unknown << "";
    QTest::newRow("proxy refused, through ours")
        << "proxy-refused.stderr" << proxy << FailureReason::ProxyRefused
        << "through the proxy proxy.example:3128 was refused";
    // The options ask for no proxy, so the refusing one was not set here, and the message must not
    // show a host and port.
    QTest::newRow("proxy refused, the environment's")
        << "proxy-refused.stderr" << noProxy << FailureReason::ProxyRefused
        << "A proxy refused the connection";
    QTest::newRow("no network, through ours")
        << "no-network.stderr" << proxy << FailureReason::NoNetwork
        << "could not be reached through the proxy proxy.example:3128";
    // These options set a Java but no proxy, so the advice is about the network connection alone.
    QTest::newRow("no network, no proxy of ours")
        << "no-network.stderr" << java << FailureReason::NoNetwork
        << "The package repository could not be reached: check the network connection";
    QTest::newRow("our Java too old")
        << "java-too-old-for-cmdline-tools.stderr" << java << FailureReason::JavaTooOld
        << "need Java 17 or newer, but the Java in " + shownJava
               + " (Settings > Tool options) "
                 "is Java 11";
    QTest::newRow("our Java too new for the old tools")
        << "java-too-new-for-old-tools.stderr" << java << FailureReason::JavaTooNewForOldTools
        << "and the Java in " + shownJava + " (Settings > Tool options)";
    QTest::newRow("our Java folder refused by the tool")
        << "java-home-invalid.stderr" << java << FailureReason::JavaHomeInvalid
        << "The Java folder set under Settings > Tool options (" + shownJava + ")";
    // The options hold a proxy but no Java. The folder in the message is not among them, so it has
    // to be read from the tool's output.
    QTest::newRow("the environment's Java folder")
        << "java-home-invalid.stderr" << proxy << FailureReason::JavaHomeInvalid
        << "JAVA_HOME names a folder without Java (/usr/lib/jvm/java-11-openjdk-amd64)";
}

void TestToolOptions::reasons()
{
    QFETCH(QString, file);
    QFETCH(ToolOptions, options);
    QFETCH(FailureReason::Cause, cause);
    QFETCH(QString, says);
    const QByteArray text = readTestData(QStringLiteral("tool-errors/") + file);
    // The first argument is the tool's standard output and the second its standard error. The
    // recorded text goes in as standard error here, and the other way round at the end.
    const FailureReason reason = FailureReason::diagnose(QByteArray(), text, options);
    QCOMPARE(reason.cause(), cause);
    QVERIFY2(reason.text().contains(says), qPrintable(reason.text()));
    // Standard output tells as well.
    QCOMPARE(FailureReason::diagnose(text, QByteArray(), options).cause(), cause);
}

void TestToolOptions::runGetsTheOptions()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    // The options below leave the Java options empty, so this value from the environment must
    // reach the tool unchanged.
    qputenv("SDKMANAGER_OPTS", "-Dfrom.environment=1");
    ToolRun run(sdk.root(), sdk.toolPath(), ToolArguments::removalArguments(emulator, 1));
    ToolOptions options = manualProxy("proxy.example", 3128);
    options.noHttps = true;
    options.javaHome = javaHome();
    options.repositoryUrl = QStringLiteral("file:///srv/android");
    run.setOptions(options);
    QSignalSpy ended(&run, &ToolRun::ended);
    run.start();
    QVERIFY(ended.wait(runTimeout));
    // Left set, it would show up in the recorded environment of later tests, which expect none.
    qunsetenv("SDKMANAGER_OPTS");

    // The options stand after the package and before the channel, also for a real run and not just
    // in withOptions().
    const QStringList arguments {
        "--uninstall",       "emulator",   "--proxy=http", "--proxy_host=proxy.example",
        "--proxy_port=3128", "--no_https", "--channel=1"};
    // Compared twice: first what the tool received, then what the run reports about itself, which
    // is the command line shown to the user.
    QCOMPARE(sdk.arguments(1), arguments);
    QCOMPARE(run.arguments(), arguments);
    // The variables given are set; the others come from the environment as before.
    QCOMPARE(sdk.environment(1),
             (QStringList {QStringLiteral("JAVA_HOME=") + QDir::toNativeSeparators(javaHome()),
                           "SDK_TEST_BASE_URL=file:///srv/android/",
                           "SDKMANAGER_OPTS=-Dfrom.environment=1"}));
    const ToolRunRecord record = run.record();
    QCOMPARE(record.arguments, arguments);
    // The record names the variables that the options set. SDKMANAGER_OPTS came from the
    // environment and is left out, although the tool had it.
    QCOMPARE(record.variables,
             (QStringList {QStringLiteral("JAVA_HOME=") + QDir::toNativeSeparators(javaHome()),
                           "SDK_TEST_BASE_URL=file:///srv/android/"}));
    QCOMPARE(run.exitCode(), 0);
}

void TestToolOptions::defaultsLeaveTheRunAsItWas()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    qputenv("JAVA_HOME", "/from/the/environment");
    qputenv("SDKMANAGER_OPTS", "-Dx=1");
    const QStringList own = ToolArguments::listingArguments(true, 2);
    // Set to the defaults, or never set: the same run.
    for (const bool set : {true, false}) {
        // Both passes use the same fake SDK, so its run count, 1 and then 2, is also the number
        // under which the present run was recorded.
        ToolRun run(sdk.root(), sdk.toolPath(), own);
        if (set)
            run.setOptions(ToolOptions());
        QSignalSpy ended(&run, &ToolRun::ended);
        run.start();
        QVERIFY(ended.wait(runTimeout));
        const int number = sdk.runCount();
        QCOMPARE(sdk.arguments(number), own);
        QCOMPARE(run.arguments(), own);
        // SDK_TEST_BASE_URL is missing and not set to an empty value: default options must not add
        // a variable, nor clear one from the environment.
        QCOMPARE(sdk.environment(number),
                 (QStringList {"JAVA_HOME=/from/the/environment", "SDKMANAGER_OPTS=-Dx=1"}));
        // The tool had two variables, but both came from the environment, so there is nothing to
        // show as set by the options.
        QVERIFY(run.record().variables.isEmpty());
        QCOMPARE(run.record().variableSettings(), QString());
    }
    qunsetenv("JAVA_HOME");
    qunsetenv("SDKMANAGER_OPTS");
}

void TestToolOptions::refusedOptionsStartNoTool_data()
{
    QTest::addColumn<bool>("batchFile");
    QTest::addColumn<ToolOptions>("options");
    QTest::addColumn<QString>("says");

    // The folder was there when the options were set, and is gone now.
    QTest::newRow("a Java folder that went") << false << with([](ToolOptions &o) {
        // No such folder is created; the run has to notice this at its start, whatever was checked
        // when the options were set.
        o.javaHome = QDir::tempPath() + QStringLiteral("/tamberly-java-that-went");
    }) << "sdkmanager was not started: The folder";
    // Set for a tool that was no batch file; the SDK chosen since has one.
    QTest::newRow("an argument a batch file cannot take")
        << true << with([](ToolOptions &o) { o.extraArguments = QStringLiteral("--x=a&calc"); })
        << "sdkmanager was not started: The extra argument \"--x=a&calc\" holds a character "
           "that cannot be passed safely to the tool's batch file";
    QTest::newRow("a proxy host a batch file cannot take")
        << true << manualProxy("proxy|calc", 3128) << "The proxy host \"proxy|calc\"";
}

// The options are checked once more at start(), because the folder or the tool may have changed
// since they were entered. A refusal then ends the run as a failure to start.
void TestToolOptions::refusedOptionsStartNoTool()
{
    QFETCH(bool, batchFile);
    QFETCH(ToolOptions, options);
    QFETCH(QString, says);
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    QString program = sdk.toolPath();
    if (batchFile) {
        // Named as one; never started, so its contents do not matter here.
        program = QFileInfo(program).dir().filePath(QStringLiteral("sdkmanager.bat"));
        QVERIFY(QFile::copy(sdk.toolPath(), program));
    }
    ToolRun run(sdk.root(), program, ToolArguments::listingArguments(false, 0));
    run.setOptions(options);
    QSignalSpy ended(&run, &ToolRun::ended);
    run.start();
    // Told from the event loop, as a start failure is.
    QCOMPARE(ended.count(), 0);
    // Still no signal directly after start(), so a caller may connect or finish its own setup
    // first. It comes once the event loop runs.
    QVERIFY(ended.wait(runTimeout));
    QCOMPARE(run.state(), ToolRun::State::LaunchFailed);
    QVERIFY2(run.failure().contains(says), qPrintable(run.failure()));
    QVERIFY(run.failure().endsWith(QStringLiteral("Change it under Settings > Tool options.")));
    QCOMPARE(run.record().error, run.failure());
    // The fake SDK counts the tool's starts, so 0 proves that the refusal came before the process
    // and not from it.
    QCOMPARE(sdk.runCount(), 0);
    // Released or ended, nothing more comes.
    run.release();
    QCOMPARE(ended.count(), 1);
}

void TestToolOptions::dialogShowsTheOptions()
{
    ToolOptions options = manualProxy("proxy.example", 1080, ToolOptions::ProxyType::Socks);
    options.noHttps = true;
    options.repositoryUrl = QStringLiteral("https://mirror.example/android/");
    options.javaHome = javaHome();
    options.javaOptions = QStringLiteral("-Xmx1g");
    options.extraArguments = QStringLiteral("--verbose");
    ToolOptionsDialog dialog(options, false);
    QVERIFY(child<QRadioButton>(&dialog, "proxyManual")->isChecked());
    QCOMPARE(child<QComboBox>(&dialog, "proxyType")->currentText(), QStringLiteral("SOCKS"));
    QCOMPARE(child<QLineEdit>(&dialog, "proxyHost")->text(), QStringLiteral("proxy.example"));
    QCOMPARE(child<QLineEdit>(&dialog, "proxyPort")->text(), QStringLiteral("1080"));
    QVERIFY(child<QLineEdit>(&dialog, "proxyHost")->isEnabled());
    QVERIFY(child<QCheckBox>(&dialog, "noHttps")->isChecked());
    // The field shows native separators, yet options() must give back the same value as was put
    // in, so the dialog has to convert it in both directions.
    QCOMPARE(child<QLineEdit>(&dialog, "javaHome")->text(), QDir::toNativeSeparators(javaHome()));
    QVERIFY(okButton(&dialog)->isEnabled());
    // Covers the fields not looked at one by one above: whatever the dialog was given must come
    // back unchanged when nothing is edited.
    QCOMPARE(dialog.options(), options);
    QVERIFY(child<QLabel>(&dialog, "proxyCredentialsNote")
                ->text()
                .contains(QStringLiteral("cannot be given a proxy user name or password")));
    QVERIFY(child<QLabel>(&dialog, "proxyCredentialsNote")->wordWrap());

    // The environment's proxy, as a fresh start has it: host and port wait, disabled.
    ToolOptionsDialog fresh(ToolOptions(), false);
    // Default options in a second dialog. The type, host and port depend on the manual choice and
    // must follow it at once, as the clicks below show.
    QVERIFY(child<QRadioButton>(&fresh, "proxyFromEnvironment")->isChecked());
    QVERIFY(!child<QLineEdit>(&fresh, "proxyHost")->isEnabled());
    QVERIFY(!child<QComboBox>(&fresh, "proxyType")->isEnabled());
    QVERIFY(child<QLabel>(&fresh, "problemLabel")->isHidden());
    QCOMPARE(fresh.options(), ToolOptions());
    child<QRadioButton>(&fresh, "proxyNone")->click();
    QCOMPARE(fresh.options().proxy, ToolOptions::Proxy::None);
    child<QRadioButton>(&fresh, "proxyManual")->click();
    QVERIFY(child<QLineEdit>(&fresh, "proxyPort")->isEnabled());
}

void TestToolOptions::dialogMarksARefusedValue_data()
{
    // When true, the dialog starts with a valid manual proxy, so that the edited field is the one
    // thing wrong.
    QTest::addColumn<bool>("manualProxy");
    QTest::addColumn<bool>("batchFile");
    // The object name of the line edit, used to find it in the dialog.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("valid"); // a value the field then takes without complaint

    QTest::newRow("host like an option") << true << false << "proxyHost"
                                         << "-x"
                                         << "proxy.example";
    QTest::newRow("host with a blank") << true << false << "proxyHost"
                                       << "a b"
                                       << "proxy.example";
    QTest::newRow("no host") << true << false << "proxyHost"
                             << ""
                             << "proxy.example";
    QTest::newRow("port 0") << true << false << "proxyPort"
                            << "0"
                            << "3128";
    // One above the highest port is refused, and the highest itself is then accepted.
    QTest::newRow("port 65536") << true << false << "proxyPort"
                                << "65536"
                                << "65535";
    // A text that is no number has to survive as a refusal and must not silently turn into some
    // valid port.
    QTest::newRow("port in words") << true << false << "proxyPort"
                                   << "http"
                                   << "8080";
    QTest::newRow("address without a scheme") << false << false << "repositoryUrl"
                                              << "mirror.example"
                                              << "http://mirror.example";
    QTest::newRow("Java folder without Java")
        << false << false << "javaHome" << QDir::tempPath() + "/no-such-java"
        << "";
    QTest::newRow("unclosed quote") << false << false << "extraArguments"
                                    << "\"--verbose"
                                    << "--verbose";
    QTest::newRow("channel again") << false << false << "extraArguments"
                                   << "--channel=1"
                                   << "";
    // Cutting off "&calc" is enough to make the argument valid, so it is that part the check
    // objects to.
    QTest::newRow("a batch file: an argument cmd.exe acts on") << false << true << "extraArguments"
                                                               << "--x=a&calc"
                                                               << "--x=a";
    QTest::newRow("a batch file: a host cmd.exe acts on") << true << true << "proxyHost"
                                                          << "proxy^example"
                                                          << "proxy.example";
}

// Follows one field from valid to refused and back to valid, and checks the OK button, the message
// label and the field's own mark at each stage.
void TestToolOptions::dialogMarksARefusedValue()
{
    QFETCH(bool, manualProxy);
    QFETCH(bool, batchFile);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, valid);
    ToolOptions options;
    // The fetched flag hides the helper function of the same name, so the proxy is filled in field
    // by field.
    if (manualProxy) {
        options.proxy = ToolOptions::Proxy::Manual;
        options.proxyHost = QStringLiteral("proxy.example");
        options.proxyPort = 3128;
    }
    ToolOptionsDialog dialog(options, batchFile);
    auto *edit = dialog.findChild<QLineEdit *>(field);
    QVERIFY(edit);
    QVERIFY(okButton(&dialog)->isEnabled());
    // The mark is an action inside the line edit, so having no actions means that the field is not
    // marked.
    QVERIFY(edit->actions().isEmpty());

    edit->setText(text);
    QVERIFY(!okButton(&dialog)->isEnabled());
    auto *problem = child<QLabel>(&dialog, "problemLabel");
    // The dialog is not shown in this test, so isVisible() would be false in any case; isHidden()
    // tells whether the label itself was hidden.
    QVERIFY(!problem->isHidden());
    QVERIFY(problem->wordWrap());
    // The expected text comes from the rules themselves, applied to what the dialog now holds, so
    // the dialog must show their message and not one of its own.
    const QString message = dialog.options().refusals(batchFile).value(0).message;
    QVERIFY(!message.isEmpty());
    QCOMPARE(problem->text(), message);
    // The field says why, and only that field.
    QCOMPARE(edit->actions().size(), 1);
    // The tool tip is rich text, so quotes and characters like '&' from the entered value appear
    // in it escaped.
    QVERIFY2(edit->toolTip().contains(message.toHtmlEscaped()), qPrintable(edit->toolTip()));
    const auto edits = dialog.findChildren<QLineEdit *>();
    for (const QLineEdit *other : edits)
        if (other != edit)
            QVERIFY2(other->actions().isEmpty(), qPrintable(other->objectName()));

    // Correcting the value must remove all signs of the problem without the dialog being closed
    // and opened again.
    edit->setText(valid);
    QVERIFY(okButton(&dialog)->isEnabled());
    QVERIFY(problem->isHidden());
    QVERIFY(edit->actions().isEmpty());
}

void TestToolOptions::storeKeepsTheOptions()
{
    ToolOptions options = manualProxy("proxy.example", 1080, ToolOptions::ProxyType::Socks);
    options.noHttps = true;
    options.repositoryUrl = QStringLiteral("https://mirror.example/android/");
    options.javaHome = javaHome();
    options.javaOptions = QStringLiteral("-Xmx1g -Dx=\"a b\"");
    options.extraArguments = QStringLiteral("--verbose \"--package_file=/a b\"");
    ToolOptionsSettings::save(options);
    // Starts with an entry so that the comparison below shows that load() empties the list when
    // nothing was ignored.
    QStringList ignored {QStringLiteral("not cleared")};
    QCOMPARE(ToolOptionsSettings::load(&ignored), options);
    QCOMPARE(ignored, QStringList());
    {
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, "tamberly", "tamberly");
        // Reads the stored form directly. The choices are kept as words, so files already written
        // depend on these spellings and they must not change.
        QCOMPARE(settings.value("ToolOptions/proxy").toString(), QStringLiteral("manual"));
        QCOMPARE(settings.value("ToolOptions/proxyType").toString(), QStringLiteral("socks"));
        QCOMPARE(settings.value("ToolOptions/proxyPort").toInt(), 1080);
    }

    // The defaults leave nothing behind in the file.
    ToolOptionsSettings::save(ToolOptions());
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "tamberly", "tamberly");
    // Saving the defaults has to remove the whole group, not write default values into it, so that
    // an unused feature leaves no trace.
    QCOMPARE(settings.childGroups(), QStringList());
    QCOMPARE(ToolOptionsSettings::load(), ToolOptions());
}

// Takes one window through each kind of tool run, so that no place that starts the tool can miss
// the options. The fake SDK records arguments and environment by run number.
void TestToolOptions::everyRunGetsTheOptions()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    sdk.setControl("licences", "1");
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
    // Untouched, the listing is as it always was.
    QCOMPARE(sdk.arguments(1), ToolArguments::listingArguments(false, 0));
    // The starting point for the comparison: without options the tool gets no variable at all, so
    // those found later come from the options.
    QCOMPARE(sdk.environment(1), QStringList());

    // OK with changes lists again, with them.
    QVERIFY(throughDialog(*window, fillEverything));
    // The count is awaited before the status, because the status may still show the completion of
    // the first listing and would then match too early.
    QTRY_COMPARE_WITH_TIMEOUT(sdk.runCount(), 2, runTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
    QCOMPARE(sdk.arguments(2), withEverything(ToolArguments::listingArguments(false, 0)));
    QCOMPARE(sdk.environment(2), everythingVariables());

    // An installation: the licence review, the licences' acceptance and the operation.
    QTreeWidgetItem *item = WindowDriver::packageItem(WindowDriver::tree(*window), emulator);
    QVERIFY(item);
    // The emulator is not installed yet, so checking it makes an installation the change to apply.
    item->setCheckState(0, Qt::Checked);
    WindowDriver::trigger(*window, "actionApply_changes");
    auto *wizard = window->findChild<ApplyChangesWizard *>();
    QVERIFY(wizard);
    child<QCheckBox>(wizard, "acceptCheck")->setChecked(true);
    wizard->button(QWizard::NextButton)->click();
    auto *licences = child<QListWidget>(wizard, "licenceList");
    QTRY_COMPARE_WITH_TIMEOUT(licences->count(), 2, runTimeout);
    // Each licence has to be selected before it can be accepted, because the radio button applies
    // to the current row.
    for (int row = 0; row < licences->count(); ++row) {
        licences->setCurrentRow(row);
        child<QRadioButton>(wizard, "acceptLicence")->click();
    }
    QVERIFY(leaveLicencePage(wizard, runTimeout));
    // The Finish button becomes available once the operation is over, so the result can be checked
    // after this.
    QTRY_VERIFY_WITH_TIMEOUT(wizard->button(QWizard::FinishButton)->isEnabled(), runTimeout);
    QVERIFY(sdk.isInstalled(emulator, QStringLiteral("26.0.0")));

    // Licence runs are counted apart from the others: one reads the licences for review, the other
    // hands in the acceptance.
    QCOMPARE(sdk.runCount(FakeSdk::LicenceRuns), 2);
    for (int run = 1; run <= 2; ++run) {
        QCOMPARE(sdk.arguments(run, FakeSdk::LicenceRuns),
                 withEverything(ToolArguments::licenceArguments(0)));
        QCOMPARE(sdk.environment(run, FakeSdk::LicenceRuns), everythingVariables());
    }
    // The two listings and the installation. Licence runs are not in this number.
    QCOMPARE(sdk.runCount(), 3);
    QCOMPARE(sdk.arguments(3), withEverything(ToolArguments::installationArguments(emulator, 0)));
    QCOMPARE(sdk.environment(3), everythingVariables());

    // And the listing after it.
    wizard->button(QWizard::FinishButton)->click();
    // Finishing the wizard after a change makes the window list again, without Rescan being used.
    QTRY_COMPARE_WITH_TIMEOUT(sdk.runCount(), 4, runTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
    QCOMPARE(sdk.arguments(4), withEverything(ToolArguments::listingArguments(false, 0)));
    QCOMPARE(sdk.environment(4), everythingVariables());
}

void TestToolOptions::restartKeepsTheOptions()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    {
        // The first window lives in a block of its own, so it is gone before the second opens and
        // the options can reach that one just through the stored settings.
        const auto window = WindowDriver::open(sdk.root().toUtf8());
        QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
        QVERIFY(throughDialog(*window, fillEverything));
        QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
        window->close();
    }
    // The runs of the first window are counted here, so that the numbers below are relative to the
    // new start.
    const int before = sdk.runCount();
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
    // The first listing of the new start already has them.
    QCOMPARE(sdk.runCount(), before + 1);
    // One more run and not two: the stored options must be in place before the first listing, not
    // applied afterwards with a second one.
    QCOMPARE(sdk.arguments(before + 1), withEverything(ToolArguments::listingArguments(false, 0)));
    QCOMPARE(sdk.environment(before + 1), everythingVariables());

    // Set back to the defaults, the next start is as before any option was set.
    QVERIFY(throughDialog(*window, [](QWidget *dialog) {
        // Host, port and type are emptied as well, although the environment's proxy does not use
        // them. A kept host alone makes the options differ from the defaults and would keep the
        // group in the settings file.
        child<QRadioButton>(dialog, "proxyFromEnvironment")->click();
        setText(dialog, "proxyHost", QString());
        setText(dialog, "proxyPort", QString());
        child<QComboBox>(dialog, "proxyType")->setCurrentIndex(0);
        child<QCheckBox>(dialog, "noHttps")->setChecked(false);
        for (const char *name : {"repositoryUrl", "javaHome", "javaOptions", "extraArguments"})
            setText(dialog, name, QString());
    }));
    QTRY_COMPARE_WITH_TIMEOUT(sdk.runCount(), before + 2, runTimeout);
    QCOMPARE(sdk.arguments(before + 2), ToolArguments::listingArguments(false, 0));
    QCOMPARE(sdk.environment(before + 2), QStringList());
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "tamberly", "tamberly");
    // Looks for this one group and not for an empty file, because the window may store other
    // settings of its own.
    QVERIFY(!settings.childGroups().contains(QStringLiteral("ToolOptions")));
}

void TestToolOptions::storedValuesRefusedAtStart()
{
    {
        // Written directly, since the dialog would not accept these values. The block ends the
        // QSettings object, which writes them out before the window reads them.
        QSettings settings(QSettings::IniFormat, QSettings::UserScope, "tamberly", "tamberly");
        settings.beginGroup("ToolOptions");
        settings.setValue("proxy", "manual");
        settings.setValue("proxyHost", "-proxy.example");
        settings.setValue("proxyPort", 3128);
        settings.setValue("noHttps", true);
        settings.setValue("javaHome", QDir::tempPath() + "/no-such-java");
        settings.setValue("extraArguments", "--verbose");
    }
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    // The listing's own words first, then the note, once.
    QTRY_VERIFY_WITH_TIMEOUT(WindowDriver::status(*window).startsWith(complete
                                                                      + " Stored tool "
                                                                        "options were "
                                                                        "ignored: "),
                             runTimeout);
    // Both refused values must be named in the one note, so the user learns about all of them at
    // once.
    const QString status = WindowDriver::status(*window);
    QVERIFY2(status.contains("The proxy host \"-proxy.example\" starts with '-'"),
             qPrintable(status));
    QVERIFY2(status.contains("no-such-java"), qPrintable(status));
    // The refused values have their defaults; the others are used.
    QCOMPARE(sdk.arguments(1),
             (QStringList {"--list", "--verbose", "--no_https", "--verbose", "--channel=0"}));
    // The refused Java folder is dropped entirely, so JAVA_HOME is not set. In the arguments
    // above, the first --verbose is the listing's own and the second is the stored extra argument.
    QCOMPARE(sdk.environment(1), QStringList());

    WindowDriver::trigger(*window, "actionRescan");
    QTRY_COMPARE_WITH_TIMEOUT(sdk.runCount(), 2, runTimeout);
    // The exact match shows that the note is gone after the next listing: it is told once, at the
    // start.
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
}

void TestToolOptions::cancelChangesNothing()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
    // The change is made and then cancelled, so neither a new listing nor a stored value may come
    // of it.
    QVERIFY(throughDialog(
        *window, [](QWidget *dialog) { child<QRadioButton>(dialog, "proxyNone")->click(); },
        false));
    // OK without a change is no change either.
    QVERIFY(throughDialog(*window, [](QWidget *) {}));
    // Nothing marks the absence of a run, so a listing started by mistake gets a short time to
    // show up before the count is checked.
    QTest::qWait(100);
    QCOMPARE(sdk.runCount(), 1);
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "tamberly", "tamberly");
    QVERIFY(!settings.childGroups().contains(QStringLiteral("ToolOptions")));
    WindowDriver::trigger(*window, "actionRescan");
    QTRY_COMPARE_WITH_TIMEOUT(sdk.runCount(), 2, runTimeout);
    // The run after a rescan shows that the window has not kept the cancelled choice in memory
    // either.
    QCOMPARE(sdk.arguments(2), ToolArguments::listingArguments(false, 0));
}

void TestToolOptions::unknownOptionNamed_data()
{
    QTest::addColumn<QString>("unknown"); // what this copy of the tool does not know
    QTest::addColumn<QString>("option");

    // Here the fake tool is told to reject an option that the dialog itself offers, as a tool
    // without support for it would.
    QTest::newRow("an older tool without --no_proxy") << "--no_proxy"
                                                      << "--no_proxy";
    QTest::newRow("an extra argument no tool knows") << ""
                                                     << "--no_such_option";
}

void TestToolOptions::unknownOptionNamed()
{
    QFETCH(QString, unknown);
    QFETCH(QString, option);
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    // Set before the window opens. The first listing still succeeds, because without options the
    // rejected argument is not on its command line.
    if (!unknown.isEmpty())
        sdk.setControl("unknown-arguments", unknown);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
    QVERIFY(throughDialog(*window, [&](QWidget *dialog) {
        if (unknown.isEmpty())
            setText(dialog, "extraArguments", option);
        else
            child<QRadioButton>(dialog, "proxyNone")->click();
    }));
    // The status has to carry the whole chain: the listing failed, which option the tool did not
    // know, and where to change it.
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window),
                              "Failed to enumerate packages. This sdkmanager does not know the "
                              "option "
                                  + option + "; change it under Settings > Tool options.",
                              runTimeout);
}

void TestToolOptions::proxyNamedWhenTheRepositoryIsOutOfReach()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
    // Set after the first listing is complete, so that the failure meets the listing that follows
    // the change of options.
    sdk.setControl("error-text", QStringLiteral(TEST_DATA_DIR "/tool-errors/no-network.stderr"));
    QVERIFY(throughDialog(*window, [](QWidget *dialog) {
        child<QRadioButton>(dialog, "proxyManual")->click();
        setText(dialog, "proxyHost", QStringLiteral("proxy.example"));
        setText(dialog, "proxyPort", QStringLiteral("3128"));
    }));
    QTRY_COMPARE_WITH_TIMEOUT(
        WindowDriver::status(*window),
        QStringLiteral("Failed to enumerate packages. The package repository could not be "
                       "reached through the proxy proxy.example:3128: check the network "
                       "connection and the proxy under Settings > Tool options."),
        runTimeout);
}

void TestToolOptions::javaThatWentStopsTheListing()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    // A folder of its own, because the test deletes it and the shared one is still needed by other
    // tests.
    QTemporaryDir java;
    QVERIFY(QDir(java.path()).mkpath(QStringLiteral("bin")));
    for (const char *name : {"bin/java", "bin/java.exe"}) {
        QFile file(QDir(java.path()).filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Left empty: the check needs an executable file of this name, and nothing runs it here.
        file.close();
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
    QVERIFY(throughDialog(*window, [&java](QWidget *dialog) {
        setText(dialog, "javaHome", QDir::toNativeSeparators(java.path()));
    }));
    QTRY_COMPARE_WITH_TIMEOUT(sdk.runCount(), 2, runTimeout);
    // This listing must succeed first, which shows that the folder was accepted while it existed.
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);

    // Removed behind the window's back; the window still holds the options it accepted earlier.
    QVERIFY(java.remove());
    WindowDriver::trigger(*window, "actionRescan");
    QTRY_VERIFY_WITH_TIMEOUT(WindowDriver::status(*window).startsWith(
                                 QStringLiteral("sdkmanager was not started: The folder \"")
                                 + QDir::toNativeSeparators(java.path())),
                             runTimeout);
    QVERIFY(WindowDriver::status(*window).endsWith(
        QStringLiteral("Change it under Settings > Tool options.")));
    // The count stays at 2 because the refusal comes before the tool is started.
    QCOMPARE(sdk.runCount(), 2);
    // The listing before stays, and Rescan works again.
    QVERIFY(WindowDriver::action(*window, "actionRescan")->isEnabled());
    QVERIFY(WindowDriver::packageItem(WindowDriver::tree(*window), emulator));
}

void TestToolOptions::toolOutputShowsTheVariables()
{
    FakeSdk sdk;
    sdk.setCatalogue(catalogue);
    const auto window = WindowDriver::open(sdk.root().toUtf8());
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);

    // Copies of what the dialog shows, taken while it is open, because it is closed before the
    // checks are made.
    struct Shown
    {
        QString command;
        QString variables;
        bool variablesShown = false;
        QString report;
    };
    // Opens the tool output dialog, reads it and closes it again. Called twice, so that the state
    // before and after the options can be compared in one window.
    const auto toolOutput = [&window] {
        Shown shown;
        ModalAnswerer answerer;
        answerer.setOtherHandler([&shown](QWidget *modal) {
            auto *dialog = qobject_cast<ToolOutputDialog *>(modal);
            if (!dialog)
                return;
            shown.command = child<QLineEdit>(dialog, "commandEdit")->text();
            auto *variables = child<QLineEdit>(dialog, "variablesEdit");
            shown.variables = variables->text();
            // The row counts as shown when both the field and its caption are there; a caption
            // left alone would also be wrong.
            shown.variablesShown
                = !variables->isHidden() && !child<QLabel>(dialog, "variablesCaption")->isHidden();
            shown.report = dialog->report();
            // Closes the dialog, which lets the trigger below return; without it the test would
            // hang in the modal dialog.
            dialog->reject();
        });
        WindowDriver::trigger(*window, "actionTool_output");
        return shown;
    };

    // No variable set: no row for them, and none in the report.
    Shown shown = toolOutput();
    // The command is the tool's path followed by the arguments of the last run, here those of a
    // listing without options.
    QCOMPARE(shown.command,
             QDir::toNativeSeparators(sdk.toolPath()) + " --list --verbose --channel=0");
    QVERIFY(!shown.variablesShown);
    QVERIFY(!shown.report.contains(QStringLiteral("Variables:")));

    QVERIFY(throughDialog(*window, fillEverything));
    QTRY_COMPARE_WITH_TIMEOUT(sdk.runCount(), 2, runTimeout);
    QTRY_COMPARE_WITH_TIMEOUT(WindowDriver::status(*window), complete, runTimeout);
    shown = toolOutput();
    // Shows the options between the listing's own arguments and the channel, just as they were
    // passed. --verbose appears twice because it was also entered as an extra argument.
    QCOMPARE(shown.command,
             QDir::toNativeSeparators(sdk.toolPath())
                 + " --list --verbose --proxy=socks --proxy_host=proxy.example --proxy_port=1080 "
                   "--no_https --verbose --channel=0");
    QVERIFY(shown.variablesShown);
#ifdef Q_OS_WIN
    // The value holds a blank, so it is shown quoted, and the two platforms' shells use different
    // quotes. The name and '=' stay outside them, and the other two values need no quotes.
    const QString quotedOptions = QStringLiteral("\"-Xmx1g -Dhttps.protocols=TLSv1.2\"");
#else
    const QString quotedOptions = QStringLiteral("'-Xmx1g -Dhttps.protocols=TLSv1.2'");
#endif
    QCOMPARE(shown.variables,
             QStringLiteral("JAVA_HOME=") + QDir::toNativeSeparators(javaHome())
                 + " SDK_TEST_BASE_URL=https://mirror.example/android/ SDKMANAGER_OPTS="
                 + quotedOptions);
    // The report carries the same line as the dialog, quotes included, so a copied report tells
    // the same as the screen.
    QVERIFY(shown.report.contains(QStringLiteral("Variables: ") + shown.variables));
}

// Supplies main() with an application object, which the dialogs and the post routine need. The moc
// file below is included because the test class is declared in a source file.
QTEST_MAIN(TestToolOptions)
#include "tst_tooloptions.moc"
