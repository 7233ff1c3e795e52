#pragma once

#include "SqlLexer.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zuk::db {

// How the parameters are marked in the text SQLite receives.
enum class ParamMarks {
    Numbered,   // "?N": a name written twice is one value (the embedded backend)
    Positional, // "?" at each place, bound one by one (the ODBC driver of a SQLite data source)
};

// A statement of the server's dialect as SQLite runs it, on the embedded backend or through the
// SQLite ODBC driver. The text itself is never searched and replaced: only tokens outside
// literals, quoted names and comments change.
// - ":NAME" becomes "?N" (N = the name's position from 1) or "?" (see ParamMarks);
// - "SELECT TOP n [START AT m]" becomes "SELECT ... LIMIT n [OFFSET m-1]";
// - the option block "BEGIN SET OPTION login.NAME = 'value' END" is recognised (the backend
//   stores it in a table of its own), and any other BEGIN block is refused, so a bare BEGIN
//   never opens a transaction that nobody closes.
struct SqliteText {
    QString text;
    // The parameter (index into the names) behind each mark of the text, in the text's order.
    std::vector<int> marks;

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

// Throws DbError for refused blocks.
SqliteText translateForSqlite(const LexedSql& sql, ParamMarks marks = ParamMarks::Numbered);

} // namespace zuk::db
