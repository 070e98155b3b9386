#include "Connection.h"

#include <QCoreApplication>
#include <QDir>

std::shared_ptr<Database> dbConnection;

namespace {
QString &pathOverride()
{
    static QString path;
    return path;
}
} // namespace

QString databasePath()
{
    if (!pathOverride().isEmpty())
        return pathOverride();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("kvr.mdb"));
}

void setDatabasePath(const QString &path)
{
    pathOverride() = path;
}

void openConnection()
{
    // Never replaced in the middle of a transaction: its writes belong to the one connection.
    if (dbConnection && dbConnection->path() == databasePath() &&
        (dbConnection->inTransaction() || dbConnection->isSound()))
        return;
    dbConnection = std::make_shared<Database>(databasePath());
}

std::shared_ptr<Database> currentConnection()
{
    if (!dbConnection)
        openConnection();
    return dbConnection;
}

void checkpointConnection()
{
    if (dbConnection && !dbConnection->inTransaction() && dbConnection->isSound())
        dbConnection->checkpoint();
}
