#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QToolButton;

// The log-off dialog: log off or end the program, neither with a question.
class frmTurnOff : public QDialog
{
    Q_OBJECT
public:
    explicit frmTurnOff(QWidget *parent = nullptr);

    QLabel *Label2;
    QToolButton *cmdLogOff;
    QLabel *lblLogOff;
    QToolButton *cmdTurnOff;
    QLabel *lblTurnOff;
    QPushButton *cmdCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void logOff();
};
