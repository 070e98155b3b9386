#pragma once

#include "common/PickList.h"

// The boxes a treatment window's pick-lists fill, from the columns of the rows each list offers.
QList<PickList::Fill> patientFills(QWidget *id, QWidget *firstName, QWidget *surname);
QList<PickList::Fill> medicineFills(QWidget *id, QWidget *name, QWidget *unitPrice);
QList<PickList::Fill> serviceFills(QWidget *id, QWidget *name, QWidget *charge);
