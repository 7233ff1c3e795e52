#pragma once

#include "ConnectionDefinition.h"

#include <QHash>
#include <QString>

#include <memory>

namespace zuk::db {

class FileInPlace;
class OdbcBackend;
class SqliteColumnTypes;
class Statement;
struct LexedSql;

// A SQLite file as an ODBC data source, through unixODBC's SQLite driver: a development and
// test aid, so that whole replications run through the ODBC backend on a machine without the
// production servers. Chosen by ZUK_ODBC_DRIVER=SQLite3 (the name unixODBC registers for
// libsqliteodbc) without ZUK_ODBC_CONEXAO: the database named N is then the file N or N.db of
// ZUK_DADOS (else the working folder), found as the embedded backend finds it. The connection is
// prepared as the embedded backend prepares its own, so that the ERP's dialect runs: the ZUK
// SQLite extension (loaded by the driver's LoadExt key) names the main schema DBA and defines
// HASH; the SYS catalogue, the conversions for the columns, TOP and the trigger option block
// come from the same code as on the embedded backend. Nothing of this happens on any other
// data source.
class OdbcSqliteSource {
public:
    // Whether the ODBC data sources are SQLite files (see above).
    static bool chosen();

    explicit OdbcSqliteSource(const ConnectionDefinition& definition); // throws DbError
    ~OdbcSqliteSource();

    const QString& file() const { return m_file; }
    // The connection text for the SQLite driver.
    QString connectionString() const;

    // Once connected: proves that the file is a database and that the extension ran, then sets
    // the session up as the embedded backend does.
    void prepare(OdbcBackend& backend);
    // A statement of the system as SQLite runs it.
    std::unique_ptr<Statement> prepareStatement(const LexedSql& sql);
    // Before a statement runs: the catalogue brought up to the live schema when the statement
    // reads it, the file checked in place when the statement writes.
    void beforeExecute(bool readsCatalogue, bool writes);

private:
    int schemaVersion();
    QHash<QString, QString> readColumnTypes(const QString& table);

    OdbcBackend* m_backend = nullptr;
    QString m_file;
    bool m_readOnly;
    QString m_login;
    std::unique_ptr<FileInPlace> m_fileInPlace;
    std::unique_ptr<SqliteColumnTypes> m_columnTypes;
    std::unique_ptr<Statement> m_schemaVersion;
    int m_catalogueVersion = -1;
};

} // namespace zuk::db
