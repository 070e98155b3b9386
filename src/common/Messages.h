#pragma once

#include <QMessageBox>
#include <functional>

class DbError;

// Every message box of the program goes through here, so tests can record and answer them.
// The default button is the one Enter presses (NoButton: the box's own choice).
QMessageBox::StandardButton
showMessage(const QString &text, const QString &title, QMessageBox::Icon icon,
            QMessageBox::StandardButtons buttons = QMessageBox::Ok,
            QMessageBox::StandardButton defaultButton = QMessageBox::NoButton);

// What Escape answers a box with these buttons: Cancel where there is one, else No, never Yes
// (NoButton: none of them, Escape does nothing).
QMessageBox::StandardButton escapeAnswer(QMessageBox::StandardButtons buttons);

// Figures a message must never cover (a window's totals): every message box shown while their
// window is active stands clear of them.
void keepClearOfMessages(QWidget *figures);
// Where a box of this size stands: centred on the window, unless that covers one of the rects to
// keep clear; then just above, below, left or right of them (the nearest place that covers none),
// within the area.
QRect messagePlace(const QSize &box, const QRect &window, const QList<QRect> &keepClear,
                   const QRect &area);

// Yes/No question with the question icon; true for Yes.
bool askYesNo(const QString &text, const QString &title);
// The same for a question whose Yes destroys something: Enter answers No.
bool askYesNoDefaultNo(const QString &text, const QString &title);

using MessageHandler = std::function<QMessageBox::StandardButton(
    const QString &text, const QString &title, QMessageBox::Icon icon,
    QMessageBox::StandardButtons buttons, QMessageBox::StandardButton defaultButton)>;
void setMessageHandler(MessageHandler handler); // empty: real message boxes again

// The one routine through which a failed database operation reaches the user: a critical
// message with the database's own explanation.
void showDatabaseError(const DbError &error);

// Runs a database action; a failure is shown and false returned, and the window keeps its state.
// Any exception is shown, never let through: a figure too large names the figure.
bool runGuarded(const std::function<void()> &action);

// The refusal of a figure beyond the largest amount the program computes with.
QString tooLargeText(const QString &figure);  // "Error! The Nett Total Is Too Large!"
QString tooLargeTitle(const QString &figure); // "Invalid Nett Total!"
void showTooLarge(const QString &figure);
QString notANumberText(const QString &figure); // "Error! The Unit Price Is Not A Number!"

// Shows the exception being handled (call inside a catch block) as a message.
void showException();

// The refusal of a new record when its table's prefix has no four-digit number left.
void showNoMoreRecordNumbers();
