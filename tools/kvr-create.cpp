// Creates a new, empty hospital database with one first Administrator account.
//   kvr-create PATH
// The account's user name and password come from KVR_ADMIN_USER and KVR_ADMIN_PASSWORD, or are
// asked for on the terminal when those are unset.

#include "data/Database.h"
#include "data/DatabaseCreation.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <termios.h>
#include <unistd.h>

namespace {

QString ask(const char *prompt, bool hidden)
{
    QTextStream out(stderr);
    out << prompt;
    out.flush();
    termios old{};
    const bool tty = isatty(STDIN_FILENO) && tcgetattr(STDIN_FILENO, &old) == 0;
    if (hidden && tty) {
        termios quiet = old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    // One reader for all questions: a reader buffers more than the line it returns.
    static QTextStream in(stdin);
    const QString line = in.readLine();
    if (hidden && tty) {
        tcsetattr(STDIN_FILENO, TCSANOW, &old);
        out << "\n";
    }
    return line;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        err << "usage: kvr-create PATH\n";
        return 2;
    }
    QString user = qEnvironmentVariable("KVR_ADMIN_USER");
    QString password = qEnvironmentVariable("KVR_ADMIN_PASSWORD");
    if (!qEnvironmentVariableIsSet("KVR_ADMIN_USER"))
        user = ask("User name of the first Administrator account: ", false);
    if (!qEnvironmentVariableIsSet("KVR_ADMIN_PASSWORD")) {
        password = ask("Password: ", true);
        if (ask("Password again: ", true) != password) {
            err << "kvr-create: the two passwords differ; nothing was written.\n";
            return 1;
        }
    }
    try {
        createDatabase(args[1], user, password);
    } catch (const DbError &e) {
        err << "kvr-create: " << e.message() << "\n";
        return 1;
    }
    QTextStream(stdout) << "Created " << args[1] << " with the Administrator account \"" << user
                        << "\".\n";
    return 0;
}
