#pragma once

#include <QMessageBox>
#include <QString>
#include <optional>
#include <stdexcept>

// A write refused inside its transaction because a check made before the question no longer
// holds: thrown there, it rolls the transaction back and runGuarded shows the window's own
// message in place of a database error.
class WriteRefused : public std::runtime_error
{
public:
    WriteRefused(const QString &message, const QString &caption,
                 QMessageBox::Icon kind = QMessageBox::Critical)
        : std::runtime_error(message.toStdString()), text(message), title(caption), icon(kind)
    {
    }
    QString text;
    QString title;
    QMessageBox::Icon icon;
};

// The refusal where `refused` holds, else none: what a check that reads the database answers.
inline std::optional<WriteRefused> refusedWhen(bool refused, const QString &message,
                                               const QString &caption,
                                               QMessageBox::Icon kind = QMessageBox::Critical)
{
    if (!refused)
        return std::nullopt;
    return WriteRefused(message, caption, kind);
}

// The refusal of a new record when its table's prefix has no four-digit number left.
WriteRefused noMoreRecordNumbers();
