#pragma once

#include <QString>

class QDateEdit;
class QTimeEdit;

// The format of a date box: the locale's numeric short date with a four-digit year.
QString dateBoxFormat();

// Makes the box a date box as every window has it: the format above, the calendar pop-up, and
// typing as a clerk types a date. The keyboard takes the whole date in (all of it selected);
// digits fill day, month and year in the format's order, a separator moves on to the next part,
// a full part moves on by itself, Backspace takes back the last key and Escape the whole entry.
// The date typed becomes the box's date as it stands, once the year is complete or the box is
// left; one that is no date or lies outside the box's range is refused with a message, never
// altered.
void setUpDateBox(QDateEdit *box);

// Makes the box a time box as every window has it: the locale's long time, typed as a date box
// takes a date. Entered by a click or Tab, the whole time is selected; digits fill the hours (0 to
// 23), then the minutes and seconds, and parts not reached are naught.
void setUpTimeBox(QTimeEdit *box);
