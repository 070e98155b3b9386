#include "AddTreatmentWindow.h"

#include "TreatmentAdmission.h"
#include "common/ActionBar.h"
#include "common/BoxText.h"
#include "common/CloseInterface.h"
#include "common/ConfirmedWrite.h"
#include "common/Messages.h"
#include "common/NextIdWrite.h"
#include "common/PictureIcon.h"
#include "common/RecordGrid.h"
#include "common/RecordsetModel.h"
#include "common/Texts.h"
#include "common/WindowBehaviour.h"
#include "common/WriteRefused.h"
#include "data/Clock.h"
#include "data/Connection.h"
#include "data/Values.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

AddTreatmentWindow::AddTreatmentWindow(QWidget *parent, AddTreatmentSetup setup)
    : QWidget(parent), m_setup(std::move(setup)),
      m_table(&tableDef(QLatin1StringView(m_setup.table)))
{
    setObjectName(m_setup.name);
    setWindowTitle(m_setup.caption);
    m_form = new BoxForm(this, m_setup.table, QStringLiteral("Patient Details"));
    // The grid's rows are where a Delete removes a row: their connection, else the program's.
    m_form->checks().setDatabase([this] {
        const RecordsetPtr rows = m_model->recordset();
        return rows ? rows->database() : currentConnection();
    });
    m_form->panelsOverWindow(); // the grid stands right of the boxes
    m_form->setBoxWidth(200);   // so its ten captions show whole at 1366x768
    // The identifier is the window's own; the patient's rows are listed, never shown in boxes.
    m_form->declareUnbound({m_table->identifierColumn()});

    cmdPatientSearchWizard = m_form->addWizardButton(
        QStringLiteral("cmdPatientSearchWizard"), QStringLiteral("Click Here to select a Patient"));
    // The three patient boxes are filled together by the pick-list, so they are missing together.
    const auto noPatient = [this](const QString &) { return txtPatientID->text().isEmpty(); };
    const BoxOptions patient{.flags = Box::Locked | Box::Compulsory, .isEmpty = noPatient};
    txtPatientID = m_form->addLineBox(
        QStringLiteral("txtPatientID"), QStringLiteral("Patient ID"),
        {.flags = patient.flags, .extra = cmdPatientSearchWizard, .isEmpty = noPatient});
    m_form->addPick(txtPatientID, m_setup.inpatient ? PickKind::Inpatient : PickKind::Outpatient);
    txtFirstName =
        m_form->addLineBox(QStringLiteral("txtFirstName"), QStringLiteral("First Name"), patient);
    txtSurname =
        m_form->addLineBox(QStringLiteral("txtSurname"), QStringLiteral("Surname"), patient);

    txtNettTotal = new QLineEdit(QStringLiteral("0"), this);
    txtNettTotal->setObjectName(QStringLiteral("txtNettTotal"));
    lockBox(txtNettTotal);
    keepClearOfMessages(txtNettTotal);
    txtNettTotal->setAlignment(Qt::AlignRight);
    txtNettTotal->setFixedWidth(160);

    m_model = new RecordsetModel(this);
    grid = makeRecordGrid(this, m_setup.gridName, m_model, [this](int row) { pickRow(row); });

    cmdAdd = pictureButton(this, "cmdAdd", tr("Add New"), QStyle::SP_FileDialogNewFolder);
    cmdDelete = pictureButton(this, "cmdDelete", tr("Delete"), QStyle::SP_DialogDiscardButton);
    cmdClose = pictureButton(this, "cmdClose", tr("Close"), QStyle::SP_DialogCloseButton);
    // Add stays on for the next treatment; a patient or an item chosen and not added is work a
    // close would drop. Delete takes a row picked while this opening has added to the total.
    m_bar = new ActionBar(
        this, {.buttons = {cmdAdd, cmdDelete, cmdClose},
               .close = cmdClose,
               .unsavedWork =
                   [this] {
                       QList<QWidget *> chosen = m_emptied;
                       chosen << txtPatientID;
                       return std::any_of(chosen.cbegin(), chosen.cend(),
                                          [](QWidget *box) { return !boxText(box).isEmpty(); });
                   },
               .states =
                   [this] {
                       // The grid lists the patient's rows from the first confirmed add.
                       return ActionStates{
                           {cmdDelete, m_pickedRowId >= 0 && !m_nettTotal.value().isZero()},
                           {cmdClose, !m_closeHeld},
                           {grid, !m_gridPatient.value().isEmpty()}};
                   },
               .form = *m_form});
    connect(cmdAdd, &QPushButton::clicked, this, &AddTreatmentWindow::add);
    connect(cmdDelete, &QPushButton::clicked, this, &AddTreatmentWindow::deleteTreatment);
}

QGroupBox *AddTreatmentWindow::beginItemGroup()
{
    QGroupBox *item = m_form->beginGroup(QStringLiteral("fraItem"), m_setup.itemGroupTitle);
    // The questions ask about the item and the total it makes: they stand clear of both.
    keepClearOfMessages(item);
    return item;
}

void AddTreatmentWindow::setItemBoxes(QLineEdit *dateBox, const QList<QWidget *> &emptied)
{
    m_dateBox = dateBox;
    m_emptied = emptied;
}

void AddTreatmentWindow::finishSetup()
{
    // After the window's own checks: an inpatient's admission must still take the treatment.
    if (m_setup.inpatient)
        m_form->checks().addCheck(inpatientTreatmentCheck(txtPatientID));
    m_form->finish();
    m_dateBox->setText(dateText(currentDate()));

    auto *gridCaption = new QLabel(m_setup.gridCaption, this);
    gridCaption->setObjectName(QStringLiteral("lblGridCaption"));
    QFont f = gridCaption->font();
    f.setBold(true);
    gridCaption->setFont(f);
    auto *lblNettTotal = new QLabel(QStringLiteral("NETT TOTAL"), this);
    lblNettTotal->setObjectName(QStringLiteral("lblNettTotal"));
    lblNettTotal->setFont(f);
    lblNettTotal->setBuddy(txtNettTotal);

    auto *nett = new QHBoxLayout;
    nett->addStretch();
    nett->addWidget(lblNettTotal);
    nett->addWidget(txtNettTotal);
    auto *right = new QVBoxLayout;
    right->addWidget(gridCaption);
    right->addWidget(grid, 1);
    right->addLayout(nett);
    auto *top = new QHBoxLayout;
    top->addWidget(m_form->area(), 0, Qt::AlignTop);
    top->addLayout(right, 1);
    auto *main = new QVBoxLayout(this);
    main->addLayout(top, 1);
    main->addLayout(m_bar->row());

    QList<QWidget *> order = m_form->focusOrder();
    order << grid << txtNettTotal << cmdAdd << cmdDelete << cmdClose;
    setKeyOrder(order);
}

void AddTreatmentWindow::showNettTotal()
{
    txtNettTotal->setText(m_nettTotal.value().toDisplay());
}

void AddTreatmentWindow::add()
{
    const QString patientID = txtPatientID->text();
    RecordsetPtr rows;
    Money added, nett;
    QString given; // the day the treatment is given, shown once it is stored
    const auto write = [&](Database &db, const StageReads &) {
        given = dateText(currentDate());
        added = amount();
        try {
            nett = m_nettTotal.value() + added;
        } catch (const std::overflow_error &) {
            throw FigureTooLarge(QStringLiteral("Nett Total"));
        }
        // The new row goes into the patient's rows, which the grid then lists.
        rows = m_setup.patientRows(patientID);
        writeUnderNextId(db, *m_table, [&](const QString &id) {
            rows->addNew();
            m_form->write(*rows);
            rows->setValue(m_form->columnOf(m_dateBox), given);
            rows->setValue(m_table->identifierColumn(), id);
            writeFigures(*rows);
            rows->update();
        });
    };
    const auto written = [&] {
        m_dateBox->setText(given);
        m_nettTotal = nett;
        // The snapshot shows the new row, current, once committed.
        m_addedHere.insert(rows->rowId(), added);
        showNettTotal();
    };
    const WriteOutcome outcome =
        m_bar->save({.question = QStringLiteral("Are You Sure You Wish To Add This Record?"),
                     .questionTitle = QStringLiteral("Add This Record?"),
                     .write = write,
                     .written = written,
                     .done = QStringLiteral("The Record Was Added Successfully!"),
                     .doneTitle = successfulSaveTitle});
    // A refused or failed write keeps every box for another try; nothing further is asked.
    if (outcome == WriteOutcome::Refused || outcome == WriteOutcome::Failed)
        return;
    if (outcome == WriteOutcome::Written) {
        m_gridPatient = patientID;
        refillGrid(rows);
    }
    askForAnother();
}

void AddTreatmentWindow::askForAnother()
{
    if (!askYesNo(
            QStringLiteral("Do You Wish To Add Another %1 For This Patient?").arg(m_setup.another),
            QStringLiteral("Add New %1?").arg(m_setup.another))) {
        ::closeInterface(this);
        return;
    }
    for (QWidget *box : std::as_const(m_emptied))
        setBoxText(box, QString());
    m_dateBox->setText(dateText(currentDate()));
    m_closeHeld = true;
}

void AddTreatmentWindow::refillGrid(const RecordsetPtr &rows)
{
    showRowsInRoom(grid, m_model, rows);
    // A refilled grid has no picked row: Delete waits for the next pick.
    m_pickedRowId = -1;
}

void AddTreatmentWindow::pickRow(int)
{
    const RecordsetPtr rows = m_model->recordset();
    if (!rows || rows->bof() || rows->eof())
        return;
    m_pickedRowId = rows->rowId();
}

void AddTreatmentWindow::deleteTreatment()
{
    const RecordsetPtr rows = m_model->recordset();
    if (!rows || m_pickedRowId < 0)
        return;
    const qint64 picked = m_pickedRowId;
    const QString item = m_setup.item;
    confirmAndWrite(
        m_form->checks(), BoxOperation::Delete,
        {.question = QStringLiteral("Are You Sure You Wish To Remove This %1?").arg(item),
         .questionTitle = QStringLiteral("Remove %1?").arg(item),
         .defaultNo = true,
         .write =
             [&](Database &, const StageReads &) {
                 // The row picked, by its key, as the database now holds it.
                 if (!rows->adoptRow(picked))
                     throw WriteRefused(QStringLiteral("The %1 Could Not Be Removed: It No Longer "
                                                       "Exists!")
                                            .arg(item),
                                        QStringLiteral("%1 Not Found!").arg(item),
                                        QMessageBox::Warning);
                 rows->deleteCurrent();
             },
         .written =
             [&] {
                 // Only a row added in this opening counts in the nett total.
                 if (m_addedHere.contains(picked)) {
                     m_nettTotal = m_nettTotal.value() - m_addedHere.take(picked);
                     showNettTotal();
                 }
             },
         .done = QStringLiteral("The %1 Has Been Removed Successfully!").arg(item),
         .doneTitle = QStringLiteral("Successfully Removed %1!").arg(item),
         .declined = QStringLiteral("The %1 Was Not Removed!").arg(item),
         .declinedTitle = QStringLiteral("%1 Not Removed!").arg(item)});
    RecordsetPtr fresh = rows;
    runGuarded([&] { fresh = m_setup.patientRows(m_gridPatient.value()); });
    if (fresh->recordCount() == 0)
        m_closeHeld = false;
    refillGrid(fresh);
}

void AddTreatmentWindow::closeEvent(QCloseEvent *event)
{
    m_form->timer()->stop();
    event->accept();
}
