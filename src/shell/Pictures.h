#pragma once

#include <QWidget>

// Painted stand-ins for the pictures behind the shell's windows and panels: one look, drawn at
// any size, so nothing is stretched or clipped at any screen resolution.
class PictureBox : public QWidget
{
    Q_OBJECT
public:
    enum class Kind {
        Background, // the large picture behind the login window, the welcome page and the frame
        Panel,      // the side panel's pictures
        Banner      // the top panel and the splash heading
    };
    explicit PictureBox(Kind kind, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
};

// The brush of the main window's client area: the background picture on the workspace colour.
QBrush workspaceBrush();

// The rest colour of the shortcut labels and the navy they turn under the pointer.
QColor shortcutRestColour();
QColor shortcutHoverColour();
