#pragma once

#include <QString>
#include <QVariant>

class QWidget;

// A box's value as a window writes it, and filling a box from a column's text, for every kind of
// box the windows use: line and note boxes, drop-down lists (by the item's text), date and time
// pickers, tick boxes.
QString boxText(const QWidget *box);
QVariant boxValue(const QWidget *box); // text, or a date/time/bool for pickers and tick boxes
void setBoxText(QWidget *box, const QString &text);
// Selects the whole text of a line or notes box, so what is typed next takes its place.
void selectBoxText(QWidget *box);
