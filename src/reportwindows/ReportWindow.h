#pragma once

#include <QDialog>
#include <QHash>
#include <QStringList>

class QGroupBox;
class QLabel;
class QPushButton;

// What the report parameter windows share: a separate, resizable window with minimise and
// maximise boxes, centred on the main window when it opens (its title bar on the screen), whose OK
// shows one layout and closes the window. A failure is shown as a critical message with its
// description and leaves the window open with what it holds; Cancel, Escape and the title bar close
// it and do nothing else.
class ReportWindow : public QDialog
{
    Q_OBJECT
public:
    QGroupBox *Frame1;
    QLabel *Label1;
    QPushButton *cmdOK;
    QPushButton *cmdCancel;

protected:
    ReportWindow(const QString &name, const QString &caption, const QString &frameCaption,
                 const QString &layout);

    // The parameters and run-time captions of the moment, or a failure's description.
    struct Request
    {
        QString failure = {};
        QStringList parameters = {};
        QHash<QString, QString> captions = {};
    };
    virtual Request request() const = 0;

    // A window whose failures show their number after the description.
    void numberFailures() { m_numbered = true; }

    void showEvent(QShowEvent *event) override;

private:
    void ok();

    QString m_layout;
    bool m_placed = false;
    bool m_numbered = false;
};
