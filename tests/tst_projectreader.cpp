// What a Gradle project asks of the SDK, read from its files: the fixture projects of
// tests/data/projects, build scripts one by one, and the input that must be passed over.
#include "project/projectneeds.h"
#include "project/projectreader.h"

#include "scratchfiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace {

QString projectsDir()
{
    return QStringLiteral(TEST_DATA_DIR "/projects/");
}

// Each need as "package @ file:line".
QStringList shown(const QVector<ProjectNeed> &needs)
{
    // The order of the needs is kept, so a comparison with an expected list also checks the order
    // in which files and statements were read.
    QStringList lines;
    for (const ProjectNeed &need : needs)
        lines << QStringLiteral("%1 @ %2:%3").arg(need.package, need.file).arg(need.line);
    return lines;
}

} // namespace

// Most tests pass readProject() a project folder, either a fixture or one made in a temporary
// directory, and compare what comes back: the error, the needs with their file and line, and the
// list of what could not be read. A statement that cannot be understood belongs in that last list
// and must not yield a guessed need. lastReading() works without files and tests ProjectNeeds on a
// reading filled in by hand.
class TestProjectReader : public QObject
{
    Q_OBJECT

private slots:
    void fixtures_data();
    void fixtures();
    void buildScripts_data();
    void buildScripts();
    void settings_data();
    void settings();
    void badFiles_data();
    void badFiles();
    void noProject_data();
    void noProject();
#ifdef Q_OS_UNIX
    void moduleOutsideTheProject();
    void linksOutOfTheProject();
    void linkLoops();
    void linkBackToTheRootIsReadOnce();
    void folderNameNotUtf8();
#endif
    void lastReading_data();
    void lastReading();
};

void TestProjectReader::fixtures_data()
{
    QTest::addColumn<QString>("project");
    QTest::addColumn<QStringList>("needs");
    // Entries for single statements read "file:line: statement", with a reason in brackets where
    // there is one; faults of a whole file or module have their own wordings.
    QTest::addColumn<QStringList>("unreadable");

    QTest::newRow("Groovy with literals")
        << "groovy-literals"
        << QStringList {"platforms;android-34 @ app/build.gradle:7",
                        "build-tools;34.0.0 @ app/build.gradle:8",
                        "platforms;android-35 @ lib/build.gradle:1",
                        "ndk;26.1.10909125 @ lib/build.gradle:2",
                        "platforms;android-33 @ lib/build.gradle:4",
                        "build-tools;33.0.2 @ lib/build.gradle:4",
                        "platforms;android-32 @ lib/build.gradle:5",
                        "platforms;android-UpsideDownCake @ lib/build.gradle:6"}
        << QStringList();
    // The needs name the place in the module's script that uses a value, not the line of the
    // catalogue that holds it. A platform may have a minor level, as in android-36.1, or carry a
    // preview's name.
    QTest::newRow("Kotlin DSL with a version catalogue")
        << "kotlin-catalog"
        << QStringList {"platforms;android-35 @ app/build.gradle.kts:7",
                        "build-tools;35.0.0 @ app/build.gradle.kts:8",
                        "platforms;android-36.1 @ core/data/build.gradle.kts:3",
                        "ndk;27.0.12077973 @ core/data/build.gradle.kts:7",
                        "cmake;3.22.1 @ core/data/build.gradle.kts:11",
                        "platforms;android-Baklava @ core/data/build.gradle.kts:14"}
        << QStringList();
    // Both modules ask for build-tools;33.0.2 and both are listed: the reader keeps repeated
    // packages, and it is ProjectNeeds::packages() that returns each once.
    QTest::newRow("root ext") << "root-ext"
                              << QStringList {"platforms;android-33 @ app/build.gradle:2",
                                              "build-tools;33.0.2 @ app/build.gradle:3",
                                              "ndk;25.2.9519653 @ app/build.gradle:4",
                                              "platforms;android-30 @ wear/build.gradle.kts:2",
                                              "build-tools;33.0.2 @ wear/build.gradle.kts:3"}
                              << QStringList();
    QTest::newRow("gradle.properties") << "gradle-properties"
                                       << QStringList {"platforms;android-34 @ app/build.gradle:2",
                                                       "build-tools;34.0.0 @ app/build.gradle:3",
                                                       "ndk;26.3.11579264 @ app/build.gradle:4",
                                                       "cmake;3.22.1 @ app/build.gradle:8"}
                                       << QStringList();
    QTest::newRow("NDK with CMake") << "ndk-cmake"
                                    << QStringList {"platforms;android-35 @ app/build.gradle.kts:2",
                                                    "ndk;27.0.12077973 @ app/build.gradle.kts:3",
                                                    "cmake;3.22.1 @ app/build.gradle.kts:15"}
                                    << QStringList();
    // No need at all may come from this project. Where a looked-up name was not resolved, the
    // reason follows in brackets; a bare name such as level gets none. In the last statement the
    // text is a literal, but its semicolons would turn one version into a longer package path.
    QTest::newRow("computed values are never guessed")
        << "computed" << QStringList()
        << QStringList {
               "settings.gradle:3: include(*extras)",
               "app/build.gradle:3: compileSdk level",
               "app/build.gradle:4: compileSdkVersion computeSdk()",
               "app/build.gradle:5: buildToolsVersion \"$level.0.0\"",
               "app/build.gradle:6: ndkVersion rootProject.ext.sdk (the root build file sets sdk "
               "to a value that only Gradle can work out)",
               "app/build.gradle:7: compileSdk = libs.versions.compileSdk.get().toInt() (the "
               "project has no gradle/libs.versions.toml)",
               "app/build.gradle:8: buildToolsVersion property('missing') (neither the root build "
               "file's ext nor gradle.properties sets missing)",
               "app/build.gradle:9: version = release(level)",
               "app/build.gradle:10: compileSdk 30 + 4",
               "app/build.gradle:11: ndkVersion \"27.0.1; platforms;android-99\""};
    // Needs carry the folder a module really lies in, such as modules/feature-impl. A module
    // without a folder is reported at its include and does not stop the others from being read.
    QTest::newRow("modules moved by projectDir")
        << "project-dir"
        << QStringList {"platforms;android-34 @ modules/feature-impl/build.gradle:2",
                        "build-tools;34.0.0 @ lib/build.gradle:2",
                        "platforms;android-33 @ lib/core/build.gradle.kts:2",
                        "ndk;26.1.10909125 @ shared/ui/build.gradle:1"}
        << QStringList {"settings.gradle:1: project :app has no folder app"};
}

void TestProjectReader::fixtures()
{
    QFETCH(QString, project);
    QFETCH(QStringList, needs);
    QFETCH(QStringList, unreadable);

    const ProjectReading reading = readProject(projectsDir() + project);
    QCOMPARE(reading.error, QString());
    QCOMPARE(shown(reading.needs), needs);
    QCOMPARE(reading.unreadable, unreadable);
}

// One build file at the project's root, as build.gradle or build.gradle.kts.
void TestProjectReader::buildScripts_data()
{
    // No settings file is written for these rows, so the root's build file is the whole project.
    // The lines in the needs count from 1 at the start of the script.
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QStringList>("needs");
    QTest::addColumn<QStringList>("unreadable");

    const QString groovy = QStringLiteral("build.gradle");
    const QString kotlin = QStringLiteral("build.gradle.kts");
    const QStringList none;

    QTest::newRow("compileSdk 35") << groovy << "compileSdk 35"
                                   << QStringList {"platforms;android-35 @ build.gradle:1"} << none;
    QTest::newRow("compileSdk = 35")
        << kotlin << "android {\n  compileSdk = 35\n}"
        << QStringList {"platforms;android-35 @ build.gradle.kts:2"} << none;
    QTest::newRow("compileSdkVersion(35)")
        << kotlin << "compileSdkVersion(35)"
        << QStringList {"platforms;android-35 @ build.gradle.kts:1"} << none;
    QTest::newRow("compileSdkVersion \"android-35\"")
        << groovy << "compileSdkVersion \"android-35\""
        << QStringList {"platforms;android-35 @ build.gradle:1"} << none;
    QTest::newRow("a platform as digits in a string")
        << groovy << "compileSdkVersion '34'"
        << QStringList {"platforms;android-34 @ build.gradle:1"} << none;
    // A setting qualified with android. counts; one qualified with another object's name, as
    // further down, is neither a need nor an unreadable entry.
    QTest::newRow("android.compileSdk")
        << kotlin << "android.compileSdk = 34"
        << QStringList {"platforms;android-34 @ build.gradle.kts:1"} << none;
    QTest::newRow("compileSdkPreview =")
        << kotlin << "compileSdkPreview = \"Baklava\""
        << QStringList {"platforms;android-Baklava @ build.gradle.kts:1"} << none;
    QTest::newRow("buildToolsVersion(...)")
        << groovy << "buildToolsVersion(\"35.0.0\")"
        << QStringList {"build-tools;35.0.0 @ build.gradle:1"} << none;
    QTest::newRow("release without a minor level")
        << kotlin << "compileSdk { version = release(36) }"
        << QStringList {"platforms;android-36 @ build.gradle.kts:1"} << none;
    QTest::newRow("preview in the block")
        << kotlin << "compileSdk {\n    version = preview(\"Baklava\")\n}"
        << QStringList {"platforms;android-Baklava @ build.gradle.kts:2"} << none;
    // The level 36 is readable here, yet the unknown property could change which platform is
    // meant, so the whole statement is reported instead of android-36.
    QTest::newRow("an unknown property in the release block")
        << kotlin << "compileSdk {\n version = release(36) { extensionLevel = 19 }\n}" << none
        << QStringList {"build.gradle.kts:2: version = release(36) { extensionLevel = 19 }"};
    QTest::newRow("several per line")
        << groovy << "android { compileSdk 35; ndkVersion '27.0.1' }"
        << QStringList {"platforms;android-35 @ build.gradle:1", "ndk;27.0.1 @ build.gradle:1"}
        << none;
    QTest::newRow("a value on the next line after =")
        << kotlin << "ndkVersion =\n    \"27.0.12077973\""
        << QStringList {"ndk;27.0.12077973 @ build.gradle.kts:1"} << none;
    QTest::newRow("a value in brackets")
        << kotlin << "compileSdk = (35)"
        << QStringList {"platforms;android-35 @ build.gradle.kts:1"} << none;
    QTest::newRow("a literal converted")
        << groovy << "compileSdk '35'.toInteger()"
        << QStringList {"platforms;android-35 @ build.gradle:1"} << none;
    QTest::newRow("a line comment after the value")
        << groovy << "compileSdk 35 // not 36"
        << QStringList {"platforms;android-35 @ build.gradle:1"} << none;
    QTest::newRow("a block comment inside the value")
        << groovy << "compileSdk /* the newest */ 35"
        << QStringList {"platforms;android-35 @ build.gradle:1"} << none;
    QTest::newRow("lines of a block comment are counted")
        << groovy << "/*\ncompileSdk 1\n*/\ncompileSdk 35"
        << QStringList {"platforms;android-35 @ build.gradle:4"} << none;
    QTest::newRow("Groovy's block comments do not nest")
        << groovy << "/* /* */ compileSdk 35"
        << QStringList {"platforms;android-35 @ build.gradle:1"} << none;
    QTest::newRow("a setting inside a string is none")
        << groovy << "println 'compileSdk 1'\nprintln \"ndkVersion '2'\"" << none << none;
    // The script itself holds 'it\'s compileSdk 1'. If the backslash were not heeded, the string
    // would end after it and the setting inside would be taken for code.
    QTest::newRow("escaped quotes in a string")
        << groovy << "println 'it\\'s compileSdk 1'\ncompileSdk 35"
        << QStringList {"platforms;android-35 @ build.gradle:2"} << none;
    QTest::newRow("a triple-quoted string over lines")
        << kotlin << "val s = \"\"\"\ncompileSdk = 1\n\"\"\"\ncompileSdk = 35"
        << QStringList {"platforms;android-35 @ build.gradle.kts:4"} << none;
    // The script holds "27\$", a plain text ending in a dollar sign. That is no version the reader
    // accepts, so the statement is reported, with its backslash as written in the file.
    QTest::newRow("an escaped dollar is no interpolation")
        << groovy << "ndkVersion \"27\\$\"" << none
        << QStringList {"build.gradle:1: ndkVersion \"27\\$\""};
    QTest::newRow("interpolation")
        << kotlin << "compileSdkPreview = \"${name}\"" << none
        << QStringList {"build.gradle.kts:1: compileSdkPreview = \"${name}\""};
    QTest::newRow("a name in backticks")
        << kotlin << "`compileSdk` = 35"
        << QStringList {"platforms;android-35 @ build.gradle.kts:1"} << none;
    QTest::newRow("another object's setting") << groovy << "other.compileSdk = 35" << none << none;
    // A declaration makes a variable and does not configure Android, so nothing is reported. Both
    // val and def count as declarations here, even though the file is a Kotlin one.
    QTest::newRow("a local variable of the same name")
        << kotlin << "val compileSdk = 35\ndef ndkVersion = '1'" << none << none;
    QTest::newRow("a variable") << groovy << "compileSdk sdk" << none
                                << QStringList {"build.gradle:1: compileSdk sdk"};
    QTest::newRow("a function") << groovy << "compileSdk computeSdk()" << none
                                << QStringList {"build.gradle:1: compileSdk computeSdk()"};
    // Taking the first number would give android-34 where Gradle computes 35, so the statement is
    // reported whole.
    QTest::newRow("arithmetic") << kotlin << "compileSdk = 34 + 1" << none
                                << QStringList {"build.gradle.kts:1: compileSdk = 34 + 1"};
    QTest::newRow("a conditional") << groovy << "compileSdk isCi ? 35 : 34" << none
                                   << QStringList {"build.gradle:1: compileSdk isCi ? 35 : 34"};
    // The setting is addressed, but in a form the reader does not follow, so it must be listed
    // rather than passed over in silence.
    QTest::newRow("a method on the setting")
        << kotlin << "compileSdk.set(35)" << none
        << QStringList {"build.gradle.kts:1: compileSdk.set(35)"};
    QTest::newRow("a decimal number")
        << groovy << "compileSdk 35.5" << none << QStringList {"build.gradle:1: compileSdk 35.5"};
    QTest::newRow("a version that would make another path")
        << groovy << "buildToolsVersion '35.0.0;platforms;android-1'" << none
        << QStringList {"build.gradle:1: buildToolsVersion '35.0.0;platforms;android-1'"};
    QTest::newRow("a version with a blank") << groovy << "ndkVersion '27 0'" << none
                                            << QStringList {"build.gradle:1: ndkVersion '27 0'"};
    QTest::newRow("a number where a text is wanted is its text")
        << groovy << "buildToolsVersion 35" << QStringList {"build-tools;35 @ build.gradle:1"}
        << none;
    // The shortened statement is 120 characters long: "compileSdk " takes 11, then come 108 of the
    // 200 letters and the ellipsis U+2026.
    QTest::newRow("a long statement is shortened")
        << groovy << QStringLiteral("compileSdk ") + QString(200, QLatin1Char('x')) << none
        << QStringList {QStringLiteral("build.gradle:1: compileSdk ")
                        + QString(108, QLatin1Char('x')) + QChar(0x2026)};
    // A version counts for CMake just inside externalNativeBuild; neither a cmake block on its own
    // nor the project's own version is a need.
    QTest::newRow("cmake's version outside externalNativeBuild is none")
        << kotlin << "cmake { version = \"3.22.1\" }\nversion = \"1.0\"" << none << none;
    // Values in ext are there for scripts to use. They become needs at the place of use, as in the
    // root-ext fixture.
    QTest::newRow("the ext block is no need")
        << groovy << "ext { compileSdk = 35 }" << none << none;
}

void TestProjectReader::buildScripts()
{
    QFETCH(QString, fileName);
    QFETCH(QString, script);
    QFETCH(QStringList, needs);
    QFETCH(QStringList, unreadable);

    QTemporaryDir project;
    QVERIFY(ScratchFiles::write(project.filePath(fileName), script.toUtf8()));
    const ProjectReading reading = readProject(project.path());
    QCOMPARE(reading.error, QString());
    QCOMPARE(shown(reading.needs), needs);
    QCOMPARE(reading.unreadable, unreadable);
}

// The settings file alone says which modules there are; each module asks for one package,
// named after its folder.
void TestProjectReader::settings_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QStringList>("unreadable");

    const QString groovy = QStringLiteral("settings.gradle");
    const QString kotlin = QStringLiteral("settings.gradle.kts");
    QTest::newRow("several per call")
        << groovy << "include ':a', ':b'" << QStringList {"a", "b"} << QStringList();
    QTest::newRow("over lines") << groovy << "include ':a',\n        ':b'" << QStringList {"a", "b"}
                                << QStringList();
    QTest::newRow("Kotlin calls") << kotlin << "include(\":a\")\ninclude(\":b\", \":c\")"
                                  << QStringList {"a", "b", "c"} << QStringList();
    QTest::newRow("several per line")
        << groovy << "include 'a'; include(':b')" << QStringList {"a", "b"} << QStringList();
    // Naming :b:c brings in :b as well, as Gradle does, so b/build.gradle is read although no
    // include mentions it. The parent comes before its child.
    QTest::newRow("nested modules and their parents")
        << kotlin << "include(\":b:c\")\ninclude(\":a\")" << QStringList {"b", "b/c", "a"}
        << QStringList();
    QTest::newRow("each module once")
        << groovy << "include ':a'\ninclude ':a', ':b'" << QStringList {"a", "b"} << QStringList();
    // Just :b is moved. :b:c has no folder of its own set and is looked for below its parent's, in
    // a/c instead of b/c.
    QTest::newRow("a moved parent moves its children")
        << groovy << "include ':b:c'\nproject(':b').projectDir = file('a')"
        << QStringList {"a", "a/c"} << QStringList();
    QTest::newRow("moved in Kotlin")
        << kotlin << "include(\":x\")\nproject(\":x\").projectDir = File(rootDir, \"c\")"
        << QStringList {"c"} << QStringList();
    QTest::newRow("includeBuild is no module")
        << kotlin << "includeBuild(\"a\")" << QStringList() << QStringList();
    QTest::newRow("a computed include") << groovy << "include ':a', name" << QStringList {"a"}
                                        << QStringList {"settings.gradle:1: include ':a', name"};
    QTest::newRow("a computed folder")
        << groovy << "include ':a'\nproject(':a').projectDir = file(\"$rootDir/b\")"
        << QStringList {"a"}
        << QStringList {"settings.gradle:2: project(':a').projectDir = file(\"$rootDir/b\")"};
    // 33 levels are one above the limit of 32. The path is 66 characters long, and the message
    // cuts it to 60 and an ellipsis. The other module of the same call is still read.
    const QString deep = QString(QStringLiteral(":x")).repeated(33);
    QTest::newRow("too many levels") << groovy << "include ':a', '" + deep + "'" << QStringList{"a"}
                                     << QStringList{"settings.gradle:1: project " + deep.left(60)
                                                    + QChar(0x2026)
                                                    + " has more than 32 levels; skipped"};
    // Java resolves this path against the working directory of the process, which the settings
    // file does not tell, so the move is not applied although a folder b exists in the test.
    QTest::newRow("a folder relative to the working directory")
        << groovy << "include ':a'\nproject(':a').projectDir = new File('b')" << QStringList {"a"}
        << QStringList {"settings.gradle:2: project(':a').projectDir = new File('b')"};
}

void TestProjectReader::settings()
{
    QFETCH(QString, fileName);
    QFETCH(QString, settings);
    QFETCH(QStringList, folders);
    QFETCH(QStringList, unreadable);

    QTemporaryDir project;
    QVERIFY(ScratchFiles::write(project.filePath(fileName), settings.toUtf8()));
    // All five folders exist for each row, so a module that should not be read would show up. The
    // version spells the folder with a dash for the slash: b/c gets ndkVersion 'b-c'.
    for (const char *folder : {"a", "b", "c", "b/c", "a/c"})
        QVERIFY(
            ScratchFiles::write(project.filePath(QStringLiteral("%1/build.gradle").arg(QLatin1String(folder))),
                  QByteArray("ndkVersion '") + QByteArray(folder).replace('/', '-') + "'"));
    const ProjectReading reading = readProject(project.path());
    QStringList read;
    for (const ProjectNeed &need : reading.needs) {
        // Undoes that spelling: "ndk;b-c" loses its first four characters, b-c becomes b/c, and
        // the need must come from b/c/build.gradle. This catches a need credited to the wrong
        // file.
        QCOMPARE(need.file, need.package.mid(4).replace(QLatin1Char('-'), QLatin1Char('/'))
                                + QStringLiteral("/build.gradle"));
        read << QFileInfo(need.file).path();
    }
    QCOMPARE(read, folders);
    QCOMPARE(reading.unreadable, unreadable);
}

void TestProjectReader::badFiles_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QStringList>("needs");
    QTest::addColumn<QStringList>("unreadable");

    // The root and the module app each ask for one platform. In a row with rootNeed the damaged
    // file costs the module's need, while the root's survives.
    const QStringList rootNeed {"platforms;android-30 @ build.gradle:1"};
    const QStringList allNeeds
        = rootNeed + QStringList {"platforms;android-31 @ app/build.gradle:1"};
    // The length is given because a QByteArray made from a plain C string ends at the first NUL:
    // 13 characters and the NUL make 14.
    QTest::newRow("a NUL byte") << "app/build.gradle" << QByteArray("compileSdk 31\0", 14)
                                << rootNeed
                                << QStringList {
                                       "app/build.gradle: not text (it holds a NUL byte); skipped"};
    // The bad byte stands in a comment and the setting itself is plain ASCII, yet the file is
    // refused as a whole.
    QTest::newRow("not UTF-8") << "app/build.gradle" << QByteArray("// caf\xe9\ncompileSdk 31")
                               << rootNeed
                               << QStringList {"app/build.gradle: not valid UTF-8; skipped"};
    // E2 82 starts a three-byte sequence whose last byte never comes. No single byte is wrong so
    // far, so the fault shows just when the end of the file is taken into account.
    QTest::newRow("a sequence cut short at the end")
        << "app/build.gradle" << QByteArray("compileSdk 31 // \xe2\x82") << rootNeed
        << QStringList {"app/build.gradle: not valid UTF-8; skipped"};
    // 14 bytes come before the padding, so this file is 14 bytes over the limit. The next row
    // takes those 14 off the padding and lands exactly on the limit, which is allowed.
    QTest::newRow("larger than 1 MiB")
        << "app/build.gradle" << QByteArray("compileSdk 31\n") + QByteArray(1024 * 1024, ' ')
        << rootNeed << QStringList {"app/build.gradle: larger than 1 MiB; skipped"};
    QTest::newRow("exactly 1 MiB")
        << "app/build.gradle" << QByteArray("compileSdk 31\n") + QByteArray(1024 * 1024 - 14, ' ')
        << allNeeds << QStringList();
    // The literal is split because c is a hexadecimal digit: written in one piece, the escape \xbf
    // would run on into compileSdk.
    QTest::newRow("a byte order mark is no fault") << "app/build.gradle"
                                                   << QByteArray("\xef\xbb\xbf"
                                                                 "compileSdk 31")
                                                   << allNeeds << QStringList();
    // The valid name :app is not rescued from the damaged file. Without settings there is no
    // module, so the one need left is the root's.
    QTest::newRow("settings not UTF-8, with a module's name")
        << "settings.gradle" << QByteArray("include ':app', ':\xff'") << rootNeed
        << QStringList {"settings.gradle: not valid UTF-8; skipped"};
    // Puts a folder where app's build file would be. The module then gives no need, and nothing is
    // reported either.
    QTest::newRow("a folder for a build file")
        << "app/build.gradle/x" << QByteArray() << rootNeed << QStringList();
    QTest::newRow("a catalogue that is not text")
        << "gradle/libs.versions.toml" << QByteArray("[versions]\0", 11) << allNeeds
        << QStringList {"gradle/libs.versions.toml: not text (it holds a NUL byte); skipped"};
    // The same byte E9 makes a build script invalid, but in Latin-1 each byte is a character, so
    // nothing is reported.
    QTest::newRow("gradle.properties is Latin-1, as Java reads it")
        << "gradle.properties" << QByteArray("name=caf\xe9\n") << allNeeds << QStringList();
    QTest::newRow("gradle.properties with a NUL byte")
        << "gradle.properties" << QByteArray("a=\0", 3) << allNeeds
        << QStringList {"gradle.properties: not text (it holds a NUL byte); skipped"};
}

void TestProjectReader::badFiles()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QStringList, needs);
    QFETCH(QStringList, unreadable);

    QTemporaryDir project;
    QVERIFY(ScratchFiles::write(project.filePath(QStringLiteral("build.gradle")), "compileSdk 30"));
    QVERIFY(ScratchFiles::write(project.filePath(QStringLiteral("settings.gradle")), "include ':app'"));
    QVERIFY(ScratchFiles::write(project.filePath(QStringLiteral("app/build.gradle")), "compileSdk 31"));
    // A folder cannot be made where a file of that name exists, so the script written above has to
    // go first.
    if (file.endsWith(QLatin1String("/x")))
        QVERIFY(QFile::remove(project.filePath(QStringLiteral("app/build.gradle"))));
    QVERIFY(ScratchFiles::write(project.filePath(file), content));
    const ProjectReading reading = readProject(project.path());
    QCOMPARE(reading.error, QString());
    QCOMPARE(shown(reading.needs), needs);
    QCOMPARE(reading.unreadable, unreadable);
}

void TestProjectReader::noProject_data()
{
    QTest::addColumn<QString>("folder"); // within a scratch folder
    QTest::addColumn<QString>("error"); // <root> for the scratch folder

    // The scratch folder does hold sub/build.gradle, but a build file further down does not make
    // the folder itself a project. file.txt holds a valid setting and does not count either.
    QTest::newRow("no Gradle file") << "."
                                    << "<root> is not a Gradle project: it has no settings.gradle, "
                                       "settings.gradle.kts, build.gradle or build.gradle.kts.";
    QTest::newRow("no such folder") << "missing"
                                    << "There is no folder <root>/missing.";
    QTest::newRow("a file") << "file.txt"
                            << "<root>/file.txt is not a folder.";
    QTest::newRow("nothing") << ""
                             << "No folder was given.";
}

void TestProjectReader::noProject()
{
    QFETCH(QString, folder);
    QFETCH(QString, error);

    QTemporaryDir scratch;
    QVERIFY(ScratchFiles::write(scratch.filePath(QStringLiteral("file.txt")), "compileSdk 35"));
    QVERIFY(ScratchFiles::write(scratch.filePath(QStringLiteral("sub/build.gradle")), "compileSdk 35"));
    const QString root = QDir::cleanPath(scratch.path());
    // An empty name has to become an empty path; filePath() would turn it into the scratch folder
    // and test another error. For the name "." cleanPath() gives the root without a trailing dot,
    // as the message shows it.
    const ProjectReading reading
        = readProject(folder.isEmpty() ? QString() : QDir::cleanPath(scratch.filePath(folder)));
    QCOMPARE(reading.error,
             QString(error).replace(QLatin1String("<root>"), QDir::toNativeSeparators(root)));
    QVERIFY(reading.needs.isEmpty());
    QVERIFY(reading.unreadable.isEmpty());
}

#ifdef Q_OS_UNIX
void TestProjectReader::moduleOutsideTheProject()
{
    QTemporaryDir scratch;
    // The project lies one level below the scratch folder, so that .. and ../elsewhere are outside
    // the project but still inside the directory removed at the end.
    const QString root = scratch.filePath(QStringLiteral("project"));
    QVERIFY(ScratchFiles::write(root + QStringLiteral("/settings.gradle"),
                  "include ':out', ':abs', ':up'\n"
                  "project(':out').projectDir = file('../elsewhere')\n"
                  "project(':abs').projectDir = file('/')\n"
                  "project(':up').projectDir = file('..')\n"));
    // This folder and the project's parent both hold a readable setting. Were either module
    // followed, android-35 would appear among the needs.
    QVERIFY(ScratchFiles::write(scratch.filePath(QStringLiteral("elsewhere/build.gradle")), "compileSdk 35"));
    QVERIFY(ScratchFiles::write(scratch.filePath(QStringLiteral("build.gradle")), "compileSdk 35"));
    const ProjectReading reading = readProject(root);
    QVERIFY(reading.needs.isEmpty());
    const QString parent = QDir::cleanPath(scratch.path());
    QCOMPARE(reading.unreadable,
             (QStringList {"settings.gradle:1: project :out is in " + parent
                               + "/elsewhere, outside the project folder; skipped",
                           "settings.gradle:1: project :abs is in /, outside the project folder; "
                           "skipped",
                           "settings.gradle:1: project :up is in " + parent
                               + ", outside the project folder; skipped"}));
}

void TestProjectReader::linksOutOfTheProject()
{
    QTemporaryDir scratch;
    const QString root = scratch.filePath(QStringLiteral("project"));
    QVERIFY(ScratchFiles::write(root + QStringLiteral("/settings.gradle"), "include ':app', ':lib'"));
    QVERIFY(ScratchFiles::write(scratch.filePath(QStringLiteral("elsewhere/build.gradle")), "compileSdk 35"));
    // QFile::link() takes the target first and the link's name second. Here the module's folder is
    // itself the link, so the fault is reported for the module, at its include.
    QVERIFY(
        QFile::link(scratch.filePath(QStringLiteral("elsewhere")), root + QStringLiteral("/app")));
    // A build file that is a link to a file outside.
    QVERIFY(QDir().mkpath(root + QStringLiteral("/lib")));
    // The folder is a real one inside the project and just the file leads out, so the entry names
    // the file. Checking folders alone would let this setting through.
    QVERIFY(QFile::link(scratch.filePath(QStringLiteral("elsewhere/build.gradle")),
                        root + QStringLiteral("/lib/build.gradle")));
    const ProjectReading reading = readProject(root);
    QVERIFY(reading.needs.isEmpty());
    QCOMPARE(reading.unreadable,
             (QStringList {"settings.gradle:1: project :app: its folder app links outside the "
                           "project folder; skipped",
                           "lib/build.gradle: leads outside the project; skipped"}));
}

void TestProjectReader::linkLoops()
{
    QTemporaryDir project;
    QVERIFY(ScratchFiles::write(project.filePath(QStringLiteral("settings.gradle")),
                  "include ':self', ':a:b', ':dangling'"));
    QVERIFY(QFile::link(project.filePath(QStringLiteral("self")),
                        project.filePath(QStringLiteral("self"))));
    // Two links that point at each other: c leads to a, and a to c. The first is made while its
    // target does not exist yet, which symbolic links allow.
    QVERIFY(
        QFile::link(project.filePath(QStringLiteral("a")), project.filePath(QStringLiteral("c"))));
    QVERIFY(
        QFile::link(project.filePath(QStringLiteral("c")), project.filePath(QStringLiteral("a"))));
    QVERIFY(QFile::link(project.filePath(QStringLiteral("gone")),
                        project.filePath(QStringLiteral("dangling"))));
    const ProjectReading reading = readProject(project.path());
    QVERIFY(reading.needs.isEmpty());
    const QString skipped = QStringLiteral(
        "settings.gradle:1: project %1: its folder %2 is reached through a link that leads in a "
        "loop or nowhere; skipped");
    // Three included names give four entries, since :a:b brings in :a, and that parent is listed
    // before its child.
    QCOMPARE(reading.unreadable,
             (QStringList {skipped.arg(":self", "self"), skipped.arg(":a", "a"),
                           skipped.arg(":a:b", "a/b"), skipped.arg(":dangling", "dangling")}));
}

void TestProjectReader::linkBackToTheRootIsReadOnce()
{
    QTemporaryDir project;
    QVERIFY(ScratchFiles::write(project.filePath(QStringLiteral("settings.gradle")), "include ':up', ':app:up'"));
    QVERIFY(ScratchFiles::write(project.filePath(QStringLiteral("build.gradle")), "compileSdk 35"));
    QVERIFY(ScratchFiles::write(project.filePath(QStringLiteral("app/build.gradle")), "compileSdk 34"));
    // up is an absolute link to the project and app/up a relative one, resolved from app. The root
    // is thus reachable by three ways but must be read once, under its plain name. :app:up also
    // brings in :app, which has a need of its own.
    QVERIFY(QFile::link(project.path(), project.filePath(QStringLiteral("up"))));
    QVERIFY(QFile::link(QStringLiteral(".."), project.filePath(QStringLiteral("app/up"))));
    const ProjectReading reading = readProject(project.path());
    QCOMPARE(shown(reading.needs), (QStringList {"platforms;android-35 @ build.gradle:1",
                                                 "platforms;android-34 @ app/build.gradle:1"}));
    QCOMPARE(reading.unreadable, QStringList());
}

// A folder whose name is not UTF-8 reaches the reader with its bytes replaced; it is said so,
// rather than that there is no such folder.
void TestProjectReader::folderNameNotUtf8()
{
    QTemporaryDir scratch;
    // Built as bytes and handled with C calls, because the lone byte E9 is not valid UTF-8 and
    // would not survive the way through a QString.
    const QByteArray name = QFile::encodeName(scratch.path()) + "/caf\xe9";
    const QByteArray buildFile = name + "/build.gradle";
    QCOMPARE(::mkdir(name.constData(), 0700), 0);
    std::FILE *file = std::fopen(buildFile.constData(), "w");
    QVERIFY(file);
    std::fputs("compileSdk 35", file);
    std::fclose(file);
    const QString folder = QFile::decodeName(name);
    const ProjectReading reading = readProject(folder);
    // Removed by their byte names, and before the check, since a failing QCOMPARE returns from the
    // function at once. The file goes first because rmdir() needs an empty folder.
    std::remove(buildFile.constData());
    ::rmdir(name.constData());
    QCOMPARE(reading.error, QStringLiteral("The folder %1 cannot be opened: its name is not valid "
                                           "UTF-8.")
                                .arg(folder));
}
#endif

void TestProjectReader::lastReading_data()
{
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QString>("listed");
    QTest::addColumn<bool>("asks");

    QTest::newRow("the same path") << QStringList {"ndk;27.0.1"} << "ndk;27.0.1" << true;
    QTest::newRow("another version") << QStringList {"ndk;27.0.1"} << "ndk;27.0.2" << false;
    // For platforms .0 means the same as no minor level: android-36 and android-36.0 match in both
    // directions, while android-36.1 is a different platform.
    QTest::newRow("a platform listed with .0")
        << QStringList {"platforms;android-36"} << "platforms;android-36.0" << true;
    QTest::newRow("a platform asked for with .0")
        << QStringList {"platforms;android-36.0"} << "platforms;android-36" << true;
    QTest::newRow("a minor level is another platform")
        << QStringList {"platforms;android-36"} << "platforms;android-36.1" << false;
    // The .0 rule stops at platforms. For build-tools, 36 and 36.0 are two different paths.
    QTest::newRow(".0 elsewhere is the path's own")
        << QStringList {"build-tools;36"} << "build-tools;36.0" << false;
    QTest::newRow("nothing asked") << QStringList() << "platforms;android-36" << false;
}

void TestProjectReader::lastReading()
{
    QFETCH(QStringList, asked);
    QFETCH(QString, listed);
    QFETCH(bool, asks);

    ProjectReading reading;
    for (const QString &package : asked)
        reading.needs.append({package, QStringLiteral("build.gradle"), 1});
    // packages() must still return each package once, in the order asked for, which the comparison
    // with asked checks.
    reading.needs.append(reading.needs); // asked for in two places
    const ProjectNeeds needs(QStringLiteral("/p"), reading);
    QCOMPARE(needs.asksFor(listed), asks);
    QCOMPARE(needs.packages(), asked);
    QCOMPARE(ProjectNeeds().asksFor(listed), false);
}

// The reader needs no GUI, so the tests run on a QCoreApplication and need no display.
QTEST_GUILESS_MAIN(TestProjectReader)
#include "tst_projectreader.moc"
