#pragma once

#include <QAnyStringView>
#include <QString>
#include <QStringList>
#include <span>

// The single source of the database's tables, their columns in stored order and each
// column's kind. The creation tool, the recordsets and the tests all read it.

enum class ColumnKind {
    Text,     // stored as typed
    Number,   // amounts, quantities, rates: NUMERIC affinity so SUM works and "-" stays text
    Date,     // ISO YYYY-MM-DD
    Time,     // ISO HH:MM:SS
    DateTime, // ISO YYYY-MM-DD HH:MM:SS
    YesNo,    // 0 or 1
    Key       // an automatic row number the database assigns
};

struct ColumnDef
{
    const char *name;
    ColumnKind kind = ColumnKind::Text;
    // The database supplies the value when a row is added; the program never writes it.
    bool databaseSupplied = false;
    // SQL default expression, or nullptr.
    const char *defaultSql = nullptr;
};

struct TableDef
{
    const char *name;
    const char *prefix; // identifier prefix, or nullptr for tables without identifiers
    std::span<const ColumnDef> columns;

    int columnIndex(QAnyStringView column) const;
    QString identifierColumn() const; // first column when the table has a prefix
};

std::span<const TableDef> schemaTables();
const TableDef *findTable(QAnyStringView name);
const TableDef &tableDef(QAnyStringView name); // the table must exist

// The program's own table beside them: per identifier prefix ("Prefix"), the highest number ever
// saved ("Highest"). Triggers on every table with a prefix raise it in the statement that stores
// a row, named by identifierTriggerName.
const TableDef &identifierNumbersTable();
QString identifierTriggerName(const TableDef &table, bool onUpdate);

// The statements that create every table, index and trigger of a new database.
QStringList schemaStatements();

// The five roles, in the order sign-in compares them.
extern const QStringList roleNames;
