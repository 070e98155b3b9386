#pragma once

#include <QWidget>

class QPushButton;

// About the system: its name, its maker, the notices and where to ask.
class frmAbout : public QWidget
{
    Q_OBJECT
public:
    explicit frmAbout(QWidget *parent = nullptr);

    QPushButton *cmdClose;
    static const QString enquiryAddress;
};
