/*
 * Two keyboard event filters. ArrowChoice is installed on every button of a group by
 * chooseByArrows and moves both focus and choice with the arrow keys. ListEnds is installed once
 * on the application by takeListEndsByKeys and sends End and Home in a drop-down's open list to
 * its last or first enabled entry. Each filter consumes only the keys it handles.
 */
#include "OptionKeys.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>

namespace {
class ArrowChoice : public QObject
{
public:
    // Guarded pointers: a button destroyed later becomes null and is skipped.
    ArrowChoice(const QList<QAbstractButton *> &options, QObject *parent)
        : QObject(parent), m_options(options.cbegin(), options.cend())
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        // Any modifier but the keypad's passes the key on; keypad arrows still count.
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        int step = 0;
        switch (key->key()) {
        case Qt::Key_Right:
        case Qt::Key_Down:
            step = 1;
            break;
        case Qt::Key_Left:
        case Qt::Key_Up:
            step = -1;
            break;
        default:
            return false;
        }
        const auto at = m_options.indexOf(qobject_cast<QAbstractButton *>(watched));
        if (at < 0)
            return false;
        const auto n = m_options.size();
        for (qsizetype i = 1; i < n; ++i) {
            // Adding n*n keeps the index non-negative. Example: at 0, step -1, i 1, n 3 gives
            // (0-1+9)%3 = 2, the last option.
            QAbstractButton *next = m_options[(at + step * i + n * n) % n];
            if (next && next->isEnabled() && next->isVisible()) {
                // The focus reason a Tab or Shift+Tab would give, so the button sees a keyboard
                // arrival.
                next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                if (!next->isChecked())
                    next->click();
                break;
            }
        }
        // Consumed even when no other option is enabled, so the button's own arrow handling never
        // runs.
        return true;
    }

private:
    QList<QPointer<QAbstractButton>> m_options;
};

class ListEnds : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_End && key->key() != Qt::Key_Home) ||
            (key->modifiers() & ~Qt::KeypadModifier))
            return false;
        auto *view = qobject_cast<QAbstractItemView *>(watched);
        // The open list is the view of a drop-down box, inside its pop-up.
        QWidget *popup = view ? view->parentWidget() : nullptr;
        auto *box = popup ? qobject_cast<QComboBox *>(popup->parentWidget()) : nullptr;
        // Checking box->view() confirms this is that drop-down's own list; any other item view
        // keeps its normal End and Home.
        if (!box || box->view() != view || !view->isVisible() || !view->model())
            return false;
        const QAbstractItemModel *model = view->model();
        const int rows = model->rowCount(view->rootIndex());
        const bool last = key->key() == Qt::Key_End;
        for (int i = 0; i < rows; ++i) {
            const QModelIndex entry =
                model->index(last ? rows - 1 - i : i, box->modelColumn(), view->rootIndex());
            if (entry.flags() & Qt::ItemIsEnabled) {
                view->setCurrentIndex(entry);
                view->scrollTo(entry);
                break;
            }
        }
        // Consumed even when no entry is enabled, so the view's own End or Home never acts.
        return true;
    }
};
} // namespace

void chooseByArrows(const QList<QAbstractButton *> &options)
{
    if (options.isEmpty())
        return;
    // Parented to the first option, so the filter is deleted with that button.
    auto *choice = new ArrowChoice(options, options.first());
    for (QAbstractButton *o : options)
        o->installEventFilter(choice);
}

void takeListEndsByKeys()
{
    // A guarded static: once the filter has gone with its application, the next call installs a
    // new one.
    static QPointer<ListEnds> ends;
    if (!ends && qApp) {
        ends = new ListEnds(qApp);
        qApp->installEventFilter(ends);
    }
}
