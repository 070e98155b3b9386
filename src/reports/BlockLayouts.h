#pragma once

#include "HouseStyle.h"

// The family of layouts that print one framed block per row: groups of captioned values side
// by side, their captions in the page header or at the top of their frames. The patient, treatment,
// admission, discharge, revenue, earnings, bill-status and channeling reports and the invoices and
// receipts are each one description of this family.
namespace house {

// What separates a value from the one above it in its group.
enum class Above {
    Nothing,
    Rule, // a rule across the group
    Frame // the frame above closes and this value opens a frame of its own
};

struct Field
{
    QString caption = {};
    QString column = {};
    int lines = 1;                // a box several lines high
    Above above = Above::Nothing; // what stands between this value and the one above
    QString heading = {};         // a caption of its own above this value, opening a stacked group
};

struct Group
{
    QString caption = {};
    QList<Field> fields = {};
    int width = 0;         // 0: an equal share of what the groups with a width leave
    bool footRule = false; // a rule across the group near the foot of its frame
};

// The lines at the top of the page header; the note and the group captions follow them.
enum class HeaderLine {
    Banner,
    Title,
    PrintedAt // the range, print date and print time at the right, one line each
};

struct BlockSpec
{
    QString name = {}, command = {}, previewTitle = {}, title = {};
    int width = 9360;
    int reportHeader = 0; // an empty report header of this height
    // Page header, top to bottom.
    QList<HeaderLine> header = {HeaderLine::PrintedAt, HeaderLine::Title};
    QString bannerTail = {};                        // added to the banner after eight blanks
    QString printDate = QStringLiteral("Date: %d"); // empty: no print date
    bool printTime = true;
    bool dateRange = false;      // "Date From: " lblDate1, rangeTo lblDate2
    bool printDateFirst = false; // the print date above the range
    QString rangeTo = QStringLiteral("To:");
    QString note = {};            // a line below the title
    QString noteLabel = {};       // a run-time label following the note
    bool captionsInHeader = true; // else at the top of each frame in the block
    QList<Group> groups = {};
    QList<Field> strip = {}; // caption and value pairs in a framed strip below the groups
    int stripLeft = 0;       // where the strip starts
    // The column of a value the strip stands level with, in place of below the groups; the
    // groups above the strip then end at their own last value.
    QString stripLevelWith = {};
    int height = 0;           // at least this tall: the documents blank below their values
    bool closingBand = false; // a silver band across the width closes each block
    bool pageNumbers = true;
    QString footerCaption = {}, footerColumn = {}; // no caption: an empty report footer
};

Layout blocks(const BlockSpec &spec);

} // namespace house
