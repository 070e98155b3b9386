#include "GuardedApplication.h"

#include "Messages.h"
#include "OptionKeys.h"

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    takeListEndsByKeys();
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
