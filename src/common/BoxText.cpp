/*
 * Reads and writes a widget's value by trying each kind of box in turn with qobject_cast, so one
 * entry point serves line, notes, rich-text, list, date/time, checkable-button and label boxes. A
 * widget of no listed kind reads as an empty string and is left untouched when set. boxValue keeps
 * dates, times and ticks typed and otherwise falls back to boxText, and setBoxText takes back the
 * same texts boxText gives.
 */
#include "BoxText.h"

#include "data/Values.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

QString boxText(const QWidget *box)
{
    if (auto *e = qobject_cast<const QLineEdit *>(box))
        return e->text();
    if (auto *e = qobject_cast<const QPlainTextEdit *>(box))
        return e->toPlainText();
    if (auto *e = qobject_cast<const QTextEdit *>(box))
        return e->toPlainText();
    if (auto *e = qobject_cast<const QComboBox *>(box))
        return e->currentText();
    if (auto *e = qobject_cast<const QDateTimeEdit *>(box)) {
        // A picker that shows any date section reads as its date text alone, even when it also
        // shows a time; only a time-only picker reads as its time.
        if (e->displayedSections() & QDateTimeEdit::DateSections_Mask)
            return dateText(e->date());
        return timeText(e->time());
    }
    // A button reads "1" or "0"; one that cannot be checked is never checked, so it reads "0".
    if (auto *e = qobject_cast<const QAbstractButton *>(box))
        return e->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (auto *e = qobject_cast<const QLabel *>(box))
        return e->text();
    return {};
}

QVariant boxValue(const QWidget *box)
{
    if (auto *e = qobject_cast<const QDateTimeEdit *>(box)) {
        const auto sections = e->displayedSections();
        if ((sections & QDateTimeEdit::DateSections_Mask) &&
            (sections & QDateTimeEdit::TimeSections_Mask))
            return e->dateTime();
        if (sections & QDateTimeEdit::DateSections_Mask)
            return e->date();
        return e->time();
    }
    // Only a checkable button becomes a bool; any other button falls through to boxText and reads
    // "0".
    if (auto *e = qobject_cast<const QAbstractButton *>(box); e && e->isCheckable())
        return e->isChecked();
    return boxText(box);
}

namespace {
// A notes box emptied as a record leaves it: setPlainText would build its document anew, nearly
// half of the whole return to idle; taking the text out leaves the same empty box, with nothing to
// undo, at a fraction of the cost.
void clearNotes(QPlainTextEdit *box)
{
    QTextDocument *doc = box->document();
    // The undo setting is remembered and put back afterwards, so switching it off in between drops
    // the history without changing how the box is set up.
    const bool undo = doc->isUndoRedoEnabled();
    doc->setUndoRedoEnabled(false); // forgets what could be undone
    if (!doc->isEmpty()) {
        // In one edit, so the cursor looks up no line while it moves.
        QTextCursor all(doc);
        all.beginEditBlock();
        // characterCount includes the closing paragraph separator, which cannot be removed;
        // selecting up to count - 1 takes every visible character, e.g. "ab" has a count of 3 and
        // is selected from 0 to 2.
        all.setPosition(doc->characterCount() - 1, QTextCursor::KeepAnchor);
        all.removeSelectedText();
        all.endEditBlock();
    }
    doc->setUndoRedoEnabled(undo);
    // The emptied box is marked unmodified, so clearing it does not count as an edit.
    doc->setModified(false);
}
} // namespace

void setBoxText(QWidget *box, const QString &text)
{
    if (auto *line = qobject_cast<QLineEdit *>(box)) {
        line->setText(text);
        // With the cursor at 0, a text longer than the box shows from its start rather than its
        // end.
        line->setCursorPosition(0);
    } else if (auto *plain = qobject_cast<QPlainTextEdit *>(box)) {
        if (text.isEmpty())
            clearNotes(plain);
        else
            plain->setPlainText(text);
    } else if (auto *rich = qobject_cast<QTextEdit *>(box)) {
        rich->setPlainText(text);
    } else if (auto *list = qobject_cast<QComboBox *>(box)) {
        // The match is exact and case-sensitive, so "cash" does not choose "Cash". A text that is
        // not found gives -1, which leaves no item chosen; an editable list still shows the text.
        const int i = list->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
        list->setCurrentIndex(i);
        if (i < 0 && list->isEditable())
            list->setEditText(text);
    } else if (auto *date = qobject_cast<QDateTimeEdit *>(box)) {
        const auto sections = date->displayedSections();
        if (sections & QDateTimeEdit::DateSections_Mask) {
            const QDate d = parseDateText(text);
            // An unreadable date leaves the picker's date as it was.
            if (d.isValid())
                date->setDate(d);
        }
        if (sections & QDateTimeEdit::TimeSections_Mask) {
            // The last two space-separated parts are tried as a time, for a text that carries a
            // date before its time; the whole text is used first when it reads as a time.
            const QTime t = parseTimeText(text.section(QLatin1Char(' '), -2));
            const QTime whole = parseTimeText(text);
            if (whole.isValid())
                date->setTime(whole);
            else if (t.isValid())
                date->setTime(t);
        }
    } else if (auto *button = qobject_cast<QAbstractButton *>(box);
               button && button->isCheckable()) {
        // Only "1", "true" or "yes" (in any case) ticks the box; any other text, the empty one
        // included, unticks it.
        button->setChecked(text == QLatin1String("1") ||
                           text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 ||
                           text.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0);
    } else if (auto *label = qobject_cast<QLabel *>(box)) {
        label->setText(text);
    }
}

void selectBoxText(QWidget *box)
{
    if (auto *line = qobject_cast<QLineEdit *>(box))
        line->selectAll();
    else if (auto *plain = qobject_cast<QPlainTextEdit *>(box))
        plain->selectAll();
    else if (auto *rich = qobject_cast<QTextEdit *>(box))
        rich->selectAll();
}
