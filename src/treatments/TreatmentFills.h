#pragma once

#include "common/PickList.h"

#include <QPointer>
#include <QPushButton>

// The boxes a treatment window's pick-lists fill, from the columns of the rows each list offers.
QList<PickList::Fill> patientFills(QWidget *id, QWidget *firstName, QWidget *surname);
QList<PickList::Fill> medicineFills(QWidget *id, QWidget *name, QWidget *unitPrice);
QList<PickList::Fill> serviceFills(QWidget *id, QWidget *name, QWidget *charge);

// Connects a treatment window's two "..." buttons to its own lists, each opened on demand: the
// patient list fills patientBoxes, the medicine or service list itemBoxes.
template <class PatientList, class ItemList>
void openTreatmentLists(QWidget *window, QPushButton *patientButton,
                        QPointer<PatientList> &patients, QList<PickList::Fill> patientBoxes,
                        QPushButton *itemButton, QPointer<ItemList> &items,
                        QList<PickList::Fill> itemBoxes)
{
    QObject::connect(patientButton, &QPushButton::clicked, window,
                     [window, &patients, patientBoxes] {
                         showPickList(patients, window, {.fills = patientBoxes});
                     });
    QObject::connect(itemButton, &QPushButton::clicked, window, [window, &items, itemBoxes] {
        showPickList(items, window, {.fills = itemBoxes});
    });
}
