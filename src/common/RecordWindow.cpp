#include "RecordWindow.h"

#include "CloseInterface.h"
#include "WindowBehaviour.h"

#include "BoxText.h"
#include "ConfirmedWrite.h"
#include "KeyFilter.h"
#include "Messages.h"
#include "NextIdWrite.h"
#include "PictureIcon.h"
#include "Texts.h"
#include "WriteRefused.h"
#include "data/Connection.h"
#include "data/Variables.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>
#include <QTimer>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace {
constexpr int BoxWidth = 280;
} // namespace

RecordWindow::RecordWindow(QWidget *parent, Setup setup)
    : QWidget(parent), m_setup(std::move(setup))
{
    m_table = &tableDef(QLatin1StringView(m_setup.table));
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);

    m_form = new BoxForm(this, m_setup.table, m_setup.boxAreaTitle);
    m_form->declareUnbound(m_setup.unbound);
    m_form->checks().setDatabase([this] { return m_rs ? m_rs->database() : currentConnection(); });
    connect(m_form, &BoxForm::ruleFollowed, this, &RecordWindow::applyStates);
    tmrErrMsg = m_form->timer();

    cmdAddNew = pictureButton(this, "cmdAddNew", tr("Add New"), addNewIcon());
    cmdSave = pictureButton(this, "cmdSave", tr("Save"), QStyle::SP_DialogSaveButton);
    cmdUpdate = pictureButton(this, "cmdUpdate", tr("Update"), QStyle::SP_BrowserReload);
    cmdDelete = pictureButton(this, "cmdDelete", tr("Delete"), QStyle::SP_TrashIcon);
    cmdClose = pictureButton(this, "cmdClose", tr("Close"), QStyle::SP_DialogCloseButton);
    cmdFirst = pictureButton(this, "cmdFirst", tr("First"), QStyle::SP_MediaSkipBackward);
    cmdPrevious = pictureButton(this, "cmdPrevious", tr("Previous"), QStyle::SP_MediaSeekBackward);
    cmdNext = pictureButton(this, "cmdNext", tr("Next"), QStyle::SP_MediaSeekForward);
    cmdLast = pictureButton(this, "cmdLast", tr("Last"), QStyle::SP_MediaSkipForward);
    connect(cmdAddNew, &QPushButton::clicked, this, &RecordWindow::addNew);
    connect(cmdSave, &QPushButton::clicked, this, &RecordWindow::save);
    connect(cmdUpdate, &QPushButton::clicked, this, &RecordWindow::update);
    connect(cmdDelete, &QPushButton::clicked, this, &RecordWindow::deleteRecord);
    connect(cmdClose, &QPushButton::clicked, this, &RecordWindow::closeInterface);
    connect(cmdFirst, &QPushButton::clicked, this, &RecordWindow::moveFirst);
    connect(cmdPrevious, &QPushButton::clicked, this, &RecordWindow::movePrevious);
    connect(cmdNext, &QPushButton::clicked, this, &RecordWindow::moveNext);
    connect(cmdLast, &QPushButton::clicked, this, &RecordWindow::moveLast);
    if (!m_setup.addsRows)
        cmdSave->hide(); // never shown, so never enabled for the user
    if (!m_setup.addsRows || m_setup.startsByHandOverOnly)
        for (QPushButton *b : {cmdAddNew, cmdDelete})
            b->hide();

    if (m_setup.asteriskNote) {
        lblMessage = new QLabel(
            QStringLiteral(
                "***Please Note That All Non-Compulsory Fields Have Been Marked With An Asterisk"),
            this);
        lblMessage->setObjectName(QStringLiteral("lblMessage"));
    }

    if (!m_setup.gridName.isEmpty()) {
        lblCriteria = new QLabel(m_setup.criteriaLabel, this);
        lblCriteria->setObjectName(QStringLiteral("lblCriteria"));
        cboSearchType = new QComboBox(this);
        cboSearchType->setObjectName(QStringLiteral("cboSearchType"));
        for (const Criterion &c : std::as_const(m_setup.criteria))
            cboSearchType->addItem(c.item, c.column);
        cboSearchType->setCurrentIndex(-1);
        cboSearchType->setMinimumWidth(200);
        lblSearchFor = new QLabel(m_setup.searchLabel, this);
        lblSearchFor->setObjectName(QStringLiteral("lblSearchFor"));
        txtSearch = new QLineEdit(this);
        txtSearch->setObjectName(QStringLiteral("txtSearch"));
        txtSearch->setMinimumWidth(BoxWidth);
        KeyFilter::install(txtSearch, KeyFilter::None, {});
        lblCriteria->setBuddy(cboSearchType);
        lblSearchFor->setBuddy(txtSearch);
        connect(txtSearch, &QLineEdit::textChanged, this, &RecordWindow::search);

        m_gridCaption = new QLabel(m_setup.gridCaption, this);
        m_gridCaption->setObjectName(QStringLiteral("lblGridCaption"));
        QFont f = m_gridCaption->font();
        f.setBold(true);
        m_gridCaption->setFont(f);
        m_model = new RecordsetModel(this);
        grid = makeRecordGrid(this, m_setup.gridName, m_model, [this](int row) { pickRow(row); });
    }
}

RecordWindow::~RecordWindow()
{
    if (m_rs && m_rs->isAdding())
        m_rs->cancelUpdate();
}

void RecordWindow::finishSetup()
{
    // A window is named as its class unless it declares otherwise.
    if (m_setup.name.isEmpty()) {
        m_setup.name = QString::fromLatin1(metaObject()->className());
        setObjectName(m_setup.name);
    }
    // A criterion naming a column the table lacks would search nothing, or worse.
    for (const Criterion &c : std::as_const(m_setup.criteria))
        if (m_table->columnIndex(c.column) < 0)
            throw std::logic_error(QStringLiteral("%1: the criterion %2 names the column %3, "
                                                  "which the table lacks")
                                       .arg(m_setup.name, c.item, c.column)
                                       .toStdString());
    // Whatever else refuses a Delete is told first; the references the base checks come last,
    // asked once, inside the Delete's transaction.
    if (!m_references.isEmpty()) {
        QList<ReferringColumn> columns;
        for (const RecordReference &r : std::as_const(m_references))
            columns << ReferringColumn{r.table, r.column};
        m_referencesQuery.emplace(columns);
        m_form->checks().addCheck(
            {.decides = [this](const Database &db) { return referenceRefusal(db); },
             .onSave = false,
             .onUpdate = false,
             .onDelete = true,
             .insideWriteOnly = true});
    }
    m_form->finish();
    buildLayout();
    opening();
    // The boxes are disabled when the window opens: the focus starts on a button, else the main
    // window's frame would hand it back to the window behind this one.
    if (m_searchLauncher)
        m_searchLauncher->setFocus();
}

// ---- declaring --------------------------------------------------------------------------------

void RecordWindow::addButtonRow(const QList<QPushButton *> &buttons)
{
    m_ownButtons << buttons;
}

QPushButton *RecordWindow::addSearchLauncher(const QString &name, const QString &caption,
                                             std::function<void()> open)
{
    m_searchLauncher = new QPushButton(caption, this);
    m_searchLauncher->setObjectName(name);
    m_searchLauncher->setToolTip(launchSearchTip);
    declareStates(m_searchLauncher, {.idle = true, .showing = true});
    connect(m_searchLauncher, &QPushButton::clicked, this, [this, open = std::move(open)] {
        openForSearch();
        open();
    });
    return m_searchLauncher;
}

void RecordWindow::openForSearch()
{
    m_launched = true;
    m_boxesOpen = true;
    m_place = Place::Within;
    m_updateHeld = m_deleteHeld = false;
    applyStates();
}

void RecordWindow::declareStates(QWidget *control, ControlStates states)
{
    m_states.append({control, states});
}

void RecordWindow::addTopRow(const QList<QWidget *> &controls)
{
    m_topRow << controls;
}

bool RecordWindow::declaredOn(const ControlStates &states) const
{
    const bool launched = m_launched && states.withAllButtons;
    switch (m_mode) {
    case Mode::Adding:
        return states.adding.value_or(false);
    case Mode::Showing:
        return states.showing.value_or(launched);
    case Mode::Idle:
        break;
    }
    if (launched && m_boxesOpen)
        return true;
    if (states.idle)
        return *states.idle;
    // An emptied search leaves the controls as the record shown had them.
    return m_recordLeft ? states.showing.value_or(launched) : launched;
}

bool RecordWindow::fieldsOpen() const
{
    return m_mode != Mode::Idle || m_boxesOpen;
}

// The one place the enabled states are decided. Each follows from the state the operations
// leave, as the moves' buttons follow where the moves stand; a control decided twice takes the
// later word (a rule over the fields' state).
ActionStates RecordWindow::states() const
{
    ActionStates states;
    const auto put = [&states](QWidget *control, bool on) {
        if (!control)
            return;
        for (auto &[c, state] : states)
            if (c == control) {
                state = on;
                return;
            }
        states.append({control, on});
    };
    const bool adding = m_mode == Mode::Adding;
    const bool open = m_mode == Mode::Showing || (m_mode == Mode::Idle && m_boxesOpen);
    const bool back = m_place == Place::Last || m_place == Place::Within ||
                      m_place == Place::Stepped; // a record before the one shown
    const bool onward =
        m_place == Place::First || m_place == Place::Within || m_place == Place::Stepped;
    put(cmdAddNew, !adding && addsAndDeletes());
    put(cmdSave, adding);
    put(cmdUpdate, open && !m_updateHeld);
    put(cmdDelete, open && addsAndDeletes() && !m_deleteHeld);
    put(cmdClose, !adding || !m_closeHeld);
    put(cmdFirst, !adding && m_place != Place::First);
    put(cmdPrevious, !adding && back);
    put(cmdNext, !adding && onward);
    put(cmdLast, !adding && m_place != Place::Last);
    // The search and the grid wait while a new record is pending.
    for (QWidget *w : std::initializer_list<QWidget *>{lblCriteria, cboSearchType, lblSearchFor,
                                                       txtSearch, grid})
        put(w, !adding);
    for (QPushButton *b : std::as_const(m_ownButtons))
        put(b, m_launched && !adding);
    for (const auto &[control, declared] : std::as_const(m_states))
        put(control, declaredOn(declared));
    const bool fields = fieldsOpen();
    for (QWidget *box : m_form->boxes())
        put(box, fields);
    for (QWidget *extra : m_form->extras())
        put(extra, fields || m_extrasKept);
    // The record's own rules (BoxForm::addRule), derived by the form as for every window.
    for (const auto &[control, on] : m_form->ruleStates({.holdsRecord = m_mode != Mode::Idle,
                                     .fieldsOpen = fields,
                                     .showing = m_mode == Mode::Showing,
                                     .shownByStep = shownByStep()}))
        put(control, on);
    return states;
}

void RecordWindow::applyStates()
{
    applyEnabledStates(states());
}

void RecordWindow::setDeleteQuestion(std::function<QString()> question)
{
    m_deleteQuestion = std::move(question);
}

void RecordWindow::setDeleteQuestion(const QString &what)
{
    setDeleteQuestion([this, what] {
        return QStringLiteral("Are You Sure You Wish To Delete ") + what + QLatin1Char(' ') +
               boxText(m_form->identifierBox()) + QStringLiteral("'s Record?");
    });
}

void RecordWindow::refuseDeleteWhileReferred(RecordReference reference)
{
    // A reference naming a column its table lacks would never refuse anything.
    if (tableDef(QLatin1StringView(reference.table))
            .columnIndex(QLatin1StringView(reference.column)) < 0)
        throw std::logic_error(QStringLiteral("%1: the reference %2.%3 names no column")
                                   .arg(QString::fromLatin1(metaObject()->className()),
                                        QLatin1StringView(reference.table),
                                        QLatin1StringView(reference.column))
                                   .toStdString());
    m_references << std::move(reference);
}

// One layout for every record window: the record buttons in a row at the top, the moves beside
// them, the boxes under them, then the search, and the grid taking all the space that is left.
// Nothing in it depends on the rows, so nothing moves while the window is in use.
void RecordWindow::buildLayout()
{
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {cmdAddNew, cmdSave, cmdUpdate, cmdDelete, cmdClose})
        if (!b->isHidden())
            buttons->addWidget(b);
    buttons->addSpacing(24);
    for (QPushButton *b : {cmdFirst, cmdPrevious, cmdNext, cmdLast})
        buttons->addWidget(b);
    buttons->addStretch();

    auto *main = new QVBoxLayout(this);
    if (!m_topRow.isEmpty()) {
        auto *top = new QHBoxLayout;
        for (QWidget *w : std::as_const(m_topRow))
            top->addWidget(w);
        top->addStretch();
        main->addLayout(top);
    }
    main->addLayout(buttons);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(m_form->area(), 0, Qt::AlignTop);
    boxes->addStretch(1);
    main->addLayout(boxes);
    if (!m_ownButtons.isEmpty()) {
        auto *own = new QHBoxLayout;
        for (QPushButton *b : std::as_const(m_ownButtons))
            own->addWidget(b);
        own->addStretch();
        main->addLayout(own);
    }
    if (lblMessage)
        main->addWidget(lblMessage);
    if (grid) {
        auto *searchRow = new QHBoxLayout;
        searchRow->addWidget(lblCriteria);
        searchRow->addWidget(cboSearchType);
        searchRow->addSpacing(16);
        searchRow->addWidget(lblSearchFor);
        searchRow->addWidget(txtSearch);
        searchRow->addStretch();
        main->addLayout(searchRow);
        main->addWidget(m_gridCaption);
        grid->setMinimumHeight(grid->verticalHeader()->defaultSectionSize() * 5 +
                               grid->horizontalHeader()->sizeHint().height());
        main->addWidget(grid, 1);
    } else {
        main->addStretch();
    }

    // Keyboard order, as declared (KeyOrder).
    const QList<QWidget *> moveKeys{cmdFirst, cmdPrevious, cmdNext, cmdLast};
    const QList<QWidget *> recordKeys{cmdAddNew, cmdSave, cmdUpdate, cmdDelete, cmdClose};
    QList<QWidget *> order = m_topRow;
    const bool searchFirst = grid && m_setup.keyOrder != KeyOrder::BoxesFirst;
    if (searchFirst)
        order = QList<QWidget *>{cboSearchType, txtSearch} + order;
    order << m_form->focusOrder();
    for (QPushButton *b : std::as_const(m_ownButtons))
        order << b;
    if (!searchFirst && !m_setup.buttonKeys.isEmpty()) {
        for (const QString &name : std::as_const(m_setup.buttonKeys)) {
            const auto named = [&name](const QWidget *b) { return b->objectName() == name; };
            const auto b = std::find_if(recordKeys.cbegin(), recordKeys.cend(), named);
            const auto m = std::find_if(moveKeys.cbegin(), moveKeys.cend(), named);
            if (b == recordKeys.cend() && m == moveKeys.cend())
                throw std::logic_error(
                    QStringLiteral("%1: the key order names %2, no button of the window")
                        .arg(m_setup.name, name)
                        .toStdString());
            order << (b != recordKeys.cend() ? *b : *m);
        }
        if (grid)
            order << cboSearchType << txtSearch << grid;
    } else if (!searchFirst) {
        order << recordKeys << moveKeys;
        if (grid)
            order << cboSearchType << txtSearch << grid;
    } else if (m_setup.keyOrder == KeyOrder::SearchFirst) {
        order << grid << moveKeys << recordKeys;
    } else {
        order << moveKeys << recordKeys << grid;
    }
    setKeyOrder(order);
    passOverAtOpening(recordKeys + moveKeys);
}

// ---- routine family ---------------------------------------------------------------------------

void RecordWindow::clearAllFields()
{
    m_form->clear();
    if (txtSearch && !txtSearch->text().isEmpty())
        txtSearch->clear(); // runs the search
}

// ---- hooks ------------------------------------------------------------------------------------

void RecordWindow::newRecordStarted(const NextId &) {}

void RecordWindow::prepareRecord(Operation) {}

void RecordWindow::writeRecord(Recordset &rs, Operation)
{
    m_form->write(rs);
}

void RecordWindow::storeRecord(Recordset &rs, Operation, const StageReads &)
{
    rs.update();
}

void RecordWindow::removeRecord(Recordset &rs)
{
    rs.deleteCurrent();
}

void RecordWindow::recordShown() {}

void RecordWindow::recordStored(Operation) {}

void RecordWindow::modeChanged(Mode) {}

int RecordWindow::columnOf(const QWidget *box) const
{
    const QString column = m_form->columnOf(box);
    return column.isEmpty() ? -1 : m_table->columnIndex(column);
}

void RecordWindow::setMode(Mode mode)
{
    m_mode = mode;
    if (mode != Mode::Adding)
        m_closeHeld = false;
    modeChanged(mode);
}

// ---- operations -------------------------------------------------------------------------------

void RecordWindow::reopenRows()
{
    if (!m_setup.open)
        return;
    RecordsetPtr rows;
    runGuarded([this, &rows] { rows = m_setup.open(); });
    bindRows(rows ? std::move(rows) : m_rs);
}

void RecordWindow::bindRows(RecordsetPtr rows)
{
    if (m_rs && m_rs != rows && m_rs->isAdding())
        m_rs->cancelUpdate();
    m_rs = std::move(rows);
    if (m_model && m_model->recordset() != m_rs)
        showRowsFitted(grid, m_model, m_rs);
}

void RecordWindow::idleState()
{
    m_place = Place::None;
    m_launched = m_boxesOpen = m_recordLeft = m_extrasKept = false;
    m_updateHeld = m_deleteHeld = false;
    m_shownRowId = -1;
    // No record is shown, so no row is highlighted.
    if (grid) {
        setGridRow(grid, -1);
        grid->clearSelection();
    }
    setMode(Mode::Idle);
    applyStates();
}

void RecordWindow::opening()
{
    reopenRows();
    idleState();
}

// The rows already hold the change (only the touched row was read again), so the return to idle
// does not read the table afresh: a write costs the same whatever the table's size.
void RecordWindow::afterChange()
{
    idleState();
    clearAllFields();
}

void RecordWindow::selectGridRow()
{
    if (!grid || !m_rs || m_rs->bof() || m_rs->eof())
        return;
    setGridRow(grid, m_rs->absolutePosition());
}

void RecordWindow::showCurrentRow()
{
    if (!m_rs || m_rs->bof() || m_rs->eof())
        return;
    m_form->fill(*m_rs);
    m_shownRowId = m_rs->rowId();
    m_updateHeld = m_deleteHeld = false;
    selectGridRow();
    setMode(Mode::Showing);
    recordShown();
}

bool RecordWindow::showRecord(qint64 rowId)
{
    if (!m_rs)
        return false;
    bool found = false;
    if (!runGuarded([&] { found = m_rs->adoptRow(rowId); }))
        return false;
    if (!found)
        return false;
    m_newId.reset();
    showCurrentRow();
    applyStates();
    return true;
}

bool RecordWindow::showStoredRecord(qint64 rowId)
{
    if (m_mode == Mode::Adding)
        opening(); // the new record was let go
    if (!showRecord(rowId))
        return false;
    m_place = Place::First;
    applyStates();
    return true;
}

bool RecordWindow::showWithin(RecordsetPtr rows)
{
    if (!rows || rows->bof() || rows->eof())
        return false;
    const qint64 rowId = rows->rowId();
    bindRows(std::move(rows));
    return showRecord(rowId);
}

PickList::Chosen RecordWindow::loadsChosenRow()
{
    return {.take = [this](const RecordsetPtr &rows) { showWithin(rows); },
            .closed =
                [this] {
                    clearAllFields();
                    opening();
                }};
}

void RecordWindow::pickRow(int)
{
    if (!m_rs || m_rs->bof() || m_rs->eof())
        return;
    m_place = Place::Within;
    showCurrentRow();
    applyStates();
    rowPicked();
}

// Every move steps among the rows the search left (the search box keeps its text) and shows the
// row it reaches. With no row to reach nothing changes.
void RecordWindow::move(const std::function<void()> &step)
{
    // Rows read again since the search was typed keep to it from the first move on.
    if (txtSearch && !txtSearch->text().isEmpty() && m_rs && !m_rs->isFiltered())
        search(txtSearch->text());
    if (!m_rs || m_rs->recordCount() == 0)
        return;
    step();
    showCurrentRow();
    applyStates();
}

void RecordWindow::moveFirst()
{
    if (m_setup.firstLastReadAfresh)
        opening();
    move([this] {
        m_place = Place::First;
        m_rs->moveFirst();
    });
}

void RecordWindow::movePrevious()
{
    move([this] {
        m_place = Place::Stepped;
        m_rs->movePrevious();
        if (m_rs->bof()) {
            showMessage(QStringLiteral("This is the first record!"), QStringLiteral("First Record"),
                        QMessageBox::Information);
            m_rs->moveFirst();
        }
    });
}

void RecordWindow::moveNext()
{
    move([this] {
        m_place = Place::Stepped;
        m_rs->moveNext();
        if (m_rs->eof()) {
            showMessage(QStringLiteral("This is the last record!"), QStringLiteral("Last Record"),
                        QMessageBox::Information);
            m_rs->moveLast();
        }
    });
}

void RecordWindow::moveLast()
{
    // Reading the rows again brings in rows added elsewhere since the window opened.
    if (m_setup.movesWithinSearch && m_rs && !runGuarded([this] { m_rs->requery(); }))
        return;
    if (m_setup.firstLastReadAfresh)
        opening();
    move([this] {
        m_place = Place::Last;
        m_rs->moveLast();
    });
}

void RecordWindow::addNew()
{
    if (addsAndDeletes())
        beginNewRecord({});
}

bool RecordWindow::startNewRecord(const QHash<QString, QVariant> &presets)
{
    if (!m_setup.addsRows)
        return false;
    // A pending new record is never overwritten without the user's word.
    if (!mayLetPendingGo())
        return false;
    if (!beginNewRecord(presets))
        return false;
    // A record only a hand-over starts is the window's only way on until Save is answered.
    m_closeHeld = m_setup.startsByHandOverOnly;
    applyStates();
    return true;
}

bool RecordWindow::mayLetPendingGo() const
{
    return m_mode != Mode::Adding || askYesNo(dropUnsavedQuestion, dropUnsavedTitle);
}

bool RecordWindow::beginNewRecord(const QHash<QString, QVariant> &presets)
{
    // The identifier comes first: at the limit nothing changes and no row is started.
    std::optional<NextId> id;
    if (!runGuarded([&] { id = nextIdentifier(*currentConnection(), *m_table); }))
        return false;
    if (!id) {
        showNoMoreRecordNumbers();
        return false;
    }
    if (m_rs && m_rs->isAdding())
        m_rs->cancelUpdate();
    clearAllFields();
    // The identifier comes from the database, not the row count: the rows the window holds take
    // the new row as they are, and a large table is not read again for it.
    if (!m_rs)
        reopenRows();
    if (!m_rs || !runGuarded([this] { m_rs->addNew(); })) {
        opening();
        return false;
    }
    m_newId = id;
    m_form->startNew(id->id);
    m_shownRowId = -1;
    m_place = Place::None;
    m_launched = m_boxesOpen = m_recordLeft = m_extrasKept = false;
    setMode(Mode::Adding);
    applyStates();
    if (m_numberBox)
        setBoxText(m_numberBox, QString::number(id->number));
    newRecordStarted(*id);
    m_form->preset(presets);
    // The first keys go into the record, not the read-only identifier.
    if (QWidget *entry = m_form->firstEntry())
        entry->setFocus(Qt::OtherFocusReason);
    return true;
}

bool RecordWindow::seekShown()
{
    if (!m_rs || m_shownRowId < 0)
        return false;
    if (m_rs->seekRowId(m_shownRowId))
        return true;
    m_rs->clearFilter(); // the record shown may lie outside the search's rows
    return m_rs->seekRowId(m_shownRowId);
}

void RecordWindow::save()
{
    if (m_mode != Mode::Adding || !m_rs || !m_rs->isAdding())
        return;
    ConfirmedWrite w{.question = m_setup.texts.saveQuestion,
                     .questionTitle = m_setup.texts.saveQuestionTitle,
                     .prepare = [this] { prepareRecord(Operation::Save); },
                     .done = m_setup.texts.saveDone,
                     .doneTitle = m_setup.texts.saveDoneTitle};
    QWidget *idBox = m_form->identifierBox();
    bool replaced = false;
    const QString number = m_numberBox ? boxText(m_numberBox) : QString();
    w.write = [&](Database &db, const StageReads &reads) {
        const auto store = [this, idBox, &reads] {
            if (m_numberBox && idBox)
                setBoxText(m_numberBox, QString::number(boxText(idBox).right(4).toInt()));
            writeRecord(*m_rs, Operation::Save);
            storeRecord(*m_rs, Operation::Save, reads);
        };
        if (!m_newId || !idBox || boxText(idBox) != m_newId->id) {
            store();
            return;
        }
        // Another writer may have saved under the identifier Add New gave, or past it: the
        // record then takes the next free one, so identifiers still never repeat.
        writeUnderNextId(db, *m_table, [&](const QString &id) {
            if (id != m_newId->id) {
                w.done += QStringLiteral(" Identifier %1 Was No Longer Free, So It Was Saved "
                                         "As %2!")
                              .arg(m_newId->id, id);
                setBoxText(idBox, id);
                replaced = true;
            }
            store();
        });
    };
    switch (confirmAndWrite(m_form->checks(), Operation::Save, w)) {
    case WriteOutcome::Refused:
        return;
    case WriteOutcome::Failed:
        // Nothing was saved: the box shows Add New's identifier again, for the next Save to
        // check. Whatever refused the write, the window can still be left by its own button.
        if (replaced)
            setBoxText(idBox, m_newId->id);
        if (m_numberBox)
            setBoxText(m_numberBox, number);
        m_closeHeld = false;
        applyStates();
        return;
    case WriteOutcome::Declined:
        m_rs->cancelUpdate();
        break;
    case WriteOutcome::Written:
        m_newId.reset();
        recordStored(Operation::Save);
        if (m_closed)
            return; // handed on and closed: nothing left to reset
        break;
    }
    m_newId.reset();
    afterChange();
}

void RecordWindow::update()
{
    if (m_mode != Mode::Showing || m_shownRowId < 0 || !m_rs)
        return;
    bool changed = false;
    const ConfirmedWrite w{
        .question = m_setup.texts.updateQuestion,
        .questionTitle = m_setup.texts.updateQuestionTitle,
        .prepare = [this] { prepareRecord(Operation::Update); },
        .first =
            [&](Database &) {
                // The grid takes in the rows other windows stored meanwhile and lets go of those
                // they deleted: reading only the new ones keeps an Update's cost apart from the
                // table's size, and reading them under the write's own lock costs no read of its
                // own. None can come after it.
                m_rs->readAdded();
                m_rs->dropDeleted();
                if (!seekShown() || !m_rs->currentRowAsStored()) {
                    changed = true;
                    throw WriteRefused(
                        QStringLiteral("Error! This Record Has Been Changed Since It Was Shown! "
                                       "Please Show It Again Before Updating It!"),
                        QStringLiteral("Record Changed!"));
                }
            },
        .write =
            [&](Database &, const StageReads &reads) {
                writeRecord(*m_rs, Operation::Update);
                storeRecord(*m_rs, Operation::Update, reads);
            },
        .done = m_setup.texts.updateDone,
        .doneTitle = m_setup.texts.updateDoneTitle};
    switch (confirmAndWrite(m_form->checks(), Operation::Update, w)) {
    case WriteOutcome::Refused:
        return;
    case WriteOutcome::Failed:
        if (changed) {
            // The rows take the stored row as it now stands, for the grid and the next showing;
            // the boxes keep what was typed, and Update waits until the record is shown again.
            bool stored = false;
            runGuarded([&] { stored = m_rs->adoptRow(m_shownRowId); });
            m_updateHeld = true;
            m_deleteHeld = !stored;
            applyStates();
        }
        return;
    case WriteOutcome::Declined:
        if (m_setup.onUpdateDeclined == UpdateDeclined::KeepsRecord)
            return;
        if (m_setup.onUpdateDeclined == UpdateDeclined::KeepsTexts) {
            opening();
            return;
        }
        break;
    case WriteOutcome::Written:
        recordStored(Operation::Update);
        break;
    }
    afterChange();
}

std::optional<WriteRefused> RecordWindow::referenceRefusal(const Database &db) const
{
    const QString id = boxText(m_form->identifierBox());
    const QList<bool> held = m_referencesQuery->held(db, id);
    QStringList referring;
    for (qsizetype i = 0; i < m_references.size(); ++i)
        if (held[i] && !referring.contains(m_references[i].what))
            referring << m_references[i].what;
    if (referring.isEmpty())
        return std::nullopt;
    QString names = referring.takeLast();
    if (!referring.isEmpty())
        names = referring.join(QStringLiteral(", ")) + QStringLiteral(" And ") + names;
    // "DepartmentID" names the record "Department ID" and its kind "Department".
    const QString kind = m_table->identifierColumn().chopped(2);
    return WriteRefused(QStringLiteral("Sorry! %1 ID %2 Is Still Referred To By %3 Records! "
                                       "This %1 Cannot Be Deleted!")
                            .arg(kind, id, names),
                        QStringLiteral("%1 Is In Use!").arg(kind), QMessageBox::Warning);
}

void RecordWindow::deleteRecord()
{
    if (!addsAndDeletes())
        return;
    QWidget *idBox = m_form->identifierBox();
    if (!idBox || boxText(idBox).isEmpty() || m_shownRowId < 0 || !m_rs) {
        showMessage(QStringLiteral("Error! No Record Has Been Selected"),
                    QStringLiteral("No Record Selected!"), QMessageBox::Critical);
        return;
    }
    const ConfirmedWrite w{.question = m_deleteQuestion ? m_deleteQuestion() : QString(),
                           .questionTitle = QStringLiteral("Delete Record?"),
                           .defaultNo = true,
                           .first =
                               [this](Database &) {
                                   if (!seekShown())
                                       throw DbError(QStringLiteral(
                                           "The record shown no longer exists in the database."));
                               },
                           .write = [this](Database &, const StageReads &) { removeRecord(*m_rs); },
                           .done = QStringLiteral("The Record Has Been Deleted Successfully!"),
                           .doneTitle = QStringLiteral("Successful Delete Procedure!"),
                           .declined = QStringLiteral("The Delete Procedure Was Cancelled!"),
                           .declinedTitle = QStringLiteral("Delete Procedure Cancelled!")};
    if (const WriteOutcome outcome = confirmAndWrite(m_form->checks(), Operation::Delete, w);
        outcome == WriteOutcome::Refused || outcome == WriteOutcome::Failed)
        return;
    afterChange();
}

void RecordWindow::closeInterface()
{
    askToCloseInterface(this);
}

void RecordWindow::closeByOwnButton()
{
    // While the window may not be closed its button is off, and so is this way.
    cmdClose->click();
}

void RecordWindow::closeEvent(QCloseEvent *event)
{
    if (!frameCloseAccepted(holdsUnsavedWork(), cmdClose->isEnabled())) {
        event->ignore();
        return;
    }
    // Closing drops an unsaved new record, whichever way the window closes.
    if (m_rs && m_rs->isAdding())
        m_rs->cancelUpdate();
    tmrErrMsg->stop();
    m_closed = true;
    event->accept();
}

void RecordWindow::search(const QString &text)
{
    if (text.isEmpty()) {
        // The boxes close and Update and Delete with them; the moves and the rest stay as they
        // were.
        m_extrasKept = m_setup.emptySearchKeepsExtras && (m_extrasKept || fieldsOpen());
        m_recordLeft = m_recordLeft || m_mode == Mode::Showing;
        m_boxesOpen = false;
        clearAllFields();
        reopenRows();
        m_shownRowId = -1;
        setMode(Mode::Idle);
        applyStates();
        return;
    }
    if (!cboSearchType || cboSearchType->currentIndex() < 0 || !m_rs)
        return;
    const int column = m_rs->columnIndex(cboSearchType->currentData().toString());
    if (column >= 0)
        m_rs->setFilter(column, text);
}

void RecordWindow::tmrErrMsgTimer()
{
    m_form->tick();
}
