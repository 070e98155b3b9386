#include "DateBox.h"

#include "KeyFilter.h"
#include "Messages.h"
#include "data/Values.h"

#include <QApplication>
#include <QClipboard>
#include <QDateEdit>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimeEdit>
#include <QTimer>
#include <QValidator>

QString dateBoxFormat()
{
    QString f = QLocale().dateFormat(QLocale::ShortFormat);
    // Numeric: a month name would be read one way and typed another.
    f.replace(QLatin1String("MMMM"), QLatin1String("MM"))
        .replace(QLatin1String("MMM"), QLatin1String("MM"));
    f.remove(QLatin1String("dddd")).remove(QLatin1String("ddd"));
    if (!f.contains(QLatin1String("yyyy")))
        f.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return f.trimmed();
}

namespace {
bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The keyboard side of a date or time box. Qt's own typing works part by part over the text shown
// and loses a part when the whole value is typed over it; here the keys build the value themselves
// and the box only shows them until it is taken.
class DateTyping : public QObject
{
public:
    explicit DateTyping(QDateTimeEdit *box);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Part
    {
        QChar letter; // d, M, y, h, m or s
        int digits;   // at most
    };
    enum class Refused { KeepTyping, Restore };

    bool key(QKeyEvent *k); // true: the key is used up
    void typeDigit(QChar c);
    void paste(const QString &text);
    void moveOn();
    void takeBack();
    void start();
    void show();
    bool finish(Refused refused); // true when the entry is over, taken or dropped
    bool refuse(const QString &message, const QString &title, Refused refused);
    void openCalendar();
    void fit();
    void drop(); // the date the box held before the entry
    QDate typedDate() const;
    QTime typedTime() const;
    bool isTime() const { return m_box->displayedSections() & QDateTimeEdit::TimeSections_Mask; }
    QString pattern() const; // the format as the message words it ("DD/MM/YYYY")
    bool isSeparator(QChar c) const;

    QDateTimeEdit *m_box;
    QLineEdit *m_edit;
    QList<Part> m_parts;
    QStringList m_separators; // m_separators[i] stands after part i
    QStringList m_typed;      // the digits of each part reached so far
    bool m_typing = false;
    bool m_selectOnRelease = false; // entered by a click: the whole value selected once it ends
};

DateTyping::DateTyping(QDateTimeEdit *box)
    : QObject(box), m_box(box),
      m_edit(box->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
{
    const QString format = box->displayFormat();
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format[i];
        qsizetype run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        const QChar letter = c == u'H' ? u'h' : c;
        if (QStringLiteral("dMyhms").contains(letter)) {
            m_parts << Part{letter, letter == u'y' ? 4 : 2};
            m_separators << QString();
        } else if (c.toUpper() == u'A' || c.toUpper() == u'P') {
            // AM or PM follows from the hour, typed from 0 to 23.
        } else if (!m_separators.isEmpty()) {
            m_separators.last() += format.mid(i, run);
        }
        i += run;
    }
    box->installEventFilter(this);
    m_edit->installEventFilter(this);
}

bool DateTyping::isSeparator(QChar c) const
{
    if (c == u'/' || c == u'-' || c == u'.' || c == u' ' || c == u',')
        return true;
    for (const QString &s : m_separators)
        if (s.contains(c))
            return true;
    return false;
}

QString DateTyping::pattern() const
{
    QString out;
    for (qsizetype i = 0; i < m_parts.size(); ++i) {
        out += QString(m_parts[i].digits, m_parts[i].letter.toUpper());
        if (i + 1 < m_parts.size())
            out += m_separators[i];
    }
    return out;
}

void DateTyping::start()
{
    m_typing = true;
    m_typed = QStringList{QString()};
}

void DateTyping::show()
{
    QString text;
    for (qsizetype i = 0; i < m_typed.size(); ++i)
        text += (i ? m_separators[i - 1] : QString()) + m_typed[i];
    // Shown as typed: the box's own check of its text would read a half-typed date its own way.
    const QValidator *validator = m_edit->validator();
    const QSignalBlocker quiet(m_edit);
    m_edit->setValidator(nullptr);
    m_edit->setText(text);
    m_edit->setCursorPosition(int(text.size()));
    m_edit->setValidator(validator);
}

void DateTyping::typeDigit(QChar c)
{
    if (!m_typing)
        start();
    const qsizetype last = m_parts.size() - 1;
    if (m_typed.last().size() == m_parts[m_typed.size() - 1].digits) {
        if (m_typed.size() - 1 == last) {
            QApplication::beep(); // the year is whole; Backspace takes it back
            return;
        }
        m_typed << QString();
    }
    m_typed.last() += c;
    const qsizetype at = m_typed.size() - 1;
    if (m_typed.last().size() == m_parts[at].digits && at < last)
        m_typed << QString();
    show();
    if (at == last && m_typed.last().size() == m_parts[at].digits)
        finish(Refused::KeepTyping);
}

void DateTyping::paste(const QString &text)
{
    // Typed key by key, as long as it holds nothing a date does not: else nothing of it is.
    const QString pasted = text.trimmed();
    if (pasted.isEmpty() || m_box->isReadOnly() ||
        !std::all_of(pasted.cbegin(), pasted.cend(),
                     [this](QChar c) { return isDigit(c) || isSeparator(c); })) {
        QApplication::beep();
        return;
    }
    if (!m_typing)
        start();
    for (const QChar c : pasted) {
        if (!m_typing)
            return; // the date was whole and taken, or refused
        if (isDigit(c))
            typeDigit(c);
        else
            moveOn();
    }
}

void DateTyping::moveOn()
{
    // A separator after a part that moved on by itself is the same step, taken once.
    if (m_typed.last().isEmpty() || m_typed.size() == m_parts.size())
        return;
    m_typed << QString();
    show();
}

void DateTyping::takeBack()
{
    if (m_typed.last().isEmpty() && m_typed.size() > 1)
        m_typed.removeLast(); // the separator
    else
        m_typed.last().chop(1);
    show();
}

QDate DateTyping::typedDate() const
{
    if (m_typed.size() != m_parts.size())
        return {};
    int day = 0, month = 0, year = 0;
    for (qsizetype i = 0; i < m_parts.size(); ++i) {
        const QString &digits = m_typed[i];
        if (digits.isEmpty())
            return {};
        const int value = digits.toInt();
        switch (m_parts[i].letter.unicode()) {
        case u'd':
            day = value;
            break;
        case u'M':
            month = value;
            break;
        default:
            if (digits.size() != 4)
                return {}; // a short year would be a guess
            year = value;
        }
    }
    return QDate(year, month, day);
}

QTime DateTyping::typedTime() const
{
    // The hour at least; minutes and seconds not reached are naught.
    if (m_typed.isEmpty() || m_typed.first().isEmpty())
        return {};
    int hour = 0, minute = 0, second = 0;
    for (qsizetype i = 0; i < m_typed.size(); ++i) {
        const int value = m_typed[i].isEmpty() ? 0 : m_typed[i].toInt();
        switch (m_parts[i].letter.unicode()) {
        case u'h':
            hour = value;
            break;
        case u'm':
            minute = value;
            break;
        default:
            second = value;
        }
    }
    return QTime(hour, minute, second);
}

void DateTyping::drop()
{
    m_typing = false;
    m_typed.clear();
    m_box->setDateTime(m_box->dateTime()); // shows the value again in place of the keys
}

bool DateTyping::finish(Refused refused)
{
    if (!m_typing)
        return true;
    const bool nothingTyped =
        std::all_of(m_typed.cbegin(), m_typed.cend(), [](const QString &t) { return t.isEmpty(); });
    if (nothingTyped) {
        drop();
        return true;
    }
    const QString shown = m_edit->text();
    if (isTime()) {
        const QTime time = typedTime();
        if (time.isValid()) {
            m_typing = false;
            m_typed.clear();
            m_box->setTime(time);
            return true;
        }
        return refuse(QStringLiteral("Error! %1 Is Not A Valid Time! Please Type The Time As %2!")
                          .arg(shown, pattern()),
                      QStringLiteral("Invalid Time!"), refused);
    }
    const QDate date = typedDate();
    const QLocale locale = m_box->locale();
    QString message, title;
    if (!date.isValid()) {
        message = QStringLiteral("Error! %1 Is Not A Valid Date! Please Type The Date As %2!")
                      .arg(shown, pattern());
        title = QStringLiteral("Invalid Date!");
    } else if (date > m_box->maximumDate()) {
        message = QStringLiteral("Error! The Date Cannot Be Later Than %1!")
                      .arg(locale.toString(m_box->maximumDate(), m_box->displayFormat()));
        title = QStringLiteral("Date Out Of Range!");
    } else if (date < m_box->minimumDate()) {
        message = QStringLiteral("Error! The Date Cannot Be Earlier Than %1!")
                      .arg(locale.toString(m_box->minimumDate(), m_box->displayFormat()));
        title = QStringLiteral("Date Out Of Range!");
    } else {
        m_typing = false;
        m_typed.clear();
        m_box->setDate(date);
        return true;
    }
    return refuse(message, title, refused);
}

bool DateTyping::refuse(const QString &message, const QString &title, Refused refused)
{
    if (refused == Refused::KeepTyping) {
        showMessage(message, title, QMessageBox::Critical);
        show(); // the keys stay for Backspace to mend
        return false;
    }
    // The box is being left: it holds its date again, and the focus comes back to it once the
    // move has run its course.
    drop();
    QTimer::singleShot(0, m_box, [box = QPointer<QDateTimeEdit>(m_box), message, title] {
        showMessage(message, title, QMessageBox::Critical);
        if (box && box->isEnabled() && box->isVisible()) {
            box->setFocus(Qt::OtherFocusReason);
            box->selectAll();
        }
    });
    return true;
}

bool DateTyping::key(QKeyEvent *k)
{
    if (m_box->isReadOnly())
        return false;
    const QString text = k->text();
    const QChar c = text.size() == 1 ? text[0] : QChar();
    const bool plain =
        !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plain && isDigit(c)) {
        typeDigit(c);
        return true;
    }
    if (plain && isSeparator(c)) {
        if (m_typing)
            moveOn();
        return true;
    }
    const bool opensCalendar =
        k->key() == Qt::Key_F4 || ((k->modifiers() & Qt::AltModifier) &&
                                   (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up));
    if (opensCalendar) {
        if (m_typing && !finish(Refused::KeepTyping))
            return true;
        openCalendar();
        return true;
    }
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
        if (m_typing && !finish(Refused::KeepTyping))
            return true;
        // Tab leaves the box as it leaves any other; the arrows move between the date's parts.
        m_box->setCurrentSectionIndex(k->key() == Qt::Key_Tab ? m_box->sectionCount() - 1 : 0);
        return false;
    }
    if (k->matches(QKeySequence::Paste)) {
        paste(QApplication::clipboard()->text());
        return true;
    }
    // A date takes digits only: no other character gets in, typed plainly or with Alt (an
    // access key no control of the window carries: one a control carries never reaches here).
    if (c.isPrint() && !(k->modifiers() & Qt::ControlModifier)) {
        if (plain)
            QApplication::beep();
        return true;
    }
    switch (k->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        if (!m_typing)
            start(); // the date is typed afresh; leaving with nothing typed keeps it
        takeBack();
        return true;
    case Qt::Key_Escape:
        if (!m_typing)
            return false;
        drop();
        return true;
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_Meta:
        return false;
    default:
        break;
    }
    if (!m_typing)
        return false;
    if (k->matches(QKeySequence::SelectAll)) {
        drop();
        m_box->selectAll();
        return true;
    }
    // Any other key (Enter, Tab, the arrows, the calendar's) takes the date first.
    return !finish(Refused::KeepTyping);
}

void DateTyping::openCalendar()
{
    if (m_box->isReadOnly() || !m_box->calendarPopup())
        return;
    // The box opens its calendar only for a press on its arrow: that press is made here, as a
    // drop-down list opens on F4 or Alt+Down.
    QStyleOptionComboBox opt;
    opt.initFrom(m_box);
    opt.editable = true;
    opt.frame = true;
    opt.subControls = QStyle::SC_All;
    const QPoint arrow =
        m_box->style()
            ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, m_box)
            .center();
    QMouseEvent press(QEvent::MouseButtonPress, arrow, m_box->mapToGlobal(arrow), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(m_box, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, arrow, m_box->mapToGlobal(arrow),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(m_box, &release);
}

void DateTyping::fit()
{
    // The longest of what the box shows: its hint when empty, the pattern, or a value of the
    // widest digits, measured in the box's own font; its editor keeps a margin of 2 on each side
    // of the text and one for the cursor. The editor is as much narrower than the box as the
    // style's frame and arrow take, so the box grows by what the editor lacks.
    const QFontMetrics metrics(m_box->font());
    QChar widest = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d)
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(widest))
            widest = QChar(d);
    QString value = pattern();
    for (QChar &c : value)
        if (c.isLetter())
            c = widest;
    int text = 0;
    for (const QString &shown : {m_box->specialValueText(), pattern(), value})
        text = std::max(text, metrics.horizontalAdvance(shown));
    // The editor also keeps room for the glyphs' overhang at either end.
    text += std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
    constexpr int editorMargin = 2;
    const int room =
        m_edit->contentsRect().marginsRemoved(m_edit->textMargins()).width() - 2 * editorMargin - 1;
    if (room >= text)
        return;
    const int needed = m_box->width() + text - room;
    m_box->setMinimumWidth(needed);
    if (m_box->maximumWidth() < needed)
        m_box->setMaximumWidth(needed);
}

bool DateTyping::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return watched == m_box && key(static_cast<QKeyEvent *>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return m_typing && !finish(Refused::KeepTyping);
    case QEvent::MouseButtonRelease:
        // The click that entered the box selects all of it, as Tab does, wherever it landed.
        if (m_selectOnRelease && !m_box->isReadOnly())
            m_box->selectAll();
        m_selectOnRelease = false;
        return false;
    case QEvent::FocusIn: {
        if (watched != m_box)
            return false;
        // The entry goes on where it was: the box's own handling would show its date.
        if (m_typing)
            return true;
        m_selectOnRelease = static_cast<QFocusEvent *>(event)->reason() == Qt::MouseFocusReason;
        if (!reachedByKeyboard(static_cast<QFocusEvent *>(event)))
            return false;
        // Reached by the keyboard, the whole date is selected, for typing over.
        static_cast<QObject *>(m_box)->event(event);
        m_box->selectAll();
        return true;
    }
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::FontChange:
    case QEvent::StyleChange:
        // Once the layout has set the box's width and the box its editor's.
        if (watched == m_box)
            QTimer::singleShot(0, m_box, [this] {
                if (m_box->isVisible())
                    fit();
            });
        return false;
    case QEvent::FocusOut: {
        if (watched != m_box || !m_typing)
            return false;
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Another window or a menu for a moment (a message, the window manager): the keys wait.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return true;
        finish(Refused::Restore);
        return false;
    }
    default:
        return false;
    }
}
} // namespace

void setUpDateBox(QDateEdit *box)
{
    box->setCalendarPopup(true);
    box->setDisplayFormat(dateBoxFormat());
    new DateTyping(box);
}

void setUpTimeBox(QTimeEdit *box)
{
    box->setDisplayFormat(displayTimeFormat());
    new DateTyping(box);
}
