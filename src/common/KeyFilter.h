#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QFocusEvent;
class QWidget;

// Whether the focus came by the keyboard: Tab, Shift+Tab or an access key.
bool reachedByKeyboard(const QFocusEvent *event);
// Whether the user moved into the box (keyboard or mouse), not the window getting the focus back
// after a message box or from another program.
bool enteredByUser(const QFocusEvent *event);

// The character sets a box may be limited to. A filter judges every character that would reach
// the box, however it comes: typed, pasted by keyboard or context menu, middle click, or dropped.
//
//   KeyFilter::install(txtRoomRate, KeyFilter::Digits, [this] { showPanel(...); });
//
// Record windows do this through RecordWindow::addBox; other windows may call install directly.
class KeyFilter : public QObject
{
    Q_OBJECT
public:
    enum Kind {
        None,         // any text but control characters (a notes box keeps its lines)
        Digits,       // "0" to "9", blank, backspace
        Letters,      // "a" to "z", "A" to "Z", blank, backspace
        IdentityCard, // the digits, "V", "v", "X", "x", blank, backspace
        Decimal       // the digits, one ".", blank, backspace (a price or a charge)
    };

    static bool accepts(Kind kind, QChar c);
    static bool accepts(Kind kind, const QString &text); // every character accepted

    // Filters the box (a QLineEdit or a QPlainTextEdit/QTextEdit); refused text never reaches it
    // and onRefused runs instead. The filter lives as long as the box.
    static KeyFilter *install(QWidget *box, Kind kind, std::function<void()> onRefused);

    Kind kind() const { return m_kind; }
    // A figure box takes no blank: it stores the figure the box shows, and a blank is none.
    void refuseBlanks() { m_blanks = false; }

    // Whether the text may go into the box, in place of its selection: accepts() and, for
    // Decimal, no second decimal point.
    bool admits(const QWidget *box, const QString &text) const;
    // Whether the character may go into the box (a line break into a notes box only).
    bool takes(const QWidget *box, QChar c) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    KeyFilter(QWidget *box, Kind kind, std::function<void()> onRefused);
    bool refuse();
    bool contextMenu(QWidget *box, const QPoint &globalPos);

    Kind m_kind;
    bool m_blanks = true;
    std::function<void()> m_onRefused;
};

// The panel texts the filters usually show.
inline const QString onlyDigitsMessage =
    QStringLiteral("Sorry! You Cannot Type Alphabets Here! Only Digits Are Allowed!");
inline const QString onlyLettersMessage =
    QStringLiteral("Sorry! You Cannot Type Digits Here! Only Alphabets Are Allowed!");
inline const QString decimalMessage =
    QStringLiteral("Sorry! You Can Type Only Digits And One Decimal Point Here!");
inline const QString wholeDigitsMessage =
    QStringLiteral("Sorry! You Can Type Only Whole Numeric Digits Here!");
