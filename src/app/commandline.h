#pragma once

#include <QCoreApplication>
#include <QString>

// What tamberly's command line asks for. It is read before any window system is touched,
// so that --help, --version and mistakes are answered where no display is available; the
// window opens only for a command line of nothing but Qt's own options.
class CommandLine
{
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    enum Request { Start, ShowVersion, ShowHelp, Mistake };

    // Reads the arguments main() was given. Names and versions the program first, so that
    // --version, the About box and the window system agree on both.
    CommandLine(int &argc, char **argv);

    Request request() const { return requested; }
    // The folder of --project, made absolute; empty without the option.
    QString projectFolder() const { return project; }

    // Tells the user what was asked for, where they can see it, and returns the exit
    // status: 0, 2 for a mistake, or 1 when the answer could not be written. Only for a
    // request other than Start.
    int answer() const;

    // The program's name and version, as QCoreApplication hands them out.
    static void describeApplication();

private:
    // Whether the text was written; where the answer itself could not be, standard error
    // says so.
    bool show(const QString &text, bool isError) const;

    int &argumentCount;
    char **argumentValues;
    Request requested = Start;
    QString mistake;
    QString project;
};
