#include "frmSelectADay.h"

#include "common/Messages.h"
#include "common/WindowBehaviour.h"
#include "frmChannelingAppointments.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

namespace {
QString doctorOf(const QPointer<frmChannelingAppointments> &caller)
{
    return caller ? caller->txtDoctorID->text() : QString();
}
} // namespace

frmSelectADay::frmSelectADay(frmChannelingAppointments *caller)
    : WeeklyHoursDialog(dayChooserConfig, [caller = QPointer(caller)] { return doctorOf(caller); }),
      cmdOK(cmdSave), m_caller(caller)
{
    const QString chosen = caller ? caller->txtChosenDay->text() : QString();
    for (int d = 0; d < 7; ++d) {
        const bool offered = dayBox(d)->isChecked();
        optionButton(d)->setEnabled(offered);
        // A day not offered reads as unavailable, its name greyed with its button.
        dayLabel(d)->setEnabled(offered);
        // A day chosen before stays chosen only when this doctor offers it.
        if (offered && chosen == QLatin1String(weekdayNames[size_t(d)]))
            optionButton(d)->setChecked(true);
    }
    // The keyboard starts on the day chosen, else on the first day offered.
    QRadioButton *start = nullptr;
    for (int d = 6; d >= 0; --d)
        if (optionButton(d)->isEnabled() && (!start || !start->isChecked()))
            start = optionButton(d);
    if (start)
        start->setFocus();
    // However it closes, the focus goes back to the booking window as after a pick: on the date
    // once a day was handed over (the booking window names it), else on the button that opened
    // the chooser.
    connect(this, &QDialog::finished, this, [this] {
        handFocusBackAfterPick(m_caller, m_caller ? m_caller->cmdCheckChannelingDays : nullptr,
                               m_handedOver);
    });
}

void frmSelectADay::save()
{
    for (int d = 0; d < 7; ++d) {
        if (!optionButton(d)->isChecked())
            continue;
        if (m_caller) {
            m_caller->applyDay(QLatin1String(weekdayNames[size_t(d)]), firstPicker(d)->time(),
                               secondPicker(d)->time());
            m_handedOver = true;
        }
        close();
        return;
    }
    showMessage(QStringLiteral("Error! You have Not Selected An Option Button!"),
                QStringLiteral("Error! No Selection!"), QMessageBox::Critical);
}
