#pragma once

#include "SqlLexer.h"

#include <QString>
#include <QStringList>

namespace zuk::db {

// A statement of the server's dialect as the embedded database runs it. The text itself is
// never searched and replaced: only tokens outside literals, quoted names and comments change.
// - ":NAME" becomes "?N" (N = the name's position from 1), so a name written twice is one value;
// - "SELECT TOP n [START AT m]" becomes "SELECT ... LIMIT n [OFFSET m-1]";
// - the option block "BEGIN SET OPTION login.NAME = 'value' END" is recognised (the backend
//   stores it in a table of its own), and any other BEGIN block is refused, so a bare BEGIN
//   never opens a transaction that nobody closes.
struct SqliteText {
    QString text;

    bool isOption = false;
    QString optionLogin; // empty when the statement names no login
    QString optionName;
    QString optionValue;

    // INSERT, UPDATE, DELETE or REPLACE: the statement reports the rows it changed.
    bool changesRows = false;
    // The statement reads the SYS catalogue.
    bool readsCatalogue = false;

    // The statement's own table (without owner) and, per parameter, the column of that table it
    // is assigned to or compared with (empty when none): the server converts such values to the
    // column's type.
    QString table;
    QStringList paramColumns;
};

SqliteText translateForSqlite(const LexedSql& sql); // throws DbError for refused blocks

} // namespace zuk::db
