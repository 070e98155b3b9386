#include "Messages.h"

#include "data/Database.h"

#include <QApplication>

namespace {
MessageHandler &handler()
{
    static MessageHandler h;
    return h;
}
} // namespace

QMessageBox::StandardButton showMessage(const QString &text, const QString &title,
                                        QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    if (handler())
        return handler()(text, title, icon, buttons, defaultButton);
    QMessageBox box(icon, title, text, buttons, QApplication::activeWindow());
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    return QMessageBox::StandardButton(box.exec());
}

bool askYesNo(const QString &text, const QString &title)
{
    return showMessage(text, title, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
}

bool askYesNoDefaultNo(const QString &text, const QString &title)
{
    return showMessage(text, title, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No,
                       QMessageBox::No) == QMessageBox::Yes;
}

void setMessageHandler(MessageHandler h)
{
    handler() = std::move(h);
}

void showDatabaseError(const DbError &error)
{
    showMessage(error.message(), QStringLiteral("Database Error"), QMessageBox::Critical);
}

bool runGuarded(const std::function<void()> &action)
{
    try {
        action();
        return true;
    } catch (const DbError &e) {
        showDatabaseError(e);
        return false;
    }
}

void showNoMoreRecordNumbers()
{
    showMessage(QStringLiteral("Sorry! No New Record Can Be Added: All 9999 Record Numbers Of "
                               "This Table Have Been Used!"),
                QStringLiteral("No More Records!"), QMessageBox::Critical);
}
