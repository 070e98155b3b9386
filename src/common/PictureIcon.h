#pragma once

#include <QIcon>
#include <QStyle>

class QPushButton;
class QWidget;

// The icon with a disabled picture drawn from its normal one: a faint flat grey, so a disabled
// picture button looks disabled at a glance whatever the style's icons do, pale ones included.
// Every picture button takes its icon through this.
QIcon greyedWhenDisabled(const QIcon &icon, const QSize &size);

// The picture of Add New: a page outlined dark with a green plus. The style's new-file picture is a
// white page, as faint enabled as a disabled picture and with nothing to pale when disabled.
QIcon addNewIcon();

// Dresses a button as the record buttons are: only a picture, its tool tip naming what it does.
void dressAsPicture(QPushButton *button, const QIcon &icon, const QString &tip);
void dressAsPicture(QPushButton *button, QStyle::StandardPixmap icon, const QString &tip);

// A button that shows only a picture, its tool tip naming what it does (the record buttons).
QPushButton *pictureButton(QWidget *parent, const char *name, const QString &tip,
                           const QIcon &icon);
QPushButton *pictureButton(QWidget *parent, const char *name, const QString &tip,
                           QStyle::StandardPixmap icon);
