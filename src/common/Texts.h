#pragma once

#include <QString>

// The texts several windows show, kept in one place so that they stay worded alike (the
// spelling is the program's own and the users know it).

// A refusal of a check: its message and the title of its box.
struct CheckText
{
    const char *message;
    const char *title;
};

// The compulsory check.
inline const QString compulsoryMessage =
    QStringLiteral("Error! Please Fill-in The Highlighted Textfields! They Are Compulsory!");
inline const QString compulsoryTitle = QStringLiteral("Please Fill Highlighted Textfields");

// A date of birth after today.
inline const QString birthDateMessage =
    QStringLiteral("The Date You Have Provided Is Incorrect! Please Check Your Date!");
inline const QString birthDateTitle = QStringLiteral("Incorrect Date");

// Save's question where the window words it as every other window does.
inline const QString saveQuestion = QStringLiteral("Are You Sure You Wish To Save This Record?");
inline const QString saveQuestionTitle = QStringLiteral("Save This Record?");

// A new record not yet saved, about to be let go.
inline const QString dropUnsavedQuestion =
    QStringLiteral("A New Record Has Not Been Saved Yet! Do You Wish To Drop It?");
inline const QString dropUnsavedTitle = QStringLiteral("Drop Unsaved Record?");

// An Update or Save answered No.
inline const QString noModificationsMessage = QStringLiteral("No Modifications Have Taken Place!");
inline const QString noModificationsTitle = QStringLiteral("No Modifications!");

// A row chosen from a list ("Doctor") that another program removed before the write stored it.
inline QString removedPickText(const QString &kind)
{
    return QStringLiteral("Error! The Selected %1 Has Been Removed! Please Select The %1 Again!")
        .arg(kind);
}
inline QString removedPickTitle(const QString &kind)
{
    return QStringLiteral("%1 Removed!").arg(kind);
}

inline const QString successfulSaveTitle = QStringLiteral("Succesful Save Procedure!");

inline const QString launchSearchTip = QStringLiteral("Click here to launch the Search Wizard");
inline const QString closeInterfaceTip = QStringLiteral("Click Here To Close This Interface");
inline const QString searchForLabel = QStringLiteral("Search For :");

// The field checks people and doctors share.
inline constexpr CheckText nicLengthText{"Error! The NIC Number Has To Consist Of 10 Characters!",
                                         "Error In NIC Number!"};
inline constexpr CheckText homePhoneLengthText{
    "Error! The Phone No (Home) Textfield Cannot Consist Of More Than 15 Digits!",
    "Error In Phone No (Home)!"};
inline constexpr CheckText mobPhoneLengthText{
    "Error! The Phone No (Mob) Textfield Cannot Consist Of More Than 15 Digits!",
    "Error In Phone No (Mob)!"};
