#pragma once

#include <QWidget>

class QCalendarWidget;
class QPushButton;

// A month calendar opened at today's date.
class frmCalendar : public QWidget
{
    Q_OBJECT
public:
    explicit frmCalendar(QWidget *parent = nullptr);

    QCalendarWidget *cldrSystemCalendar;
    QPushButton *cmdClose;
};
