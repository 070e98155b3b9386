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
    dbConnection = std::make_shared<Database>(databasePath());
}

std::shared_ptr<Database> currentConnection()
{
    if (!dbConnection)
        openConnection();
    return dbConnection;
}
