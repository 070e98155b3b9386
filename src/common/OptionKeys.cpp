#include "OptionKeys.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QPointer>

namespace {
class ArrowChoice : public QObject
{
public:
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
            QAbstractButton *next = m_options[(at + step * i + n * n) % n];
            if (next && next->isEnabled() && next->isVisible()) {
                next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                if (!next->isChecked())
                    next->click();
                break;
            }
        }
        return true;
    }

private:
    QList<QPointer<QAbstractButton>> m_options;
};
} // namespace

void chooseByArrows(const QList<QAbstractButton *> &options)
{
    if (options.isEmpty())
        return;
    auto *choice = new ArrowChoice(options, options.first());
    for (QAbstractButton *o : options)
        o->installEventFilter(choice);
}
