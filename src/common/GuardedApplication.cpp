/*
 * Wraps every event delivery in a catch-all, so an escaping exception is shown and the event
 * reported unhandled instead of ending the program.
 */
#include "GuardedApplication.h"

#include "AccessKeys.h"
#include "Messages.h"
#include "OptionKeys.h"

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    takeListEndsByKeys();
    takeAccessKeysAtOnce();
}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showException();
        return false;
    }
}
