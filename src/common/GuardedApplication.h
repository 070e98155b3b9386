#pragma once

#include <QApplication>

// The program's application: an exception that a window's own handling let through is shown as
// a message when it reaches the event loop, and the program goes on with every window as it was,
// instead of ending and losing what is typed in them.
class GuardedApplication : public QApplication
{
public:
    GuardedApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};
