#pragma once

#include <QLabel>

// A shortcut of the main window's panels: text that acts like a link. It takes the keyboard
// focus too, so the panel can be used without a mouse (Enter or Space runs it).
class ShortcutLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ShortcutLabel(const QString &text, QWidget *parent = nullptr);
    void setMarked(bool marked);
    bool isMarked() const { return m_marked; }

signals:
    void clicked();
    void hovered();

protected:
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void restyle();
    bool m_marked = false;
    bool m_pressed = false;
};
