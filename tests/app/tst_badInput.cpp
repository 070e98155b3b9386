#include "TestSupport.h"
#include "app/registerWindows.h"
#include "common/BoxForm.h"
#include "common/BoxText.h"
#include "common/KeyFilter.h"
#include "common/Texts.h"
#include "common/WindowRegistry.h"
#include "data/Schema.h"
#include "data/Values.h"
#include "reports/Reports.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// Every box of every registered window that takes typing or pasting, given what a careless or
// hostile user gives it. Each input ends in a refusal naming the box, or in a stored value equal
// to what the box shows; nothing aborts and nothing else stored changes.
class tst_badInput : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void everyBox_data();
    void everyBox();
};

namespace {

struct BadInput
{
    const char *name;
    QString text;
};

// The inputs, each typed and then pasted. "Past the limit" is made per box.
const QList<BadInput> &badInputs()
{
    static const QList<BadInput> inputs{
        {"control characters and a NUL",
         QStringLiteral("a\x01\x1b") + QChar(0) + QStringLiteral("b\tc\r\nd")},
        {"quotes and SQL", QStringLiteral("O'Brien\"; DROP TABLE Services_Maintenance; --")},
        {"past the money range", QStringLiteral("99999999999999999999")},
        {"more than 15 significant digits", QStringLiteral("1234567890.123456")},
        {"fraction below 0.0001", QStringLiteral("0.00005")},
        {"16 significant digits", QStringLiteral("1.234567890123456")},
        {"fraction below a millionth", QStringLiteral("0.0000001")},
        {"date out of range", QStringLiteral("31/12/99999")},
        {"allowed and refused mixed", QStringLiteral("12ab 3.4-5x")},
        {"only spaces", QStringLiteral("   ")},
        {"a space among digits", QStringLiteral("1 5")},
    };
    return inputs;
}

bool takesTyping(QWidget *w)
{
    if (!w->isVisible() || !w->isEnabled())
        return false;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return !e->isReadOnly() && !qobject_cast<QComboBox *>(e->parentWidget()) &&
               !qobject_cast<QAbstractSpinBox *>(e->parentWidget()); // the box is the date's
    if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        return !e->isReadOnly();
    if (auto *d = qobject_cast<QDateTimeEdit *>(w))
        return !d->isReadOnly();
    return false;
}

BoxForm *formOf(QWidget *window)
{
    return window->findChild<BoxForm *>(QStringLiteral("boxForm"));
}

// What a table stores: its number of rows and every row in order, each value quoted as SQL
// writes it back, so two reads compare equal only when nothing stored changed.
struct Stored
{
    qint64 rows = 0;
    QString values;
    bool operator==(const Stored &) const = default;
};

// Every table at once, read by the database in one statement on a connection of its own, which
// sees what the program committed.
QHash<QString, Stored> snapshot(const TempDatabase &db)
{
    static const QString everyTable = [] {
        QStringList tables;
        for (const TableDef &t : schemaTables()) {
            QStringList values;
            for (const ColumnDef &c : t.columns)
                values << QStringLiteral("quote(\"%1\")").arg(QLatin1String(c.name));
            tables << QStringLiteral("SELECT '%1', count(*), group_concat(%2, char(10)) FROM "
                                     "(SELECT * FROM \"%1\" ORDER BY rowid)")
                          .arg(QLatin1String(t.name), values.join(QStringLiteral("||','||")));
        }
        return tables.join(QStringLiteral(" UNION ALL "));
    }();
    Database own(db.path());
    Statement all(own, everyTable);
    QHash<QString, Stored> stored;
    while (all.step())
        stored.insert(all.text(0), {all.int64(1), all.text(2)});
    return stored;
}

QPushButton *enabledButton(QWidget *window, const char *name)
{
    auto *b = window->findChild<QPushButton *>(QLatin1String(name));
    return b && b->isVisible() && b->isEnabled() ? b : nullptr;
}

// A valid value for a box the case does not test, so that Save reaches the box under test.
void fillBaseline(QWidget *window, QWidget *target)
{
    for (QComboBox *c : window->findChildren<QComboBox *>())
        if (c->isVisible() && c->isEnabled() && c->currentIndex() < 0 && c->count() > 0) {
            c->setCurrentIndex(0);
            emit c->activated(0);
        }
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w == target || !takesTyping(w) || qobject_cast<QDateTimeEdit *>(w))
            continue;
        const QString now = boxText(w);
        if (!now.isEmpty() && now != QLatin1String("-"))
            continue;
        if (w->objectName() == QLatin1String("txtSearch"))
            continue;
        const KeyFilter *f = w->findChild<KeyFilter *>();
        const KeyFilter::Kind kind = f ? f->kind() : KeyFilter::None;
        const QString value = kind == KeyFilter::Digits || kind == KeyFilter::Decimal ? "7"
                              : kind == KeyFilter::IdentityCard                       ? "123456789V"
                                                                                      : "Abc";
        setBoxText(w, value);
    }
}

void clearBox(QWidget *box)
{
    box->setFocus();
    if (auto *d = qobject_cast<QDateTimeEdit *>(box)) {
        d->selectAll();
        return;
    }
    setBoxText(box, QString());
}

void typeInto(QWidget *box, const QString &text)
{
    if (auto *d = qobject_cast<QDateTimeEdit *>(box)) {
        QString printable = text;
        printable.removeIf([](QChar c) { return c.unicode() < 0x20; });
        QTest::keyClicks(d, printable);
        return;
    }
    // Typed as keys: a NUL or control character goes as the key that makes it.
    for (QChar c : text) {
        if (c.unicode() < 0x20) {
            if (c == u'\t' || c == u'\r' || c == u'\n')
                continue; // Tab leaves the box; Enter presses the default button
            if (c.unicode() == 0)
                QTest::keyClick(box, Qt::Key_At, Qt::ControlModifier);
            else if (c.unicode() <= 26)
                QTest::keyClick(box, Qt::Key(Qt::Key_A + c.unicode() - 1), Qt::ControlModifier);
            continue; // Escape would close a dialog; pasted, it is judged as a character
        }
        QTest::keyClicks(box, QString(c));
    }
}

void pasteInto(QWidget *box, const QString &text)
{
    QApplication::clipboard()->setText(text);
    QTest::keySequence(box, QKeySequence::Paste);
}

} // namespace

void tst_badInput::initTestCase()
{
    registerAllWindows();
}

void tst_badInput::cleanup()
{
    closeLeftoverWindows();
}

void tst_badInput::everyBox_data()
{
    QTest::addColumn<QString>("window");
    // Report layouts open a preview, not a window with boxes.
    QStringList layouts;
    for (const Layout &l : masterLayouts())
        layouts << l.name;
    int at = 0;
    for (const QString &name : registeredWindowNames())
        if (!layouts.contains(name) && inThisPart(at++))
            QTest::newRow(qPrintable(name)) << name;
}

void tst_badInput::everyBox()
{
    QFETCH(QString, window);
    TempDatabase db;
    MessageRecorder messages;
    QPointer<QWidget> w = createWindow(window);
    QVERIFY(w);
    w->show();
    if (QPushButton *add = enabledButton(w, "cmdAddNew"))
        add->click();
    QList<QWidget *> boxes;
    for (QWidget *c : w->findChildren<QWidget *>())
        if (takesTyping(c))
            boxes << c;
    BoxForm *form = formOf(w);
    const TableDef *table = form ? form->table() : nullptr;

    for (QWidget *box : std::as_const(boxes)) {
        const QString boxName = box->objectName();
        const QString label = form && form->labelOf(box)
                                  ? form->labelOf(box)->text().remove(u'*').remove(u'&')
                                  : QString();
        QList<BadInput> inputs = badInputs();
        const int limit =
            qobject_cast<QLineEdit *>(box) ? static_cast<QLineEdit *>(box)->maxLength() : 40000;
        inputs.prepend({"past the limit", QString(limit + 5, u'9')});
        for (const BadInput &input : std::as_const(inputs)) {
            for (const bool pasted : {false, true}) {
                // Long text is pasted only: typed key by key it would take minutes.
                if (!pasted && input.text.size() > 200)
                    continue;
                const QString what = QStringLiteral("%1.%2, %3 (%4)")
                                         .arg(window, boxName, QLatin1String(input.name),
                                              pasted ? "pasted" : "typed");
                if (!w)
                    QFAIL(qPrintable(what + ": the window closed"));
                if (QPushButton *add = enabledButton(w, "cmdAddNew"))
                    add->click();
                if (!takesTyping(box))
                    continue; // a Save before left the window idle with no Add New
                clearBox(box);
                if (pasted)
                    pasteInto(box, input.text);
                else
                    typeInto(box, input.text);
                const QString shown = boxText(box);

                // What the box took: its own characters only, within its length.
                if (const KeyFilter *f = box->findChild<KeyFilter *>())
                    for (QChar c : shown)
                        QVERIFY2(f->takes(box, c), qPrintable(what + ": " + shown));
                if (auto *e = qobject_cast<QLineEdit *>(box))
                    QVERIFY2(shown.size() <= e->maxLength(), qPrintable(what));
                for (QChar c : shown)
                    QVERIFY2(c.unicode() >= 0x20 ||
                                 (qobject_cast<QPlainTextEdit *>(box) && c == u'\n'),
                             qPrintable(what + ": a control character reached the box"));
                if (auto *d = qobject_cast<QDateTimeEdit *>(box))
                    QVERIFY2(d->date() >= d->minimumDate() && d->date() <= d->maximumDate(),
                             qPrintable(what));

                // A figure box holds no blank, typed or pasted, as it holds no letter.
                const QString bound = form ? form->columnOf(box) : QString();
                const bool figureBox =
                    table && !bound.isEmpty() &&
                    table->columns[table->columnIndex(bound)].kind == ColumnKind::Number &&
                    box->findChild<KeyFilter *>() &&
                    (box->findChild<KeyFilter *>()->kind() == KeyFilter::Digits ||
                     box->findChild<KeyFilter *>()->kind() == KeyFilter::Decimal);
                if (figureBox)
                    QVERIFY2(!shown.contains(u' '), qPrintable(what + ": " + shown));

                // Saved: refused naming the box, or stored as the box shows it.
                QPushButton *save = enabledButton(w, "cmdSave");
                if (!save || !table || bound.isEmpty())
                    continue;
                fillBaseline(w, box);
                // Blanks alone fill no box the compulsory check demands.
                const bool blanksDemanded =
                    !shown.isEmpty() && shown.trimmed().isEmpty() && form->demanded(box);
                const auto before = snapshot(db);
                messages.clear();
                messages.answer(QMessageBox::Yes);
                save->click();
                const auto after = snapshot(db);
                for (const RecordedMessage &m : messages.messages())
                    QVERIFY2(!m.title.contains(QStringLiteral("Database")) &&
                                 !m.text.contains(QStringLiteral("Unexpected")),
                             qPrintable(what + ": " + m.title + " / " + m.text));
                const QString own = QLatin1String(table->name);
                QCOMPARE(before.size(), qsizetype(schemaTables().size()));
                QCOMPARE(after.size(), before.size());
                for (auto it = after.cbegin(); it != after.cend(); ++it)
                    if (it.key() != own && it.key() != QLatin1String("IdentifierNumbers"))
                        QVERIFY2(it.value() == before.value(it.key()),
                                 qPrintable(what + ": " + it.key() + " changed"));
                QVERIFY2(!blanksDemanded || after.value(own).rows == before.value(own).rows,
                         qPrintable(what + ": blanks were taken for a value"));
                if (after.value(own).rows == before.value(own).rows) {
                    QVERIFY2(after.value(own) == before.value(own),
                             qPrintable(what + ": a row changed"));
                    // Refused: a figure the box cannot store is named, unless a box left empty
                    // stopped the Save first.
                    const int column = table->columnIndex(form->columnOf(box));
                    const bool compulsory =
                        messages.texts().contains(compulsoryMessage) || messages.texts().isEmpty();
                    const bool figure = table->columns[column].kind == ColumnKind::Number;
                    if (figure && !compulsory && figureFit(shown) != FigureFit::Fits)
                        QVERIFY2(messages.last().text.contains(label.trimmed()),
                                 qPrintable(what + ": " + messages.last().text));
                    // A box left empty is another one: a figure given is never taken for none.
                    if (figure && compulsory && isFigure(shown))
                        QVERIFY2(baseColour(box) != BoxForm::missingColour(),
                                 qPrintable(what + ": a figure given is marked as missing"));
                    continue;
                }
                QCOMPARE(after.value(own).rows, before.value(own).rows + 1);
                const int column = table->columnIndex(form->columnOf(box));
                // What the box showed when Save was pressed (a saved window may empty it).
                const QString written = boxText(box).isEmpty() ? shown : boxText(box);
                const QVariant expected = toStorage(
                    table->columns[column].kind,
                    qobject_cast<QDateTimeEdit *>(box) ? boxValue(box) : QVariant(written));
                const QVariant stored =
                    db.rows(QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid DESC LIMIT 1")
                                .arg(own))
                        .constFirst()
                        .at(column);
                QVERIFY2(stored.toString() == expected.toString(),
                         qPrintable(what + ": stored " + stored.toString().left(40) + ", shown " +
                                    written.left(40)));
            }
        }
    }
}

QTEST_MAIN(tst_badInput)
#include "tst_badInput.moc"
