#pragma once

#include <QString>
#include <QStringList>

namespace zuk::db {

// A connection as the system states it: ordered parameter lines ("DriverID=ASA",
// "User_Name=GRELMO", ..., extra lines as they stand). A plain value: tests read it back.
struct ConnectionDefinition {
    QString driver;
    QString userName;
    QString password;
    QString database;
    QString host;           // kept apart for backends that need it; also inside an extra line
    QStringList extraLines; // as given, in order
    // Reads only: a statement other than a SELECT is refused, and opening changes nothing in
    // the database (the embedded one is not switched to its WAL journal).
    bool readOnly = false;

    // The ordered lines: driver, user name, password, database, then every extra line.
    QStringList lines() const;

    // DSN-less ODBC connection string for the production server. The driver name comes from
    // ZUK_ODBC_DRIVER, default "SQL Anywhere 12". A host that is not a name or an address, or
    // a database name with characters of the string's own syntax, is a DbError: defining a
    // connection never fails, opening it does.
    QString toOdbcConnectionString() const;
};

// A value of an ODBC connection text: enclosed in braces, with every closing brace doubled, when
// it could end its key or open a brace, so no value can bring in a key of its own.
QString odbcConnectionValue(const QString& value);

} // namespace zuk::db
