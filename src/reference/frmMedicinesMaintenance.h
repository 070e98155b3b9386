#pragma once

#include "common/RecordWindow.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

// The medicine catalogue: dosage form, unit price, stock and re-order level.
class frmMedicinesMaintenance : public RecordWindow
{
    Q_OBJECT
public:
    explicit frmMedicinesMaintenance(QWidget *parent = nullptr);

    QLineEdit *txtMedicineID, *txtMedicineName, *txtUnitPrice, *txtUnitsInStock, *txtReOrderLevel;
    QComboBox *cboDosageForm;
    QPlainTextEdit *txtAdditionalNotes;
    QLabel *picInvalidKeypressMsg;
};
