#include "ReportWindow.h"

#include "common/Messages.h"
#include "common/SessionWindows.h"
#include "reports/Reports.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

ReportWindow::ReportWindow(const QString &name, const QString &caption, const QString &frameCaption,
                           const QString &layout)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_layout(layout)
{
    setObjectName(name);
    setWindowTitle(caption);
    setSizeGripEnabled(true);
    Frame1 = new QGroupBox(frameCaption, this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Label1 = new QLabel(Frame1);
    Label1->setObjectName(QStringLiteral("Label1"));
    cmdOK = new QPushButton(QStringLiteral("OK"), Frame1);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), Frame1);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    connect(cmdOK, &QPushButton::clicked, this, &ReportWindow::ok);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::close);
}

void ReportWindow::ok()
{
    const Request r = request();
    QString failure = r.failure;
    int number = failureWithoutCode;
    if (failure.isEmpty())
        failure = showLayout(m_layout, r.parameters, r.captions, &number);
    if (!failure.isEmpty()) {
        showMessage(m_numbered ? numberedFailure(failure, number) : failure,
                    QCoreApplication::applicationName(), QMessageBox::Critical);
        return;
    }
    close();
}

void ReportWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    const QScreen *screen = this->screen();
    if (!screen)
        return;
    // Centred on the main window (never on the menu it was chosen from), else on the screen.
    const QWidget *opener = mainWindow();
    const QRect available = screen->availableGeometry();
    QRect frame = frameGeometry();
    // Before the window manager has framed it the title bar is not counted yet: room is left for
    // it, so it never stands above the screen.
    const int titleBar =
        frame == geometry() ? style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) : 0;
    frame.setTop(frame.top() - titleBar);
    frame.moveCenter(opener && opener != this && opener->isVisible()
                         ? opener->frameGeometry().center()
                         : available.center());
    // Whatever the screen, the whole window stays on it.
    frame.moveRight(std::min(frame.right(), available.right()));
    frame.moveBottom(std::min(frame.bottom(), available.bottom()));
    frame.moveLeft(std::max(frame.left(), available.left()));
    frame.moveTop(std::max(frame.top(), available.top()));
    // Qt adds the frame it knows of; one it does not know of yet is added here.
    move(frame.left(), frame.top() + titleBar);
}
