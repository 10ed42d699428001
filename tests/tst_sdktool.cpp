/*
 * Checks how sdkmanager is found and addressed, without ever starting it: the argument lists for
 * its tasks, the place of the program under an SDK root, and the command line that runs a batch
 * file through cmd.exe. Most tests compare strings from a table of rows, so Windows paths can be
 * checked on other systems too. Those about places create files in temporary folders of their own,
 * since the answer depends on what kind of entry is found there. The tests share no state, and the
 * one that changes the current directory puts it back before its checks.
 */
#include "tool/batchfile.h"
#include "tool/toolarguments.h"
#include "tool/toolplaces.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// A new case is normally a new row in a _data slot. placesTried() has no table because it changes
// the folder between two checks.
class TestSdkTool : public QObject
{
    Q_OBJECT

private slots:
    void listingArguments_data();
    void listingArguments();
    void operationArguments_data();
    void operationArguments();
    void licenceArguments_data();
    void licenceArguments();
    void toolPlace_data();
    void toolPlace();
    void placesTried();
    void packageOfProgram_data();
    void packageOfProgram();
    void relativeRootResolvesAgainstTheCurrentDirectory();
    void batchFile_data();
    void batchFile();
    void argumentsForBatchFile_data();
    void argumentsForBatchFile();
    void batchCommandLine_data();
    void batchCommandLine();
};

void TestSdkTool::listingArguments_data()
{
    // QFETCH finds a column by its name and type, so both must match here and in the test, and a
    // row must give its values in the order of these calls.
    QTest::addColumn<bool>("includeObsolete");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("stable") << false << 0 << QStringList{"--list", "--verbose", "--channel=0"};
    QTest::newRow("beta") << false << 1 << QStringList{"--list", "--verbose", "--channel=1"};
    // Lists are compared element by element, so order counts: --include_obsolete goes before the
    // channel, which comes last.
    QTest::newRow("dev, obsolete")
        << true << 2 << QStringList{"--list", "--verbose", "--include_obsolete", "--channel=2"};
    QTest::newRow("canary, obsolete")
        << true << 3 << QStringList{"--list", "--verbose", "--include_obsolete", "--channel=3"};
}

void TestSdkTool::listingArguments()
{
    QFETCH(bool, includeObsolete);
    QFETCH(int, channel);
    QFETCH(QStringList, expected);
    QCOMPARE(ToolArguments::listingArguments(includeObsolete, channel), expected);
}

void TestSdkTool::operationArguments_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("removal");
    QTest::addColumn<QStringList>("installation");

    // Blanks, semicolons and quotes must arrive unchanged as one list element. Quoting is no
    // business of these functions; for batch files, batchCommandLine() adds it later.
    const QString odd = QStringLiteral("system-images;android-25;google apis;x86 \"quoted\"");
    QTest::newRow("stable") << odd << 0 << QStringList{"--uninstall", odd, "--channel=0"}
                            << QStringList{odd, "--channel=0"};
    QTest::newRow("beta") << "emulator" << 1
                          << QStringList{"--uninstall", "emulator", "--channel=1"}
                          << QStringList{"emulator", "--channel=1"};
    QTest::newRow("dev") << "emulator" << 2
                         << QStringList{"--uninstall", "emulator", "--channel=2"}
                         << QStringList{"emulator", "--channel=2"};
    QTest::newRow("canary") << "platforms;android-CANARY" << 3
                            << QStringList{"--uninstall", "platforms;android-CANARY", "--channel=3"}
                            << QStringList{"platforms;android-CANARY", "--channel=3"};
}

// Runs both builders on the same path and channel. Their results differ only in the leading
// --uninstall; an installation has no option of its own and starts with the package path.
void TestSdkTool::operationArguments()
{
    QFETCH(QString, path);
    QFETCH(int, channel);
    QFETCH(QStringList, removal);
    QFETCH(QStringList, installation);
    QCOMPARE(ToolArguments::removalArguments(path, channel), removal);
    QCOMPARE(ToolArguments::installationArguments(path, channel), installation);
}

void TestSdkTool::licenceArguments_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QStringList>("expected");
    // No package path is taken here: licences are handled for the channel as a whole.
    QTest::newRow("stable") << 0 << QStringList{"--licenses", "--channel=0"};
    QTest::newRow("beta") << 1 << QStringList{"--licenses", "--channel=1"};
    QTest::newRow("canary") << 3 << QStringList{"--licenses", "--channel=3"};
}

void TestSdkTool::licenceArguments()
{
    QFETCH(int, channel);
    QFETCH(QStringList, expected);
    QCOMPARE(ToolArguments::licenceArguments(channel), expected);
}

void TestSdkTool::toolPlace_data()
{
    // Created under the root: a trailing / makes a directory, a trailing @ a dangling link,
    // a trailing * an executable file.
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("present");
    // Filled even where nothing is present: programPath() then still names the first place under
    // tools/bin, so the caller has a path to start or report.
    QTest::addColumn<QString>("program"); // relative to the root

#ifdef Q_OS_WIN
    QTest::newRow("nothing") << QStringList{} << false << "tools/bin/sdkmanager.exe";
    QTest::newRow("tools .exe")
        << QStringList{"tools/bin/sdkmanager.exe"} << true << "tools/bin/sdkmanager.exe";
    QTest::newRow("tools .bat")
        << QStringList{"tools/bin/sdkmanager.bat"} << true << "tools/bin/sdkmanager.bat";
    QTest::newRow("cmdline-tools .bat")
        << QStringList{"cmdline-tools/latest/bin/sdkmanager.bat"} << true
        << "cmdline-tools/latest/bin/sdkmanager.bat";
    // The entries are listed in the reverse of the expected order, so the result cannot come from
    // the order in which they were created.
    QTest::newRow("all three: the .exe first")
        << QStringList{"cmdline-tools/latest/bin/sdkmanager.bat", "tools/bin/sdkmanager.bat",
                       "tools/bin/sdkmanager.exe"}
        << true << "tools/bin/sdkmanager.exe";
    QTest::newRow("both batch files: tools first")
        << QStringList{"cmdline-tools/latest/bin/sdkmanager.bat", "tools/bin/sdkmanager.bat"}
        << true << "tools/bin/sdkmanager.bat";
    QTest::newRow("no extension does not count")
        << QStringList{"tools/bin/sdkmanager"} << false << "tools/bin/sdkmanager.exe";
    QTest::newRow("no .exe in cmdline-tools")
        << QStringList{"cmdline-tools/latest/bin/sdkmanager.exe"} << false
        << "tools/bin/sdkmanager.exe";
    QTest::newRow("an entry of any kind counts")
        << QStringList{"tools/bin/sdkmanager.bat/"} << true << "tools/bin/sdkmanager.bat";
    // The directory comes first in the order of places but cannot run, so the batch file in the
    // later place wins. In the row before, the directory is the only entry and is returned all the
    // same.
    QTest::newRow("a directory is passed over")
        << QStringList{"tools/bin/sdkmanager.bat/", "cmdline-tools/latest/bin/sdkmanager.bat"}
        << true << "cmdline-tools/latest/bin/sdkmanager.bat";
    // Versions are compared as numbers: as text, "9.0" would sort after "16.0" and win.
    QTest::newRow("versioned command-line tools: the highest version")
        << QStringList{"cmdline-tools/9.0/bin/sdkmanager.bat", "cmdline-tools/16.0/bin/sdkmanager.bat"}
        << true << "cmdline-tools/16.0/bin/sdkmanager.bat";
#else
    QTest::newRow("nothing") << QStringList{} << false << "tools/bin/sdkmanager";
    // There is no trailing *, so the file is not executable. It still counts as present, because
    // isPresent() asks for an entry and not for one that can run.
    QTest::newRow("tools") << QStringList{"tools/bin/sdkmanager"} << true << "tools/bin/sdkmanager";
    QTest::newRow("cmdline-tools")
        << QStringList{"cmdline-tools/latest/bin/sdkmanager"} << true
        << "cmdline-tools/latest/bin/sdkmanager";
    // Neither file is executable, so nothing but the order of places decides.
    QTest::newRow("both: tools first")
        << QStringList{"cmdline-tools/latest/bin/sdkmanager", "tools/bin/sdkmanager"} << true
        << "tools/bin/sdkmanager";
    QTest::newRow("an entry of any kind counts")
        << QStringList{"tools/bin/sdkmanager/"} << true << "tools/bin/sdkmanager";
    // QFileInfo::exists() follows a link and is false for a dangling one, so presence has to be
    // judged by the link itself.
    QTest::newRow("a dangling link counts")
        << QStringList{"tools/bin/sdkmanager@"} << true << "tools/bin/sdkmanager";
    QTest::newRow("versioned command-line tools")
        << QStringList{"cmdline-tools/9.0/bin/sdkmanager*"} << true
        << "cmdline-tools/9.0/bin/sdkmanager";
    // The highest version stands in the middle, so taking the first or the last entry would fail,
    // and so would sorting as text, which puts "9.0" at the end.
    QTest::newRow("versioned command-line tools: the highest version")
        << QStringList{"cmdline-tools/9.0/bin/sdkmanager*", "cmdline-tools/16.0/bin/sdkmanager*",
                       "cmdline-tools/10.0/bin/sdkmanager*"}
        << true << "cmdline-tools/16.0/bin/sdkmanager";
    QTest::newRow("latest before any version")
        << QStringList{"cmdline-tools/16.0/bin/sdkmanager*", "cmdline-tools/latest/bin/sdkmanager*"}
        << true << "cmdline-tools/latest/bin/sdkmanager";
    // The file could run, but "old" does not read as a version, so the folder is not searched and
    // the result is the same as for an empty root.
    QTest::newRow("a folder that is no version is not a place")
        << QStringList{"cmdline-tools/old/bin/sdkmanager*"} << false << "tools/bin/sdkmanager";
    // Two steps are at work: the first place with a program that can run is taken, and only if
    // there is none, the first place with any entry. Here tools/bin has an entry but fails the
    // first step, so cmdline-tools/latest is taken.
    QTest::newRow("not executable: passed over")
        << QStringList{"tools/bin/sdkmanager", "cmdline-tools/latest/bin/sdkmanager*"} << true
        << "cmdline-tools/latest/bin/sdkmanager";
    QTest::newRow("a dangling link: passed over")
        << QStringList{"tools/bin/sdkmanager@", "cmdline-tools/latest/bin/sdkmanager*"} << true
        << "cmdline-tools/latest/bin/sdkmanager";
    QTest::newRow("a directory: passed over")
        << QStringList{"tools/bin/sdkmanager/", "cmdline-tools/latest/bin/sdkmanager*"} << true
        << "cmdline-tools/latest/bin/sdkmanager";
    // No place passes the first step, so the second one returns the directory in tools/bin, ahead
    // of the plain file in the later place.
    QTest::newRow("none can run: the first entry, whose start says why")
        << QStringList{"tools/bin/sdkmanager/", "cmdline-tools/latest/bin/sdkmanager"} << true
        << "tools/bin/sdkmanager";
#endif
}

void TestSdkTool::toolPlace()
{
    QFETCH(QStringList, entries);
    QFETCH(bool, present);
    QFETCH(QString, program);

    QTemporaryDir root;
    QDir dir(root.path());
    for (const QString &entry : qAsConst(entries)) {
        if (entry.endsWith(QLatin1Char('/'))) {
            QVERIFY(dir.mkpath(entry));
            continue;
        }
        if (entry.endsWith(QLatin1Char('@'))) {
            // chopped(1) removes the marker, so it never becomes part of a name on disk.
            const QString link = entry.chopped(1);
            QVERIFY(dir.mkpath(QFileInfo(link).path()));
            // Nothing called "nowhere" is created under the root, which is what leaves the link
            // dangling.
            QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath(link)));
            continue;
        }
        const bool executable = entry.endsWith(QLatin1Char('*'));
        const QString name = executable ? entry.chopped(1) : entry;
        // QFile creates a file but not its folders, so the parent path has to be made first.
        QVERIFY(dir.mkpath(QFileInfo(name).path()));
        QFile file(dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (executable)
            QVERIFY(file.setPermissions(file.permissions() | QFile::ExeOwner));
    }
    QCOMPARE(ToolPlaces::isPresent(root.path()), present);
    QCOMPARE(ToolPlaces::programPath(root.path()), dir.absoluteFilePath(program));
    // A root with a trailing separator must give the same path, with no doubled slash in it.
    QCOMPARE(ToolPlaces::programPath(root.path() + QLatin1Char('/')), dir.absoluteFilePath(program));
}

void TestSdkTool::placesTried()
{
#ifdef Q_OS_WIN
    QSKIP("Windows runs a file by its name, not by its permissions");
#else
    // Puts a different obstacle in each of three places: a dangling link, a directory, and a plain
    // file without execute permission. None can run, so runnablePrograms() is empty and
    // placesTried() gives the reason for each, in search order.
    QTemporaryDir root;
    QDir dir(root.path());
    QVERIFY(dir.mkpath("tools/bin"));
    QVERIFY(QFile::link(dir.filePath("nowhere"), dir.filePath("tools/bin/sdkmanager")));
    QVERIFY(dir.mkpath("cmdline-tools/latest/bin/sdkmanager"));
    QVERIFY(dir.mkpath("cmdline-tools/16.0/bin"));
    QFile plain(dir.filePath("cmdline-tools/16.0/bin/sdkmanager"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    QVERIFY(ToolPlaces::runnablePrograms(root.path()).isEmpty());
    QCOMPARE(ToolPlaces::placesTried(root.path()),
             QStringLiteral("tools/bin/sdkmanager (a dangling link), "
                            "cmdline-tools/latest/bin/sdkmanager (a directory), "
                            "cmdline-tools/16.0/bin/sdkmanager (not executable)"));
    // With its folder gone, the first place is still listed, now as missing. The comma at the end
    // of the expected text shows that further places follow.
    QVERIFY(QDir(dir.filePath("tools")).removeRecursively());
    QVERIFY(ToolPlaces::placesTried(root.path())
                .startsWith(QStringLiteral("tools/bin/sdkmanager (missing), ")));
#endif
}

void TestSdkTool::packageOfProgram_data()
{
    QTest::addColumn<QString>("relative");
    QTest::addColumn<QString>("package");
    // The package is named by the folders between the root and bin, joined with semicolons:
    // cmdline-tools/16.0/bin gives "cmdline-tools;16.0". The file's extension plays no part.
    QTest::newRow("old SDK Tools") << "tools/bin/sdkmanager" << "tools";
    QTest::newRow("command-line tools, latest")
        << "cmdline-tools/latest/bin/sdkmanager" << "cmdline-tools;latest";
    QTest::newRow("command-line tools, a version")
        << "cmdline-tools/16.0/bin/sdkmanager.bat" << "cmdline-tools;16.0";
    QTest::newRow("elsewhere") << "bin/sdkmanager" << "";
    // Joining folders blindly would give "cmdline-tools;latest;lib" here. A path of the wrong
    // depth must give an empty name instead.
    QTest::newRow("deeper") << "cmdline-tools/latest/lib/bin/sdkmanager" << "";
}

void TestSdkTool::packageOfProgram()
{
    QFETCH(QString, relative);
    QFETCH(QString, package);
    // The test creates none of these files; the answer comes from comparing the two paths.
    // cleanPath gives the root one plain spelling, which the program path then begins with.
    const QString root = QDir::cleanPath(QDir::tempPath() + QStringLiteral("/sdk"));
    QCOMPARE(ToolPlaces::packageOf(root, root + QLatin1Char('/') + relative), package);
}

void TestSdkTool::relativeRootResolvesAgainstTheCurrentDirectory()
{
    QTemporaryDir base;
    // Takes the first place from ToolPlaces itself, so the test follows the platform's file name.
    // Outside Windows this is "sdk/tools/bin/sdkmanager".
    const QString place = QStringLiteral("sdk/") + ToolPlaces::relativePaths().constFirst();
    QVERIFY(QDir(base.path()).mkpath(QFileInfo(place).path()));
    QFile tool(base.path() + QLatin1Char('/') + place);
    QVERIFY(tool.open(QIODevice::WriteOnly));
    tool.close();

    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(base.path()));
    // Both answers are stored while the current directory is changed, and checked after it is
    // back, since a failing check returns at once.
    const bool present = ToolPlaces::isPresent("sdk");
    const QString program = ToolPlaces::programPath("sdk");
    QDir::setCurrent(previous);

    QVERIFY(present);
    // The path must be absolute: a relative one would have lost its meaning when the directory was
    // put back.
    QCOMPARE(program, QDir(base.path()).absoluteFilePath(place));
}

void TestSdkTool::batchFile_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("batch");
    QTest::newRow(".bat") << "C:/sdk/tools/bin/sdkmanager.bat" << true;
    // Windows ignores case in file names, so the extension must be matched without regard to case.
    QTest::newRow(".BAT") << "C:/sdk/tools/bin/SDKMANAGER.BAT" << true;
    QTest::newRow(".cmd") << "C:/sdk/tools/bin/sdkmanager.cmd" << true;
    QTest::newRow(".exe") << "C:/sdk/tools/bin/sdkmanager.exe" << false;
    QTest::newRow("no extension") << "/sdk/tools/bin/sdkmanager" << false;
    // Only the end of the file name counts; a ".bat" earlier in the path must not send an .exe
    // through cmd.exe.
    QTest::newRow("bat in a directory name") << "C:/sdk.bat/tools/bin/sdkmanager.exe" << false;
}

void TestSdkTool::batchFile()
{
    QFETCH(QString, program);
    QFETCH(bool, batch);
    QCOMPARE(BatchFile::isBatchFile(program), batch);
}

void TestSdkTool::argumentsForBatchFile_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<bool>("passes");

    // What package sites publish, and what quoting makes harmless.
    QTest::newRow("a package path") << "system-images;android-25;google_apis;x86" << true;
    QTest::newRow("an option") << "--channel=3" << true;
    // A blank, comma, semicolon or equals sign would split an argument in cmd.exe, but not between
    // quotes, and batchCommandLine() quotes every argument.
    QTest::newRow("separators of cmd.exe") << "extras;my vendor,usb=driver\\tools" << true;
    QTest::newRow("other punctuation") << "a.b_c-d+e'f@g#h~i[j]k{l}m:n/o" << true;
    QTest::newRow("non-ASCII") << QString::fromUtf8("extras;m\xc3\xbcller") << true;
    QTest::newRow("empty") << "" << true;

    // cmd.exe acts on these even between quotes, or ends the quoting at them.
    const QStringList refused{"\"", "%", "!", "^", "&", "|", "<", ">", "(", ")"};
    // One row for each character, placed between letters: "%" gives "extras;a%b". A single one is
    // enough for refusal, even where it has no partner to form a variable or close a quote.
    for (const QString &character : refused)
        QTest::addRow("'%s'", qPrintable(character)) << "extras;a" + character + "b" << false;
    QTest::newRow("an expansion") << "extras;%PATH%" << false;
    // The first quote would end the quoting, and the & after it would start another command.
    QTest::newRow("a second command") << "extras\" & calc & \"" << false;
    QTest::newRow("line feed") << "extras;a\nb" << false;
    QTest::newRow("carriage return") << "extras;a\rb" << false;
    QTest::newRow("tab") << "extras;a\tb" << false;
    // Built from parts because a plain literal would be read as a C string and end at the NUL,
    // leaving "extras;a", which passes.
    QTest::newRow("NUL") << QString(QStringLiteral("extras;a") + QChar(0) + QStringLiteral("b"))
                         << false;
    QTest::newRow("DEL") << QString(QStringLiteral("extras;a") + QChar(0x7f)) << false;
}

void TestSdkTool::argumentsForBatchFile()
{
    QFETCH(QString, argument);
    QFETCH(bool, passes);
    QCOMPARE(BatchFile::canPassToBatchFile(argument), passes);
}

void TestSdkTool::batchCommandLine_data()
{
    QTest::addColumn<QString>("batchFile");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("expected");

    // With /s, cmd.exe removes just the first and the last quote after /c, so an extra pair
    // encloses the whole command and the quotes around the program and its arguments survive.
    // /v:off keeps "!" from being expanded, and /d skips AutoRun commands. The expected text is
    // two raw strings joined by the compiler.
    QTest::newRow("listing")
        << "C:/Android/Sdk/tools/bin/sdkmanager.bat"
        << QStringList{"--list", "--verbose", "--channel=0"}
        << R"(/d /v:off /s /c ""C:\Android\Sdk\tools\bin\sdkmanager.bat")"
           R"( "--list" "--verbose" "--channel=0"")";
    // Slashes in the program's path become backslashes, since cmd.exe can read a slash as the
    // start of an option.
    QTest::newRow("installation, blanks in the SDK's path")
        << "C:/Program Files/Sdk/cmdline-tools/latest/bin/sdkmanager.bat"
        << QStringList{"system-images;android-25;google_apis;x86"}
        << R"(/d /v:off /s /c ""C:\Program Files\Sdk\cmdline-tools\latest\bin\sdkmanager.bat")"
           R"( "system-images;android-25;google_apis;x86"")";
    QTest::newRow("removal")
        << "C:/sdk/tools/bin/sdkmanager.bat" << QStringList{"--uninstall", "extras;a b"}
        << R"(/d /v:off /s /c ""C:\sdk\tools\bin\sdkmanager.bat" "--uninstall" "extras;a b"")";
    // A backslash right before the closing quote would escape that quote, so the ones at the end
    // are doubled: two become four in the first argument and one becomes two in the second. The
    // one between a and b stays single.
    QTest::newRow("trailing backslashes are doubled, inner ones kept")
        << "C:/sdk/tools/bin/sdkmanager.bat" << QStringList{"extras;a\\b\\\\", "c\\"}
        << R"(/d /v:off /s /c ""C:\sdk\tools\bin\sdkmanager.bat" "extras;a\b\\\\" "c\\"")";
    // No blank is left between the program's closing quote and the outer one.
    QTest::newRow("no arguments")
        << "C:/sdk/tools/bin/sdkmanager.bat" << QStringList{}
        << R"(/d /v:off /s /c ""C:\sdk\tools\bin\sdkmanager.bat"")";
}

// The result is one string and not a list, because cmd.exe has quoting rules of its own that the
// usual joining of arguments does not follow.
void TestSdkTool::batchCommandLine()
{
    QFETCH(QString, batchFile);
    QFETCH(QStringList, arguments);
    QFETCH(QString, expected);
    QCOMPARE(BatchFile::batchCommandLine(batchFile, arguments), expected);
}

// Creates no application object, so the functions tested here must work without one.
QTEST_APPLESS_MAIN(TestSdkTool)
#include "tst_sdktool.moc"
