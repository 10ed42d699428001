// A stand-in for the Android SDK's `sdkmanager`, for the tests and the demo SDK.
//
// It lives where the real tool lives (<sdk>/tools/bin/sdkmanager or
// <sdk>/cmdline-tools/latest/bin/sdkmanager) and keeps its state in <sdk>/.standin/:
//
//   catalogue   the packages, one per line, tab separated:
//               installed(0|1) channel(0-3) obsolete(0|1) path version description
//               [dependencies [licence]]
//   listing     when present, printed verbatim instead of a listing made from the catalogue
//   control     key=value lines that change its behaviour (see Control below)
//   runs/       what each run was given: runs/<n>/arguments (NUL separated), directory,
//               environment (NAME=value of JAVA_HOME, SDK_TEST_BASE_URL and SDKMANAGER_OPTS,
//               those set, NUL separated), input (the bytes read on standard input), pid,
//               program, second-answer
//   licence-runs/  the same for the runs with `--licenses`, numbered on their own, so that
//               the run numbers of the controls below count listings and operations only
//
// Control keys: exit-code=N (end with N), stderr-only=1 (listing on standard error),
// crash=1 or crash-on-run=N (crash half-way through the listing or an operation),
// kill-on-run=N (killed by a signal), fail-on-run=N (fail with exit code 1), delay-ms=N
// (wait before answering), step-ms=N (between progress lines), format=table (the 2026 table
// listing), flood-stdout=N and flood-stderr=N (N bytes of extra output, for a listing before
// it), chunk=N (flood in writes of N bytes), flood-unbroken=1 (the flood is one line: its lines
// end in a blank instead of a line feed, and "end of flood" comes on a line of its own),
// close-stdin=1 (close standard input before the
// licence question), two-chunks=1, nul-byte=1, second-question=1, error-text=<file> (print
// the file on standard error and fail with exit-code, default 1, as the real tool does when it
// cannot run; with error-package=<package> only the copy in that package's folder, "tools" or
// "cmdline-tools;latest", fails), output-text=<file> (print the file on standard output first,
// before an error-text),
// hang-on-run=N (stop for ten minutes half-way through run N), progress-flood=N (N redraws of
// the progress line per operation), licences=1 (ask only for the licences, per package, not
// accepted in <sdk>/licenses yet, and record each accepted one there, as the real tool does),
// read-input-to-end=1 (read all of standard input before the work; the answers are its lines),
// grandchild=1 (start a child that sleeps until it is ended, and record its pid in
// runs/<n>/grandchild-pid; grandchild=setsid, the same child leaving the tool's process group
// and session first, as a daemon does), ignore-term=1 (stay on SIGTERM, as a tool busy in
// native code may), other-question=<text> (after the licence question, ask this question of
// another kind and record the answer in runs/<n>/other-answer; with other-question-exit=1 end
// right after asking, without reading an answer; other-question-delay-ms=N, wait before
// asking it), unknown-arguments=<--name,...> (options this
// copy does not know, as an older tool does not: "Error: Unknown argument <option>", exit
// code 1).
//
// `--licenses` reads only these: licenses-unknown=1 (reject the option, as tools older than it
// do), licenses-delay-ms=N (wait before answering), licenses-eof-on-run=N (read the end of
// input for the review question of licence run N, as a tool whose input was closed does),
// licenses-error-text=<file> (print the file on standard error and fail with exit code 1),
// unlisted-licences=<id,...> (licences the dialogue does not know of; an installation still asks
// for them), and error-text. Without licences=1 it has nothing pending, since installations then
// ask without looking at <sdk>/licenses.
//
// Every run takes the real tool's network options: `--proxy=http|socks`, `--proxy_host=<host>`
// and `--proxy_port=<port>`, all three or none; `--no_proxy`, but not with those three;
// `--no_https`. It checks them as the real tool does and fails with exit code 1 on a wrong
// use (its words for that are its own); any other option is an unknown argument.
//
// Like the real tool it lists with `--list [--verbose] [--include_obsolete] [--channel=N]`,
// installs `<path>` after asking "Accept? (y/N): ", removes with `--uninstall <path>`, asks
// for every licence not accepted yet with `--licenses [--channel=N]`, and ends with exit
// code 0 exactly when it succeeded. Removing a package that holds the tool
// (tools, cmdline-tools;<version>) deletes its folder, this program included; installing one
// puts a copy of this program in it, also where this program runs from.

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace fs = std::filesystem;

namespace {

#ifdef _WIN32
// How the stand-in starts itself as its own grandchild=1 child.
const char grandchildArgument[] = "--grandchild-of-the-standin";
#endif

struct Package
{
    bool installed = false;
    int channel = 0;
    bool obsolete = false;
    std::string path;
    std::string version;
    std::string description;
    std::string dependencies; // comma separated
    std::string licence = "android-sdk-license";
};

struct Control
{
    std::map<std::string, std::string> values;

    std::string text(const std::string &key, const std::string &fallback = {}) const
    {
        const auto found = values.find(key);
        return found == values.end() ? fallback : found->second;
    }
    long long number(const std::string &key, long long fallback = 0) const
    {
        const auto found = values.find(key);
        return found == values.end() ? fallback : std::atoll(found->second.c_str());
    }
    bool flag(const std::string &key) const { return number(key) != 0; }
};

std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator))
        parts.push_back(part);
    if (!text.empty() && text.back() == separator)
        parts.emplace_back();
    return parts;
}

std::string readFile(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void writeFile(const fs::path &file, const std::string &content)
{
    const fs::path temporary = file.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
    }
    fs::rename(temporary, file);
}

fs::path programOf(const char *argv0)
{
    std::error_code error;
#ifdef _WIN32
    // argv[0] is whatever the caller typed; a batch file may give no directory at all.
    wchar_t module[MAX_PATH];
    const DWORD length = GetModuleFileNameW(nullptr, module, MAX_PATH);
    return length > 0 && length < MAX_PATH ? fs::path(module) : fs::absolute(argv0, error);
#else
    return fs::absolute(argv0, error);
#endif
}

// "tools" or "cmdline-tools;latest": the package whose bin folder holds the program.
std::string packageOf(const char *argv0)
{
    const fs::path package = programOf(argv0).parent_path().parent_path();
    if (package.parent_path().filename() == "cmdline-tools")
        return "cmdline-tools;" + package.filename().string();
    return package.filename().string();
}

// The SDK root is found from the tool's own place, as the real tool does.
fs::path sdkRootOf(const char *argv0)
{
    const fs::path program = programOf(argv0);
    if (!program.has_parent_path() || program.parent_path().filename() != "bin")
        return fs::current_path();
    fs::path package = program.parent_path().parent_path(); // tools, or cmdline-tools/latest
    if (package.parent_path().filename() == "cmdline-tools")
        return package.parent_path().parent_path();
    return package.parent_path();
}

Control readControl(const fs::path &file)
{
    Control control;
    std::istringstream lines(readFile(file));
    std::string line;
    while (std::getline(lines, line)) {
        const auto equals = line.find('=');
        if (line.empty() || line[0] == '#' || equals == std::string::npos)
            continue;
        control.values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return control;
}

std::vector<Package> readCatalogue(const fs::path &file)
{
    std::vector<Package> packages;
    std::istringstream lines(readFile(file));
    std::string line;
    while (std::getline(lines, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = split(line, '\t');
        if (fields.size() < 6)
            continue;
        Package package;
        package.installed = fields[0] == "1";
        package.channel = std::atoi(fields[1].c_str());
        package.obsolete = fields[2] == "1";
        package.path = fields[3];
        package.version = fields[4];
        package.description = fields[5];
        if (fields.size() > 6)
            package.dependencies = fields[6];
        if (fields.size() > 7 && !fields[7].empty())
            package.licence = fields[7];
        packages.push_back(package);
    }
    return packages;
}

void writeCatalogue(const fs::path &file, const std::vector<Package> &packages)
{
    std::ostringstream out;
    for (const Package &p : packages) {
        out << (p.installed ? '1' : '0') << '\t' << p.channel << '\t' << (p.obsolete ? '1' : '0')
            << '\t' << p.path << '\t' << p.version << '\t' << p.description;
        if (!p.dependencies.empty() || p.licence != "android-sdk-license")
            out << '\t' << p.dependencies;
        if (p.licence != "android-sdk-license")
            out << '\t' << p.licence;
        out << '\n';
    }
    writeFile(file, out.str());
}

// Dotted versions compare by their numeric components, as package sites order them.
bool versionLess(const std::string &a, const std::string &b)
{
    const std::vector<std::string> left = split(a, '.');
    const std::vector<std::string> right = split(b, '.');
    for (size_t i = 0; i < std::min(left.size(), right.size()); ++i) {
        const long long l = std::atoll(left[i].c_str());
        const long long r = std::atoll(right[i].c_str());
        if (l != r)
            return l < r;
        if (left[i] != right[i])
            return left[i] < right[i];
    }
    return left.size() < right.size();
}

std::string replaceAll(std::string text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

void pause(long long milliseconds)
{
    if (milliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

void crash(const std::string &how)
{
    std::cout.flush();
    std::cerr.flush();
#ifdef _WIN32
    // Status codes of an access violation and of a forced end, which Windows reports
    // as crashes.
    TerminateProcess(GetCurrentProcess(), how == "kill" ? 0xC000013A : 0xC0000005);
#else
    if (how == "kill")
        std::raise(SIGKILL);
    // A sanitizer runtime may have taken over SIGSEGV; a crash must stay a crash.
    std::signal(SIGSEGV, SIG_DFL);
    std::raise(SIGSEGV);
#endif
    std::abort();
}

const char usage[] = "Usage:\n  sdkmanager [--uninstall] [options] [--package_file=<file>] "
                     "[<packages>...]\n  sdkmanager --list [options]\n";

bool isYes(const std::optional<std::string> &answer)
{
    return answer && (*answer == "y" || *answer == "Y" || *answer == "yes");
}

long long processId()
{
#ifdef _WIN32
    return _getpid();
#else
    return getpid();
#endif
}

class StandIn
{
public:
    StandIn(const fs::path &root, fs::path program, std::string package,
            std::vector<std::string> arguments)
        : root(root)
        , program(std::move(program))
        , package(std::move(package))
        , state(root / ".standin")
        , arguments(std::move(arguments))
        , control(readControl(state / "control"))
    { }

    int run()
    {
        if (std::find(arguments.begin(), arguments.end(), "--licenses") != arguments.end()) {
            record("licence-runs");
            return licenses();
        }
        record("runs");
#ifndef _WIN32
        if (control.flag("ignore-term"))
            std::signal(SIGTERM, SIG_IGN);
#endif
        if (control.flag("grandchild") || control.text("grandchild") == "setsid")
            startGrandchild(control.text("grandchild") == "setsid");
        pause(control.number("delay-ms"));
        crashing = control.number("crash-on-run") == runNumber || control.text("crash") == "1";
        if (control.number("kill-on-run") == runNumber)
            return crashAfter("[=====                ] 25% Unzipping...\r", "kill");
        if (control.number("fail-on-run") == runNumber) {
            std::cerr << "Error: simulated failure of run " << runNumber << '\n';
            return 1;
        }
        const std::string outputText = control.text("output-text");
        if (!outputText.empty())
            std::cout << readFile(outputText) << std::flush;
        if (cannotRun())
            return int(control.number("exit-code", 1));

        if (!optionsValid())
            return 1;
        bool list = false;
        bool uninstall = false;
        bool includeObsolete = false;
        int channel = 0;
        std::vector<std::string> paths;
        for (const std::string &argument : arguments) {
            if (argument == "--list")
                list = true;
            else if (argument == "--include_obsolete")
                includeObsolete = true;
            else if (argument.rfind("--channel=", 0) == 0)
                channel = std::atoi(argument.c_str() + 10);
            else if (argument == "--uninstall")
                uninstall = true;
            else if (argument.rfind("--", 0) != 0)
                paths.push_back(argument);
        }

        flood(std::cerr, control.number("flood-stderr"));
        if (!list && control.flag("close-stdin"))
            closeInput();
        if (!list && control.flag("read-input-to-end")) {
            // Like a wrapper that takes all of its input before it starts the work.
            int c;
            while ((c = std::getchar()) != EOF)
                input.push_back(char(c));
            writeFile(runDirectory / "input", input);
            unread = input;
            inputRead = true;
        }
        int exitCode = 0;
        if (list)
            exitCode = listing(includeObsolete, channel);
        else if (paths.empty()) {
            std::cerr << usage;
            exitCode = 1;
        } else
            exitCode = uninstall ? removePackages(paths) : installPackages(paths, channel);
        std::cout.flush();
        const std::string forced = control.text("exit-code");
        return forced.empty() ? exitCode : std::atoi(forced.c_str());
    }

private:
    static std::string optionName(const std::string &argument)
    {
        return argument.substr(0, argument.find('='));
    }

    // Every option this copy knows, and the network options used as the real tool allows;
    // false, with the tool's error on standard error, for any other.
    bool optionsValid()
    {
        static const std::vector<std::string> known
            = {"--list",     "--verbose", "--include_obsolete", "--channel",    "--uninstall",
               "--licenses", "--proxy",   "--proxy_host",       "--proxy_port", "--no_proxy",
               "--no_https"};
        const std::vector<std::string> unknown = split(control.text("unknown-arguments"), ',');
        std::string proxyType;
        std::string proxyHost;
        std::string proxyPort;
        int proxyOptions = 0;
        bool noProxy = false;
        for (const std::string &argument : arguments) {
            if (argument.rfind("--", 0) != 0)
                continue;
            const std::string name = optionName(argument);
            if (std::find(known.begin(), known.end(), name) == known.end()
                || std::find(unknown.begin(), unknown.end(), name) != unknown.end()) {
                std::cerr << "Error: Unknown argument " << argument << '\n';
                return false;
            }
            const std::string value
                = argument.size() > name.size() ? argument.substr(name.size() + 1) : std::string();
            if (name == "--proxy") {
                proxyType = value;
                ++proxyOptions;
            } else if (name == "--proxy_host") {
                proxyHost = value;
                ++proxyOptions;
            } else if (name == "--proxy_port") {
                proxyPort = value;
                ++proxyOptions;
            } else if (name == "--no_proxy") {
                noProxy = true;
            }
        }
        if (noProxy && proxyOptions > 0) {
            std::cerr << "Error: --no_proxy cannot be used with --proxy, --proxy_host or "
                         "--proxy_port.\n"
                      << usage;
            return false;
        }
        if (proxyOptions == 0)
            return true;
        if (proxyOptions != 3 || proxyHost.empty()) {
            std::cerr << "Error: --proxy, --proxy_host and --proxy_port must be given together.\n"
                      << usage;
            return false;
        }
        if (proxyType != "http" && proxyType != "socks") {
            std::cerr << "Error: Invalid proxy type " << proxyType
                      << ": --proxy must be http or socks.\n"
                      << usage;
            return false;
        }
        const long port = std::atol(proxyPort.c_str());
        if (proxyPort.find_first_not_of("0123456789") != std::string::npos || port < 1
            || port > 65535) {
            std::cerr << "Error: Invalid proxy port " << proxyPort << ".\n" << usage;
            return false;
        }
        return true;
    }

    void record(const std::string &series)
    {
        fs::create_directories(state / series);
        const fs::path counter = state / series / "count";
        runNumber = std::atoll(readFile(counter).c_str()) + 1;
        writeFile(counter, std::to_string(runNumber) + "\n");
        runDirectory = state / series / std::to_string(runNumber);
        fs::create_directories(runDirectory);
        std::string joined;
        for (const std::string &argument : arguments)
            joined += argument + '\0';
        writeFile(runDirectory / "arguments", joined);
        std::string environment;
        for (const char *name : {"JAVA_HOME", "SDK_TEST_BASE_URL", "SDKMANAGER_OPTS"})
            if (const char *value = std::getenv(name))
                environment += std::string(name) + '=' + value + '\0';
        writeFile(runDirectory / "environment", environment);
        writeFile(runDirectory / "directory", fs::current_path().string());
        writeFile(runDirectory / "pid", std::to_string(processId()) + "\n");
        writeFile(runDirectory / "program", program.string());
        writeFile(runDirectory / "input", {});
    }

    // A child of the tool's own, as the real tool's Java runtime may start: on POSIX in the
    // tool's process group unless it leaves it, on Windows in its job.
    void startGrandchild(bool leavesGroup)
    {
#ifdef _WIN32
        wchar_t module[MAX_PATH];
        if (GetModuleFileNameW(nullptr, module, MAX_PATH) >= MAX_PATH)
            return;
        std::wstring command
            = L"\"" + std::wstring(module) + L"\" "
              + std::wstring(std::begin(grandchildArgument), std::end(grandchildArgument) - 1);
        STARTUPINFOW startup = {};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION child = {};
        if (!CreateProcessW(module, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                            &startup, &child))
            return;
        CloseHandle(child.hThread);
        CloseHandle(child.hProcess);
        const long long pid = child.dwProcessId;
        (void)leavesGroup;
#else
        std::cout.flush();
        // The pid is recorded once the child has left the group, so that nothing sees it half way.
        int left[2] = {-1, -1};
        if (leavesGroup && pipe(left) != 0)
            return;
        const pid_t pid = fork();
        if (pid == 0) {
            if (leavesGroup) {
                setsid();
                close(left[1]);
            }
            for (;;)
                ::pause();
        }
        if (leavesGroup) {
            close(left[1]);
            char none;
            while (read(left[0], &none, 1) < 0 && errno == EINTR) { }
            close(left[0]);
        }
#endif
        writeFile(runDirectory / "grandchild-pid", std::to_string(pid) + "\n");
    }

    // The real tool's start script fails like this when it finds no Java it can use.
    bool cannotRun()
    {
        const std::string errorText = control.text("error-text");
        const std::string errorPackage = control.text("error-package");
        if (errorText.empty() || (!errorPackage.empty() && errorPackage != package))
            return false;
        std::cerr << readFile(errorText) << std::flush;
        return true;
    }

    // `--licenses`: every licence of the packages on the channel that <sdk>/licenses does not
    // hold yet, asked for one after another as the real tool does; each "y" is recorded there.
    int licenses()
    {
        pause(control.number("licenses-delay-ms"));
        if (cannotRun())
            return int(control.number("exit-code", 1));
        if (!optionsValid())
            return 1;
        int channel = 0;
        for (const std::string &argument : arguments) {
            if (argument.rfind("--channel=", 0) == 0)
                channel = std::atoi(argument.c_str() + 10);
        }
        const std::string licensesError = control.text("licenses-error-text");
        if (!licensesError.empty()) {
            std::cerr << readFile(licensesError) << std::flush;
            return 1;
        }
        if (control.flag("licenses-unknown")) {
            std::cerr << "Error: Unknown argument --licenses\n" << usage;
            return 1;
        }
        const std::vector<std::string> unlisted = split(control.text("unlisted-licences"), ',');
        std::vector<std::string> known;
        if (control.flag("licences")) {
            for (const Package &p : catalogue())
                if (p.channel <= channel
                    && std::find(unlisted.begin(), unlisted.end(), p.licence) == unlisted.end()
                    && std::find(known.begin(), known.end(), p.licence) == known.end())
                    known.push_back(p.licence);
        }
        std::vector<std::string> pending;
        for (const std::string &licence : known)
            if (!licenceAccepted(licence))
                pending.push_back(licence);

        progress(100, "Computing updates...", false);
        if (pending.empty()) {
            std::cout << "All SDK package licenses accepted.\n";
            return 0;
        }
        const bool one = pending.size() == 1;
        std::cout << pending.size() << " of " << known.size() << " SDK package license"
                  << (one ? "" : "s") << " not accepted.\n"
                  << "Review license" << (one ? " that has" : "s that have")
                  << " not been accepted (y/N)? " << std::flush;
        if (control.number("licenses-eof-on-run") == runNumber)
            closeInput();
        if (!isYes(readAnswer())) {
            std::cout << '\n';
            return 0;
        }
        bool all = true;
        for (size_t i = 0; i < pending.size(); ++i) {
            std::cout << '\n' << i + 1 << '/' << pending.size() << ": ";
            if (askLicence(pending[i]))
                acceptLicence(pending[i]);
            else
                all = false;
        }
        if (all)
            std::cout << "All SDK package licenses accepted\n";
        return 0;
    }

    int crashAfter(const std::string &output, const std::string &how = "segv")
    {
        std::cout << output;
        crash(how);
        return 1;
    }

    // Reads one answer line from standard input and keeps every byte read.
    std::optional<std::string> readAnswer()
    {
        if (inputRead) {
            // Everything was read at the start: the answers are its lines.
            if (unread.empty())
                return std::nullopt;
            const size_t end = unread.find('\n');
            const std::string line = unread.substr(0, end);
            unread.erase(0, end == std::string::npos ? unread.size() : end + 1);
            return line;
        }
        std::string line;
        int c;
        bool any = false;
        while ((c = std::getchar()) != EOF) {
            any = true;
            input.push_back(char(c));
            if (c == '\n')
                break;
            line.push_back(char(c));
        }
        writeFile(runDirectory / "input", input);
        if (!any)
            return std::nullopt;
        return line;
    }

    bool askLicence(const std::string &licence)
    {
        const fs::path text = state / ("licence-" + licence);
        std::cout << "License " << licence << ":\n"
                  << "---------------------------------------\n"
                  << (fs::exists(text) ? readFile(text) : "<the licence text, many lines>\n")
                  << "---------------------------------------\n"
                  << "Accept? (y/N): " << std::flush;
        const bool accepted = isYes(readAnswer());
        std::cout << '\n';
        return accepted;
    }

    void acceptLicence(const std::string &licence)
    {
        fs::create_directories(root / "licenses");
        writeFile(root / "licenses" / licence, "\n24333f8a63b6825ea9c5514f83c2829b004d1fee\n");
    }

    void progress(int percent, const std::string &what, bool paced = true)
    {
        const int width = 39;
        const int done = percent * width / 100;
        std::string line = "[" + std::string(size_t(done), '=')
                           + std::string(size_t(width - done), ' ') + "] " + std::to_string(percent)
                           + "% " + what;
        if (line.size() < 80)
            line.resize(80, ' ');
        std::cout << line << '\r' << std::flush;
        if (paced)
            pause(control.number("step-ms"));
    }

    std::vector<Package> catalogue() const
    {
        return readCatalogue(state / "catalogue");
    }

    bool visible(const Package &p, bool includeObsolete, int channel) const
    {
        return p.installed || (p.channel <= channel && (!p.obsolete || includeObsolete));
    }

    // Whether the repository lists p: the newest version of its path on the channel.
    static bool offered(const std::vector<Package> &packages, const Package &p,
                        bool includeObsolete, int channel)
    {
        const auto onChannel = [&](const Package &q) {
            return q.channel <= channel && (!q.obsolete || includeObsolete);
        };
        if (!onChannel(p))
            return false;
        return std::none_of(packages.begin(), packages.end(), [&](const Package &q) {
            return q.path == p.path && onChannel(q) && versionLess(p.version, q.version);
        });
    }

    int listing(bool includeObsolete, int channel)
    {
        std::ostream &out = control.flag("stderr-only") ? std::cerr : std::cout;
        std::ostringstream text;
        const fs::path verbatim = state / "listing";
        if (fs::exists(verbatim)) {
            text << readFile(verbatim);
        } else {
            std::vector<Package> packages = catalogue();
            std::stable_sort(
                packages.begin(), packages.end(), [](const Package &a, const Package &b) {
                    return a.path != b.path ? a.path < b.path : versionLess(a.version, b.version);
                });
            if (control.text("format") == "table")
                tableListing(text, packages, includeObsolete, channel);
            else
                verboseListing(text, packages, includeObsolete, channel);
        }
        flood(out, control.number("flood-stdout"));
        const std::string listed = text.str();
        if (crashing)
            return crashAfter(listed.substr(0, listed.size() / 2));
        out << listed;
        return 0;
    }

    // Bytes of harmless lines, written in pieces of `chunk` bytes.
    void flood(std::ostream &out, long long bytes)
    {
        if (bytes <= 0)
            return;
        const bool unbroken = control.flag("flood-unbroken");
        const std::string line = "Info: Parsing " + (root / "extras/google/m2repository").string()
                                 + "/package.xml" + (unbroken ? " " : "\n");
        const size_t chunk = size_t(std::max<long long>(1, control.number("chunk", 65536)));
        std::string pending;
        for (long long written = 0; written < bytes;) {
            const size_t take = std::min(size_t(bytes - written), line.size());
            pending.append(line, 0, take);
            written += static_cast<long long>(take);
            while (pending.size() >= chunk) {
                out.write(pending.data(), std::streamsize(chunk));
                out.flush();
                pending.erase(0, chunk);
            }
        }
        out << pending << (unbroken ? "\n" : "") << "end of flood\n" << std::flush;
    }

    void closeInput()
    {
#ifdef _WIN32
        _close(0);
#else
        close(0);
#endif
    }

    void verboseListing(std::ostream &out, const std::vector<Package> &packages,
                        bool includeObsolete, int channel)
    {
        for (const Package &p : packages)
            if (p.installed)
                out << "Info: Parsing " << (root / replaceAll(p.path, ';', '/')).string()
                    << "/package.xml\n";
        out << "Installed packages:\n--------------------------------------\n";
        for (const Package &p : packages) {
            if (!p.installed)
                continue;
            out << p.path << "\n    Description:        " << p.description
                << "\n    Version:            " << p.version
                << "\n    Installed Location: " << (root / replaceAll(p.path, ';', '/')).string()
                << "\n\n";
        }
        out << "Available Packages:\n--------------------------------------\n";
        for (const Package &p : packages) {
            // The repository offers one version of a path: the newest on the channel.
            if (!offered(packages, p, includeObsolete, channel))
                continue;
            out << p.path << "\n    Description:        " << p.description
                << "\n    Version:            " << p.version << '\n';
            if (!p.dependencies.empty()) {
                out << "    Dependencies:\n";
                for (const std::string &dependency : split(p.dependencies, ','))
                    out << "        " << dependency << '\n';
            }
            out << '\n';
        }
        out << "Available Updates:\n--------------------------------------\n";
        for (const Package &installed : packages) {
            if (!installed.installed)
                continue;
            // The version an installation of the path would bring, as the tool names it.
            const Package *newest = nullptr;
            for (const Package &p : packages)
                if (p.path == installed.path && visible(p, includeObsolete, channel)
                    && (!newest || versionLess(newest->version, p.version)))
                    newest = &p;
            if (newest && versionLess(installed.version, newest->version))
                out << installed.path << "\n    Local Version:  " << installed.version
                    << "\n    Remote Version: " << newest->version << '\n';
        }
        out << "done\n";
    }

    // The layout of the 2026 command-line tools, whose sdkmanager is a shim over `android`.
    void tableListing(std::ostream &out, const std::vector<Package> &packages, bool includeObsolete,
                      int channel)
    {
        size_t pathWidth = 88;
        size_t versionWidth = 23;
        for (const Package &p : packages) {
            pathWidth = std::max(pathWidth, p.path.size() + 2);
            versionWidth = std::max(versionWidth, p.version.size() + 2);
        }
        const auto row = [&](const Package &p) {
            std::string line = "  " + replaceAll(p.path, ';', '/');
            line.resize(2 + pathWidth, ' ');
            line += p.version;
            if (!p.description.empty()) {
                line.resize(2 + pathWidth + versionWidth, ' ');
                line += p.description;
            }
            out << line << '\n';
        };
        out << "WARNING: The SDK Manager CLI tool (sdkmanager) is deprecated. Android CLI will be "
               "used instead.\n"
               "The 'android' binary can also be found in the cmdline-tools directory, and "
               "'android sdk' is the replacement for 'sdkmanager'.\n\n"
               "Warning: Flag --verbose is no longer supported. Ignoring.\n";
        out << "Installed packages:\n";
        for (const Package &p : packages)
            if (p.installed)
                row(p);
        out << "Available packages:\n";
        for (const Package &p : packages)
            if (visible(p, includeObsolete, channel))
                row(p);
    }

    static std::string normalisedPath(const std::string &path)
    {
        return replaceAll(path, '/', ';');
    }

    static Package *bestOf(std::vector<Package> &packages, const std::string &path, int channel)
    {
        Package *best = nullptr;
        for (Package &p : packages)
            if (p.path == path && p.channel <= channel
                && (!best || versionLess(best->version, p.version)))
                best = &p;
        return best;
    }

    static bool isInstalled(const std::vector<Package> &packages, const std::string &path)
    {
        return std::any_of(packages.begin(), packages.end(),
                           [&path](const Package &p) { return p.path == path && p.installed; });
    }

    bool licenceAccepted(const std::string &licence) const
    {
        return fs::exists(root / "licenses" / licence);
    }

    // Asks for the licences of what is about to be installed; true when all were accepted.
    bool acceptLicences(const std::vector<Package *> &installing)
    {
        if (!control.flag("licences"))
            return askLicence("android-sdk-license");
        std::vector<std::string> needed;
        for (const Package *p : installing)
            if (!licenceAccepted(p->licence)
                && std::find(needed.begin(), needed.end(), p->licence) == needed.end())
                needed.push_back(p->licence);
        bool all = true;
        for (const std::string &licence : needed) {
            if (askLicence(licence))
                acceptLicence(licence);
            else
                all = false;
        }
        return all;
    }

    // The download and unpacking of one package; false when the tool died doing it.
    bool unpack(const std::string &path)
    {
        extraOutput();
        progress(0, "Downloading " + replaceAll(path, ';', '-') + ".zip...");
        if (crashing)
            return false;
        const long long redraws = control.number("progress-flood");
        for (long long i = 1; i <= redraws; ++i)
            progress(int(i * 100 / (redraws + 1)),
                     "Downloading " + replaceAll(path, ';', '-') + ".zip", false);
        if (control.number("hang-on-run") == runNumber) {
            progress(25, "Downloading " + replaceAll(path, ';', '-') + ".zip");
            pause(600000);
        }
        progress(50, "Unzipping... " + replaceAll(path, ';', '/'));
        progress(100, "Unzipping... " + replaceAll(path, ';', '/'));
        return true;
    }

    int installPackages(const std::vector<std::string> &paths, int channel)
    {
        std::vector<Package> packages = catalogue();
        for (const std::string &requested : paths) {
            const std::string path = normalisedPath(requested);
            Package *best = bestOf(packages, path, channel);
            if (!best) {
                // The 2026 tools only warn.
                const bool table = control.text("format") == "table";
                std::cerr << "Warning: Failed to find package " << (table ? "'" : "") << requested
                          << (table ? "'" : "") << '\n';
                return table ? 0 : 1;
            }
            // Dependencies the SDK lacks come first, as the real tool installs them.
            std::vector<Package *> installing;
            for (const std::string &dependency : split(best->dependencies, ','))
                if (Package *needed = bestOf(packages, dependency, channel))
                    if (!isInstalled(packages, dependency))
                        installing.push_back(needed);
            installing.push_back(best);
            if (!acceptLicences(installing)) {
                std::cout << "Skipping following packages as the license is not accepted:\n"
                          << best->description << "\n  " << path << "\n"
                          << "The following packages can not be installed since their licenses "
                             "or those of the packages they depend on were not accepted:\n  "
                          << path << '\n';
                return 0;
            }
            if (control.flag("second-question")) {
                std::cout << "License android-sdk-preview-license:\n"
                             "---------------------------------------\n"
                             "<the licence text, many lines>\n"
                             "---------------------------------------\n"
                             "Accept? (y/N): "
                          << std::flush;
                const std::optional<std::string> answer = readAnswer();
                writeFile(runDirectory / "second-answer", answer ? *answer : "<end of input>");
                std::cout << '\n';
            }
            const std::string otherQuestion = control.text("other-question");
            if (!otherQuestion.empty()) {
                pause(control.number("other-question-delay-ms"));
                std::cout << "Info: 2 files of an earlier download are left in the way.\n"
                          << otherQuestion << std::flush;
                if (control.flag("other-question-exit")) {
                    pause(300);
                    std::cout << "\nError: no answer\n";
                    return 1;
                }
                const std::optional<std::string> answer = readAnswer();
                writeFile(runDirectory / "other-answer", answer ? *answer : "<end of input>");
                std::cout << '\n';
            }
            for (Package *installed : installing) {
                const std::string name = installed->path;
                if (!unpack(name))
                    return crashAfter("");
                for (Package &p : packages)
                    if (p.path == name)
                        p.installed = &p == installed;
                writeCatalogue(state / "catalogue", packages);
                if (!toolFolder(name).empty())
                    placeTool(toolFolder(name));
                std::cout << "\nInstalled " << installed->description << " (" << name
                          << ", version " << installed->version << ")\n";
            }
        }
        return 0;
    }

    int removePackages(const std::vector<std::string> &paths)
    {
        std::vector<Package> packages = catalogue();
        for (const std::string &requested : paths) {
            const std::string path = normalisedPath(requested);
            bool found = false;
            for (Package &p : packages)
                if (p.path == path && p.installed) {
                    p.installed = false;
                    found = true;
                }
            if (!found) {
                std::cerr << "Warning: Unable to find package " << requested << '\n';
                continue;
            }
            extraOutput();
            progress(50, "Removing " + replaceAll(path, ';', '/'));
            if (crashing)
                return crashAfter("");
            progress(100, "Removing " + replaceAll(path, ';', '/'));
            writeCatalogue(state / "catalogue", packages);
            // A tool's package takes the tool with it, this very program too.
            const fs::path folder = toolFolder(path);
            if (!folder.empty()) {
                std::error_code ignored;
                fs::remove_all(folder, ignored);
            }
            std::cout << "\nUninstalled " << path << '\n';
        }
        return 0;
    }

    // The folder of a package that holds the tool, or an empty path for any other package.
    fs::path toolFolder(const std::string &path) const
    {
        if (path == "tools")
            return root / "tools";
        const std::string prefix = "cmdline-tools;";
        if (path.rfind(prefix, 0) == 0 && path.find(';', prefix.size()) == std::string::npos)
            return root / "cmdline-tools" / path.substr(prefix.size());
        return {};
    }

    // Puts a copy of this program where the package keeps its tool, as the package would.
    void placeTool(const fs::path &folder) const
    {
        const fs::path bin = folder / "bin";
        fs::create_directories(bin);
#ifdef _WIN32
        if (folder.filename() == "tools") {
            placeCopy(bin / "sdkmanager.exe");
            return;
        }
        placeCopy(bin / "sdkmanager-standin.exe");
        writeFile(bin / "sdkmanager.bat",
                  "@echo off\r\n\"%~dp0sdkmanager-standin.exe\" %*\r\nexit /b %ERRORLEVEL%\r\n");
#else
        placeCopy(bin / "sdkmanager");
#endif
    }

    // A copy of this program at target, written beside it and moved into its place as an
    // installation unpacks a file, so that the copy running from target, this very program
    // when it updates its own package, goes on running.
    void placeCopy(const fs::path &target) const
    {
        const fs::path fresh = target.string() + ".new";
        const auto options = fs::copy_options::overwrite_existing;
#ifdef _WIN32
        fs::copy_file(program, fresh, options);
        // A running program's file cannot be replaced, but it can be moved aside.
        std::error_code error;
        if (fs::equivalent(program, target, error)) {
            const fs::path aside = target.string() + ".old";
            fs::remove(aside, error);
            fs::rename(target, aside);
        }
#else
        // The running program's file may be gone already; the process still has it.
        fs::copy_file("/proc/self/exe", fresh, options);
        fs::permissions(fresh, fs::perms::owner_all, fs::perm_options::add);
#endif
        fs::rename(fresh, target);
    }

    // Output shapes that the tests ask for.
    void extraOutput()
    {
        flood(std::cout, control.number("flood-stdout"));
        if (control.flag("two-chunks")) {
            std::cout << "first chunk" << std::flush;
            pause(300);
            std::cout << "second chunk\n" << std::flush;
            pause(300);
        }
        if (control.flag("nul-byte")) {
            std::cout << "shown" << '\0' << "hidden\n" << std::flush;
            pause(300);
        }
    }

    const fs::path root;
    const fs::path program;
    const std::string package; // the SDK package this copy of the tool lives in
    const fs::path state;
    const std::vector<std::string> arguments;
    const Control control;
    long long runNumber = 0;
    bool crashing = false;
    fs::path runDirectory;
    std::string input;
    bool inputRead = false;
    std::string unread;
};

} // namespace

int main(int argc, char *argv[])
{
#ifdef _WIN32
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    if (argc == 2 && std::strcmp(argv[1], grandchildArgument) == 0) {
        Sleep(INFINITE);
        return 0;
    }
#endif
    std::vector<std::string> arguments(argv + 1, argv + argc);
    try {
        return StandIn(sdkRootOf(argv[0]), programOf(argv[0]), packageOf(argv[0]),
                       std::move(arguments))
            .run();
    } catch (const std::exception &error) {
        std::cerr << "Error: " << error.what() << '\n';
        return 1;
    }
}
