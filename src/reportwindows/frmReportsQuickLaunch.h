#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QPushButton;

// The report launcher: one button for each report parameter window, in three groups.
class frmReportsQuickLaunch : public QWidget
{
    Q_OBJECT
public:
    explicit frmReportsQuickLaunch(QWidget *parent = nullptr);

    QLabel *imgBanner;
    QGroupBox *Label10; // "Master Reports"
    QGroupBox *Label1;  // "Treatments Reports"
    QGroupBox *Label2;  // "Revenue Reports"
    QPushButton *cmdClose;
};
