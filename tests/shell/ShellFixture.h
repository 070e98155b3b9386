#pragma once

#include "TestSupport.h"
#include "data/Passwords.h"
#include "data/Variables.h"
#include "shell/frmMDI.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>

// Adds an account; a password given as is is stored in the clear, as older databases hold it.
inline void addAccount(TempDatabase &db, const QString &id, const QString &user,
                       const QVariant &password, const QString &designation,
                       const QString &first = QStringLiteral("Ann"),
                       const QString &last = QStringLiteral("Perera"))
{
    db.insert(QStringLiteral("UserAccount"), {{QStringLiteral("UserID"), id},
                                              {QStringLiteral("FirstName"), first},
                                              {QStringLiteral("LastName"), last},
                                              {QStringLiteral("EMail"), QStringLiteral("-")},
                                              {QStringLiteral("Designation"), designation},
                                              {QStringLiteral("Username"), user},
                                              {QStringLiteral("Password"), password}});
}

// Drops whatever main window a test left open, without its questions.
inline void dropMainWindow()
{
    delete frmMDI::current();
    flushDeletes();
}

inline void signInAs(const QString &role, const QString &fullName = QStringLiteral("Ann Perera"))
{
    currentUserRole = role;
    currentUserFullName = fullName;
}
