#include "Messages.h"

#include "WriteRefused.h"
#include "data/Database.h"
#include "data/Money.h"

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
    } catch (...) {
        showException();
        return false;
    }
}

QString tooLargeText(const QString &figure)
{
    return QStringLiteral("Error! The %1 Is Too Large!").arg(figure);
}

QString tooLargeTitle(const QString &figure)
{
    return QStringLiteral("Invalid %1!").arg(figure);
}

void showTooLarge(const QString &figure)
{
    showMessage(tooLargeText(figure), tooLargeTitle(figure), QMessageBox::Critical);
}

void showException()
{
    try {
        throw;
    } catch (const WriteRefused &r) {
        showMessage(r.text, r.title, r.icon);
    } catch (const DbError &e) {
        showDatabaseError(e);
    } catch (const FigureTooLarge &e) {
        showTooLarge(e.figure());
    } catch (const std::overflow_error &) {
        showTooLarge(QStringLiteral("Figure"));
    } catch (const std::exception &e) {
        showMessage(QStringLiteral("Error! The Operation Could Not Be Completed: %1")
                        .arg(QString::fromLocal8Bit(e.what())),
                    QStringLiteral("Unexpected Error"), QMessageBox::Critical);
    } catch (...) {
        showMessage(QStringLiteral("Error! The Operation Could Not Be Completed!"),
                    QStringLiteral("Unexpected Error"), QMessageBox::Critical);
    }
}

WriteRefused noMoreRecordNumbers()
{
    return {QStringLiteral("Sorry! No New Record Can Be Added: All 9999 Record Numbers Of "
                           "This Table Have Been Used!"),
            QStringLiteral("No More Records!")};
}

void showNoMoreRecordNumbers()
{
    const WriteRefused r = noMoreRecordNumbers();
    showMessage(r.text, r.title, r.icon);
}
