#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QTimer;

// The welcome page: the role, the sign-in time, a running clock and today's date.
class frmQuickLaunch : public QWidget
{
    Q_OBJECT
public:
    explicit frmQuickLaunch(QWidget *parent = nullptr);

    void tick(); // tmrTimer's tick

    QLabel *Label1;
    QLabel *Label3;
    QLabel *lblDesignation;
    QLabel *lblTimeIn;
    QLabel *lblDisplayTimeIn;
    QLabel *lblPresentTime;
    QLabel *lblDisplayPresentTime;
    QLabel *lblCurrentDateTime;
    QPushButton *cmdAbout;
    QTimer *tmrTimer;
};
