#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

// The ownership, rights and permission notice the splash and the about window show.
QString rightsNotice();

// The first window of the program: a progress bar for about two and a half seconds, then the
// login window. Any key ends the program instead.
class frmSplash : public QWidget
{
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
    static frmSplash *current(); // the splash while it stands, or nullptr

    void tick(); // Timer1's tick
    // The bar stops and the splash closes without opening the login window.
    void dismiss();
    int count() const { return m_count; }

    QTimer *Timer1;
    QProgressBar *ProgressBar1;
    QLabel *Label1;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void keyPressed();
    qint16 m_count = 0;
    bool m_done = false;
};
