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

class QFrame;
class QIcon;
class QLabel;

// Makes the picture the whole content of a window, edge to edge, and returns it to lay out on.
PictureBox *fillWithPicture(QWidget *window, PictureBox::Kind kind);

// A white panel with a thin rounded border that lifts text off a picture.
QFrame *makeCard(QWidget *parent);

// A heading in the product's blue: bold, scaled from the default font.
void makeHeading(QLabel *label, qreal scale);

// The brush of the main window's client area: the background picture on the workspace colour.
QBrush workspaceBrush();

// The program's icon, for its title bars, child-window frames and the main window's top panel.
QIcon programIcon();

// The log-off picture: an open door with an arrow leading out of it.
QIcon logOffIcon();

// The rest colour of the shortcut labels and the navy they turn under the pointer.
QColor shortcutRestColour();
QColor shortcutHoverColour();
