#include "SqliteBackend.h"

#include "DbError.h"
#include "SqliteDialect.h"
#include "SqliteStatement.h"
#include "SqlLexer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace zuk::db {

namespace {

const QString kNativeError = QStringLiteral("ESQLiteNativeException");

// HASH(value [, algorithm]): the digest as lower-case hexadecimal text, as the server gives it.
void hashFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    if (argc > 1) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
        if (!name || QByteArray(name).compare("md5", Qt::CaseInsensitive) != 0) {
            const QByteArray message = "HASH: algoritmo '" + QByteArray(name ? name : "NULL") +
                                       "' não suportado (só 'md5')";
            sqlite3_result_error(context, message.constData(), -1);
            return;
        }
    }
    // texts hash as their UTF-8 bytes, blobs as they are
    const auto* data = static_cast<const char*>(sqlite3_value_blob(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    const QByteArray hex =
        QCryptographicHash::hash(QByteArrayView(data, size), QCryptographicHash::Md5).toHex();
    sqlite3_result_text(context, hex.constData(), static_cast<int>(hex.size()), SQLITE_TRANSIENT);
}

// Names compare without regard to case, as in the server's catalogue.
const char* const kCatalogueTables = "CREATE TABLE SYS.SYSTABLE ("
                                     " table_id INTEGER NOT NULL PRIMARY KEY,"
                                     " table_name VARCHAR(128) COLLATE NOCASE NOT NULL,"
                                     " creator VARCHAR(128) NOT NULL,"
                                     " table_type VARCHAR(10) NOT NULL);"
                                     "CREATE TABLE SYS.SYSCOLUMN ("
                                     " table_id INTEGER NOT NULL,"
                                     " column_id INTEGER NOT NULL,"
                                     " column_name VARCHAR(128) COLLATE NOCASE NOT NULL,"
                                     " pkey CHAR(1) NOT NULL,"
                                     " domain VARCHAR(128),"
                                     " nulls CHAR(1) NOT NULL,"
                                     " width INTEGER,"
                                     " scale INTEGER,"
                                     " \"default\" LONG VARCHAR,"
                                     " PRIMARY KEY (table_id, column_id));";

// Width and scale of a declared type: "NUMERIC(15,2)" gives 15 and 2.
void widthAndScale(const QString& type, QVariant* width, QVariant* scale) {
    const int open = type.indexOf(QLatin1Char('('));
    const int close = type.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return;
    const QStringList parts = type.mid(open + 1, close - open - 1).split(QLatin1Char(','));
    bool ok = false;
    const int w = parts.value(0).trimmed().toInt(&ok);
    if (ok)
        *width = w;
    const int s = parts.value(1).trimmed().toInt(&ok);
    if (ok)
        *scale = s;
}

} // namespace

void throwSqliteError(sqlite3* db) {
    throwSqliteError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

void throwSqliteError(int code, const QString& message) {
    // These speak of the file, the lock or the process, not of the statement's values: the
    // next statement would meet the same wall.
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_READONLY:
    case SQLITE_IOERR:
    case SQLITE_CORRUPT:
    case SQLITE_FULL:
    case SQLITE_CANTOPEN:
    case SQLITE_NOTADB:
    case SQLITE_PERM:
    case SQLITE_NOMEM:
    case SQLITE_PROTOCOL:
    case SQLITE_AUTH:
    case SQLITE_INTERRUPT:
    case SQLITE_NOLFS:
        throw DbError(message, kNativeError, DbError::Scope::Connection);
    default:
        throw DbError(message, kNativeError);
    }
}

QString SqliteBackend::dataFolder() {
    const QString folder = qEnvironmentVariable("ZUK_DADOS");
    return folder.isEmpty() ? QDir::currentPath() : folder;
}

QString SqliteBackend::databaseFile(const QString& name) {
    if (name.trimmed().isEmpty())
        throw DbError(
            QStringLiteral("Nenhum nome de banco de dados foi informado: informe o nome do banco."),
            kNativeError);
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) ||
        name == QLatin1String(".") || name == QLatin1String(".."))
        throw DbError(
            QStringLiteral(
                "Nome de banco de dados inválido: \"%1\". Informe um nome, não um caminho.")
                .arg(name),
            kNativeError);
    const QDir folder(dataFolder());
    const QString withSuffix = name + QLatin1String(".db");
    // an exact match first, then without regard to case
    for (const QString& candidate : {name, withSuffix}) {
        const QFileInfo info(folder.filePath(candidate));
        if (info.isFile() && info.fileName() == candidate)
            return info.absoluteFilePath();
    }
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& candidate : {name, withSuffix})
        for (const QString& file : files)
            if (file.compare(candidate, Qt::CaseInsensitive) == 0)
                return folder.absoluteFilePath(file);
    throw DbError(
        QStringLiteral("O banco de dados \"%1\" não foi encontrado em %2. Confira o nome do banco.")
            .arg(name, QDir::toNativeSeparators(folder.absolutePath())),
        kNativeError, DbError::Scope::Connection);
}

bool SqliteBackend::sameFile(const QString& a, const QString& b) {
    QString fileA;
    QString fileB;
    try {
        fileA = databaseFile(a);
        fileB = databaseFile(b);
    } catch (const DbError&) {
        return false;
    }
#ifdef Q_OS_UNIX
    struct stat statA {};
    struct stat statB {};
    return ::stat(QFile::encodeName(fileA).constData(), &statA) == 0 &&
           ::stat(QFile::encodeName(fileB).constData(), &statB) == 0 &&
           statA.st_dev == statB.st_dev && statA.st_ino == statB.st_ino;
#else
    const QString canonicalA = QFileInfo(fileA).canonicalFilePath();
    return !canonicalA.isEmpty() &&
           canonicalA.compare(QFileInfo(fileB).canonicalFilePath(), Qt::CaseInsensitive) == 0;
#endif
}

SqliteBackend::SqliteBackend(const ConnectionDefinition& definition)
    : m_login(definition.userName.toUpper()) {
    const QString path = databaseFile(definition.database);
    // SQLite takes an empty file for an empty database, and switching it to WAL would write a
    // header into it: a file emptied by accident would become a database of ZUK's own.
    if (QFileInfo(path).size() == 0)
        throw DbError(QStringLiteral("O arquivo \"%1\" do banco \"%2\" está vazio: não é um banco "
                                     "de dados. Nada foi gravado nele; confira o nome do banco "
                                     "ou restaure o arquivo.")
                          .arg(QDir::toNativeSeparators(path), definition.database),
                      kNativeError, DbError::Scope::Connection);
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    try {
        if (rc != SQLITE_OK)
            throwSqliteError(m_db);
        // the server's owner of every ERP table: DBA.T, dba.T and T name the same table
        static const char kMainName[] = "DBA";
        if (sqlite3_db_config(m_db, SQLITE_DBCONFIG_MAINDBNAME, kMainName) != SQLITE_OK)
            throwSqliteError(m_db);
        sqlite3_busy_timeout(m_db, 5000);
        // reading the schema proves that the file is a database before anything else runs
        schemaVersion();
        // a reading connection leaves the journal as it finds it: switching writes the file
        if (!definition.readOnly)
            execRaw("PRAGMA DBA.journal_mode=WAL");
        execRaw("PRAGMA DBA.synchronous=NORMAL");
        execRaw("ATTACH DATABASE ':memory:' AS SYS");
        execRaw(kCatalogueTables);
        for (int args : {1, 2})
            if (sqlite3_create_function_v2(m_db, "HASH", args, SQLITE_UTF8 | SQLITE_DETERMINISTIC,
                                           nullptr, hashFunction, nullptr, nullptr,
                                           nullptr) != SQLITE_OK)
                throwSqliteError(m_db);
    } catch (...) {
        sqlite3_finalize(m_schemaVersion);
        sqlite3_close_v2(m_db);
        throw;
    }
}

SqliteBackend::~SqliteBackend() {
    sqlite3_finalize(m_schemaVersion);
    // statements still held by queries keep the handle alive until they are finalized
    sqlite3_close_v2(m_db);
}

sqlite3_stmt* SqliteBackend::prepareRaw(const QString& text, bool persistent) {
    const QByteArray utf8 = text.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(m_db, utf8.constData(), static_cast<int>(utf8.size()),
                           persistent ? SQLITE_PREPARE_PERSISTENT : 0, &statement,
                           &tail) != SQLITE_OK)
        throwSqliteError(m_db);
    if (!statement)
        throw DbError(QStringLiteral("O comando SQL está vazio."), kNativeError);
    // one statement per execution: anything but blanks, comments and ";" after it is refused
    const LexedSql rest = lexSql(QString::fromUtf8(tail));
    for (const Token& t : rest.tokens) {
        if (t.significant() && !rest.isSymbol(t, QLatin1StringView(";"))) {
            sqlite3_finalize(statement);
            throw DbError(QStringLiteral("Só um comando SQL pode ser executado por vez: ") +
                              text.simplified(),
                          kNativeError);
        }
    }
    return statement;
}

void SqliteBackend::execRaw(const char* sql) {
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throwSqliteError(m_db);
}

void SqliteBackend::begin() {
    // The write lock is taken now: a busy destination is told before the first statement,
    // not halfway through.
    execRaw("BEGIN IMMEDIATE");
}

void SqliteBackend::commit() {
    // A statement that rolled the whole transaction back (a trigger's RAISE(ROLLBACK)) has
    // left every later statement committing by itself: there is nothing left to commit.
    if (!sqlite3_get_autocommit(m_db))
        execRaw("COMMIT");
}

void SqliteBackend::rollback() {
    // A failed statement may already have ended the transaction.
    if (!sqlite3_get_autocommit(m_db))
        execRaw("ROLLBACK");
}

int SqliteBackend::schemaVersion() {
    if (!m_schemaVersion)
        m_schemaVersion = prepareRaw(QStringLiteral("PRAGMA DBA.schema_version"), true);
    sqlite3_reset(m_schemaVersion);
    const int rc = sqlite3_step(m_schemaVersion);
    if (rc != SQLITE_ROW) {
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_reset(m_schemaVersion);
        throwSqliteError(rc, message);
    }
    const int version = sqlite3_column_int(m_schemaVersion, 0);
    sqlite3_reset(m_schemaVersion);
    return version;
}

void SqliteBackend::checkFileInPlace() {
    // An open file that was deleted or replaced still takes writes, and they would be lost
    // without a word. SQLite's own test costs a stat() of the path; the watch tells for less
    // whether it is worth asking, and a file once gone stays gone for this connection.
    if (!m_fileMoved) {
        if (!m_fileWatch)
            m_fileWatch =
                std::make_unique<FileWatch>(QString::fromUtf8(sqlite3_db_filename(m_db, "DBA")));
        if (!m_fileWatch->changed())
            return;
        int moved = 0;
        if (sqlite3_file_control(m_db, "DBA", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK ||
            !moved)
            return;
        m_fileMoved = true;
    }
    throw DbError(QStringLiteral("O arquivo do banco de dados foi removido ou substituído: ") +
                      QDir::toNativeSeparators(QString::fromUtf8(sqlite3_db_filename(m_db, "DBA"))),
                  kNativeError, DbError::Scope::Connection);
}

void SqliteBackend::refreshCatalogue() {
    const int version = schemaVersion();
    if (version == m_catalogueVersion)
        return;
    struct Finalizer {
        sqlite3_stmt* s = nullptr;
        ~Finalizer() { sqlite3_finalize(s); }
    } read, addTable, addColumn;
    execRaw("SAVEPOINT zuk_catalogue");
    try {
        execRaw("DELETE FROM SYS.SYSCOLUMN; DELETE FROM SYS.SYSTABLE;");
        read.s = prepareRaw(
            QStringLiteral("SELECT s.rowid, s.name, s.type, c.cid, c.name, c.type, c.\"notnull\","
                           " c.dflt_value, c.pk FROM DBA.sqlite_schema AS s,"
                           " pragma_table_info(s.name, 'DBA') AS c"
                           " WHERE s.type IN ('table', 'view') AND s.name NOT LIKE 'sqlite~_%'"
                           " ESCAPE '~' ORDER BY s.rowid, c.cid"),
            false);
        addTable.s = prepareRaw(QStringLiteral("INSERT INTO SYS.SYSTABLE (table_id, table_name,"
                                               " creator, table_type) VALUES (?1, ?2, 'DBA', ?3)"),
                                false);
        addColumn.s = prepareRaw(
            QStringLiteral("INSERT INTO SYS.SYSCOLUMN (table_id, column_id, column_name, pkey,"
                           " domain, nulls, width, scale, \"default\")"
                           " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"),
            false);
        sqlite3_int64 lastTable = -1;
        int rc;
        while ((rc = sqlite3_step(read.s)) == SQLITE_ROW) {
            const sqlite3_int64 table = sqlite3_column_int64(read.s, 0);
            if (table != lastTable) {
                lastTable = table;
                const bool view =
                    qstrcmp(reinterpret_cast<const char*>(sqlite3_column_text(read.s, 2)),
                            "view") == 0;
                sqlite3_bind_int64(addTable.s, 1, table);
                sqlite3_bind_value(addTable.s, 2, sqlite3_column_value(read.s, 1));
                sqlite3_bind_text(addTable.s, 3, view ? "VIEW" : "BASE", -1, SQLITE_STATIC);
                if (sqlite3_step(addTable.s) != SQLITE_DONE)
                    throwSqliteError(m_db);
                sqlite3_reset(addTable.s);
            }
            const QString type =
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read.s, 5)));
            QVariant width;
            QVariant scale;
            widthAndScale(type, &width, &scale);
            sqlite3_bind_int64(addColumn.s, 1, table);
            sqlite3_bind_int(addColumn.s, 2, sqlite3_column_int(read.s, 3) + 1);
            sqlite3_bind_value(addColumn.s, 3, sqlite3_column_value(read.s, 4));
            sqlite3_bind_text(addColumn.s, 4, sqlite3_column_int(read.s, 8) > 0 ? "Y" : "N", -1,
                              SQLITE_STATIC);
            sqlite3_bind_value(addColumn.s, 5, sqlite3_column_value(read.s, 5));
            sqlite3_bind_text(addColumn.s, 6, sqlite3_column_int(read.s, 6) ? "N" : "Y", -1,
                              SQLITE_STATIC);
            if (width.isValid())
                sqlite3_bind_int(addColumn.s, 7, width.toInt());
            else
                sqlite3_bind_null(addColumn.s, 7);
            if (scale.isValid())
                sqlite3_bind_int(addColumn.s, 8, scale.toInt());
            else
                sqlite3_bind_null(addColumn.s, 8);
            sqlite3_bind_value(addColumn.s, 9, sqlite3_column_value(read.s, 7));
            if (sqlite3_step(addColumn.s) != SQLITE_DONE)
                throwSqliteError(m_db);
            sqlite3_reset(addColumn.s);
        }
        if (rc != SQLITE_DONE)
            throwSqliteError(m_db);
        execRaw("RELEASE zuk_catalogue");
    } catch (...) {
        sqlite3_exec(m_db, "ROLLBACK TO zuk_catalogue; RELEASE zuk_catalogue", nullptr, nullptr,
                     nullptr);
        throw;
    }
    m_catalogueVersion = version;
}

FieldKind SqliteBackend::columnKind(const QString& table, const QString& column) {
    const QString key = table.toUpper();
    auto found = m_columnTypes.find(key);
    if (found == m_columnTypes.end()) {
        sqlite3_stmt* read = prepareRaw(
            QStringLiteral("SELECT name, type FROM pragma_table_info(?1, 'DBA')"), false);
        const QByteArray name = table.toUtf8();
        sqlite3_bind_text(read, 1, name.constData(), static_cast<int>(name.size()), SQLITE_STATIC);
        QHash<QString, QString> types;
        while (sqlite3_step(read) == SQLITE_ROW)
            types.insert(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)))
                    .toUpper(),
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, 1))));
        sqlite3_finalize(read);
        found = m_columnTypes.insert(key, types);
    }
    return fieldKindFromDeclaredType(found->value(column.toUpper()));
}

std::unique_ptr<Statement> SqliteBackend::prepareOption(const QString& login, const QString& name,
                                                        const QString& value) {
    // options are kept per login in the database itself, so they outlive the connection; the
    // demo database's triggers read FIRE_TRIGGERS from here
    execRaw("CREATE TABLE IF NOT EXISTS DBA.ZUK_OPCOES_LOGIN ("
            " LOGIN VARCHAR(128) NOT NULL, OPCAO VARCHAR(128) NOT NULL, VALOR VARCHAR(128),"
            " PRIMARY KEY (LOGIN, OPCAO))");
    sqlite3_stmt* raw = prepareRaw(QStringLiteral("INSERT OR REPLACE INTO DBA.ZUK_OPCOES_LOGIN"
                                                  " (LOGIN, OPCAO, VALOR) VALUES (?1, ?2, ?3)"),
                                   true);
    SqliteStatement::Setup setup;
    setup.countsChanges = true;
    auto statement = std::make_unique<SqliteStatement>(*this, raw, std::move(setup));
    // the values are fixed: bound once here, they stay bound across resets
    const QString values[] = {login.isEmpty() ? m_login : login, name, value};
    for (int i = 0; i < 3; ++i) {
        const QByteArray utf8 = values[i].toUtf8();
        sqlite3_bind_text(raw, i + 1, utf8.constData(), static_cast<int>(utf8.size()),
                          SQLITE_TRANSIENT);
    }
    return statement;
}

std::unique_ptr<Statement> SqliteBackend::prepare(const LexedSql& sql) {
    const SqliteText translated = translateForSqlite(sql);
    if (translated.isOption)
        return prepareOption(translated.optionLogin, translated.optionName, translated.optionValue);

    SqliteStatement::Setup setup;
    setup.readsCatalogue = translated.readsCatalogue;
    setup.conversions.assign(sql.paramNames.size(), Conversion::None);
    if (!translated.table.isEmpty()) {
        bool any = false;
        for (const QString& column : translated.paramColumns)
            any = any || !column.isEmpty();
        if (any) {
            const int version = schemaVersion();
            if (version != m_typesVersion) {
                m_columnTypes.clear();
                m_typesVersion = version;
            }
            for (int i = 0; i < translated.paramColumns.size(); ++i)
                if (!translated.paramColumns[i].isEmpty())
                    setup.conversions[i] = conversionForColumn(
                        columnKind(translated.table, translated.paramColumns[i]));
        }
    }
    sqlite3_stmt* raw = prepareRaw(translated.text, true);
    setup.countsChanges = translated.changesRows;
    return std::make_unique<SqliteStatement>(*this, raw, std::move(setup));
}

} // namespace zuk::db
