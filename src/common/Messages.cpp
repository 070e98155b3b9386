/*
 * Every message box is routed through showMessage. It hands the question to the handler stored by
 * setMessageHandler when there is one, or else builds a real QMessageBox on the active window.
 * That box is placed by messagePlace clear of the widgets marked with keepClearOfMessages, and
 * once answered it hands the focus back to where it was. showException and runGuarded turn a
 * caught exception into the fitting message.
 */
#include "Messages.h"

#include "WindowBehaviour.h"
#include "WriteRefused.h"
#include "data/Database.h"
#include "data/Money.h"

#include <QApplication>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace {
MessageHandler &handler()
{
    // One handler for the whole program, created on first use and empty until setMessageHandler
    // stores one; showMessage tests it for emptiness.
    static MessageHandler h;
    return h;
}

constexpr char keepClearProperty[] = "keepClearOfMessages";
constexpr int clearance = 12;

// The figures that must stay in view, in global coordinates: those of the child window the user
// works in, or of the whole window.
QList<QRect> figuresOf(const QWidget *window)
{
    QList<QRect> out;
    if (!window)
        return out;
    // Walking up from the focus widget, each QMdiSubWindow met replaces the scope, so the
    // outermost child window wins; with no focus inside the window, the scope stays the whole
    // window.
    const QWidget *scope = window;
    for (const QWidget *w = QApplication::focusWidget(); w && w != window; w = w->parentWidget())
        if (qobject_cast<const QMdiSubWindow *>(w))
            scope = w;
    for (const QWidget *w : scope->findChildren<QWidget *>())
        if (w->property(keepClearProperty).toBool() && w->isVisible())
            out << QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
    return out;
}

// Places the box clear of the active window's figures (before it is shown, so it stays there).
void placeClear(QMessageBox &box, QWidget *window)
{
    const QList<QRect> figures = figuresOf(window);
    // A null window yields no figures, so this test also guards the screen() call on it.
    if (figures.isEmpty() || !window->screen())
        return;
    box.adjustSize();
    // The frame the window manager adds is not known before the box is shown: allow for it.
    const QSize size = box.size() + QSize(2 * clearance, 3 * clearance);
    const QRect place =
        messagePlace(size, window->frameGeometry(), figures, window->screen()->availableGeometry());
    box.move(place.topLeft());
}
} // namespace

void keepClearOfMessages(QWidget *figures)
{
    figures->setProperty(keepClearProperty, true);
}

QRect messagePlace(const QSize &box, const QRect &window, const QList<QRect> &keepClear,
                   const QRect &area)
{
    // Shifts the rectangle inside the area; the max keeps the left or top edge on the area's edge
    // when the rectangle is larger than the area. Example: area 0..1919 wide, rect width 300 at
    // left 1800 gives left 1620.
    const auto within = [&area](QRect r) {
        r.moveLeft(
            std::clamp(r.left(), area.left(), std::max(area.left(), area.right() - r.width() + 1)));
        r.moveTop(
            std::clamp(r.top(), area.top(), std::max(area.top(), area.bottom() - r.height() + 1)));
        return r;
    };
    // True when the rectangle touches none of the rectangles to keep clear.
    const auto clear = [&keepClear](const QRect &r) {
        return std::none_of(keepClear.cbegin(), keepClear.cend(),
                            [&r](const QRect &k) { return k.intersects(r); });
    };
    QRect centred(QPoint(0, 0), box);
    centred.moveCenter(window.center());
    centred = within(centred);
    if (clear(centred))
        return centred;
    // The union of every figure: candidates stand beside this bounding rectangle, never in a gap
    // between two figures.
    QRect figures;
    for (const QRect &k : keepClear)
        figures |= k;
    QList<QRect> candidates;
    // Sides 0 to 3 are above, below, left and right; each keeps the centred position on the other
    // axis.
    for (int side = 0; side < 4; ++side) {
        QRect r = centred;
        if (side == 0)
            r.moveBottom(figures.top() - clearance);
        else if (side == 1)
            r.moveTop(figures.bottom() + clearance);
        else if (side == 2)
            r.moveRight(figures.left() - clearance);
        else
            r.moveLeft(figures.right() + clearance);
        r = within(r);
        // A candidate that within pushed back onto the figures fails here and is dropped.
        if (clear(r))
            candidates << r;
    }
    // Where no side fits, the centred place stands even though it covers a figure.
    if (candidates.isEmpty())
        return centred;
    const auto distance = [&centred](const QRect &r) {
        // Example: centred centre (960,540) and candidate centre (960,300) give 240. On a tie
        // min_element keeps the first, so the side order above, below, left, right decides.
        return (r.center() - centred.center()).manhattanLength();
    };
    return *std::min_element(
        candidates.cbegin(), candidates.cend(),
        [&](const QRect &a, const QRect &b) { return distance(a) < distance(b); });
}

QMessageBox::StandardButton showMessage(const QString &text, const QString &title,
                                        QMessageBox::Icon icon,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton)
{
    // A test handler answers in place of the user, and no box is built.
    if (handler())
        return handler()(text, title, icon, buttons, defaultButton);
    QWidget *window = QApplication::activeWindow();
    // Guarded pointers, because the window or the focused widget may be destroyed while exec runs
    // its own event loop.
    const QPointer<QWidget> asker = window;
    const QPointer<QWidget> focus = QApplication::focusWidget();
    QMessageBox box(icon, title, text, buttons, window);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    // NoButton converts to false here, so the box keeps its own escape choice.
    if (const QMessageBox::StandardButton escape = escapeAnswer(buttons))
        box.setEscapeButton(escape);
    // This runs before exec, so the box first appears already in place.
    placeClear(box, window);
    // The box takes the keys once shown, even where the window manager hands the focus back to
    // the window behind it (as after another box closed): an Escape typed is never lost there.
    QTimer::singleShot(0, &box, [&box] {
        if (!box.isActiveWindow())
            box.activateWindow();
    });
    // The keys typed after the answer go where they went before the question, from the moment
    // the box is answered: the window behind is not active again until the window system says
    // so, and keys already come in before the question returns.
    QObject::connect(&box, &QDialog::finished, &box, [asker, focus] {
        // The old focus widget gets the focus only if it still lies inside the asking window;
        // otherwise the window itself takes it.
        if (asker)
            handFocusBack(focus && asker->isAncestorOf(focus) ? focus.data() : asker.data(), focus);
    });
    return QMessageBox::StandardButton(box.exec());
}

QMessageBox::StandardButton escapeAnswer(QMessageBox::StandardButtons buttons)
{
    // List order is precedence. Example: Yes|No gives No; Ok alone gives Ok; Yes alone gives
    // NoButton.
    for (const auto b : {QMessageBox::Cancel, QMessageBox::No, QMessageBox::Abort,
                         QMessageBox::Close, QMessageBox::Ok})
        if (buttons.testFlag(b))
            return b;
    return QMessageBox::NoButton;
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
    // An empty function makes showMessage build real boxes again.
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
        // Called inside the catch block, so showException can rethrow the exception being handled.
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

QString notANumberText(const QString &figure)
{
    return QStringLiteral("Error! The %1 Is Not A Number!").arg(figure);
}

void showTooLarge(const QString &figure)
{
    showMessage(tooLargeText(figure), tooLargeTitle(figure), QMessageBox::Critical);
}

void showException()
{
    try {
        // Rethrowing lets the handlers below sort the exception by type. Outside a catch block
        // there is nothing to rethrow and std::terminate is called. Handlers are tried in order,
        // so each specific type must stay ahead of std::exception.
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

// Returned, not thrown: writeUnderNextId throws it, and showNoMoreRecordNumbers shows it.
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
