#pragma once

#include "Backend.h"
#include "ConnectionDefinition.h"

#include <QHash>
#include <QString>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace zuk::db {

class FileInPlace;
class SqliteColumnTypes;

// The embedded database: one SQLite file of the data folder, speaking enough of the server's
// dialect for this system (owner DBA, the SYS catalogue, HASH, TOP, the trigger option block,
// conversion of assigned values to the column's type).
class SqliteBackend : public Backend {
public:
    explicit SqliteBackend(const ConnectionDefinition& definition); // throws DbError
    ~SqliteBackend() override;

    std::unique_ptr<Statement> prepare(const LexedSql& sql) override;
    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override;

    // The folder of the database files: ZUK_DADOS when set and not empty, else the working
    // directory.
    static QString dataFolder();
    // The file that the database name N names: N or N.db in the data folder, matched without
    // regard to case. Throws DbError when there is none.
    static QString databaseFile(const QString& name);
    // The file to open for the database name N: databaseFile(), refused when it is empty (SQLite
    // would make a database of it). Throws DbError.
    static QString fileToOpen(const QString& name);
    // Whether the database names a and b open the same file: the same device and inode (so a
    // symbolic or a hard link is the file it leads to), or on Windows the same canonical path.
    // False when either has no file.
    static bool sameFile(const QString& a, const QString& b);

    // Brings SYS.SYSTABLE and SYS.SYSCOLUMN up to the live schema when it has changed.
    void refreshCatalogue();

    // Throws a connection-level DbError when the database file was deleted or replaced since
    // it was opened: writes would go on into a file nobody will read again.
    void checkFileInPlace();

    sqlite3* handle() const { return m_db; }

private:
    sqlite3_stmt* prepareRaw(const QString& text, bool persistent);
    void execRaw(const char* sql);
    void execRaw(const QString& sql);
    int schemaVersion();
    QHash<QString, QString> readColumnTypes(const QString& table);
    std::unique_ptr<Statement> prepareOption(const QString& login, const QString& name,
                                             const QString& value);

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_schemaVersion = nullptr;
    QString m_login;
    int m_catalogueVersion = -1;
    std::unique_ptr<SqliteColumnTypes> m_columnTypes;
    std::unique_ptr<FileInPlace> m_fileInPlace; // made at the first write
};

// Whether a SQLite result code means that the database or the connection failed (locked,
// read-only, I/O, corrupt, full...) rather than the statement.
bool sqliteConnectionFailure(int code);

// A DbError with SQLite's message for the last failure on db, or for a result code; codes of a
// failed database or connection give a connection-level error.
[[noreturn]] void throwSqliteError(sqlite3* db);
[[noreturn]] void throwSqliteError(int code, const QString& message);

} // namespace zuk::db
