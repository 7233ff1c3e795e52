#include "SqliteBackend.h"

#include "DbError.h"
#include "FileInPlace.h"
#include "SqliteColumnTypes.h"
#include "SqliteDialect.h"
#include "SqliteFunctions.h"
#include "SqliteSession.h"
#include "SqliteStatement.h"
#include "SqlLexer.h"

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

} // namespace

void throwSqliteError(sqlite3* db) {
    throwSqliteError(sqlite3_extended_errcode(db), QString::fromUtf8(sqlite3_errmsg(db)));
}

bool sqliteConnectionFailure(int code) {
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
        return true;
    default:
        return false;
    }
}

void throwSqliteError(int code, const QString& message) {
    throw DbError(message, kNativeError,
                  sqliteConnectionFailure(code) ? DbError::Scope::Connection
                                                : DbError::Scope::Statement);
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

QString SqliteBackend::fileToOpen(const QString& name) {
    const QString path = databaseFile(name);
    // SQLite takes an empty file for an empty database, and switching it to WAL would write a
    // header into it: a file emptied by accident would become a database of ZUK's own.
    if (QFileInfo(path).size() == 0)
        throw DbError(QStringLiteral("O arquivo \"%1\" do banco \"%2\" está vazio: não é um banco "
                                     "de dados. Nada foi gravado nele; confira o nome do banco "
                                     "ou restaure o arquivo.")
                          .arg(QDir::toNativeSeparators(path), name),
                      kNativeError, DbError::Scope::Connection);
    return path;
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

namespace {

// SQLite keeps statistics of its memory under a process-wide mutex at every allocation; nothing
// here reads them. Only possible before SQLite is first used in the process, so only tried then.
void withoutMemoryStatistics() {
    static const bool done = [] {
        sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        return true;
    }();
    (void)done;
}

} // namespace

SqliteBackend::SqliteBackend(const ConnectionDefinition& definition)
    : m_login(definition.userName.toUpper()),
      m_columnTypes(std::make_unique<SqliteColumnTypes>(
          [this](const QString& table) { return readColumnTypes(table); })) {
    withoutMemoryStatistics();
    const QString path = fileToOpen(definition.database);
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    try {
        if (rc != SQLITE_OK || installDialect(m_db) != SQLITE_OK)
            throwSqliteError(m_db);
        sqlite3_busy_timeout(m_db, sqliteSession::kBusyTimeoutMs);
        // reading the schema proves that the file is a database before anything else runs
        schemaVersion();
        for (const QString& statement : sqliteSession::setupStatements(definition.readOnly))
            execRaw(statement);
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

void SqliteBackend::execRaw(const QString& sql) {
    execRaw(sql.toUtf8().constData());
}

void SqliteBackend::begin() {
    // The write lock is taken now: a busy destination is told before the first statement,
    // not halfway through.
    execRaw("BEGIN IMMEDIATE");
}

void SqliteBackend::commit() {
    // A statement that rolled the whole transaction back (a trigger's RAISE(ROLLBACK)) has
    // left every later statement committing by itself: there is nothing left to commit.
    if (sqlite3_get_autocommit(m_db))
        return;
    // a commit is a write: into a file removed meanwhile it would vanish unnoticed
    checkFileInPlace();
    execRaw("COMMIT");
}

void SqliteBackend::rollback() {
    // A failed statement may already have ended the transaction.
    if (!sqlite3_get_autocommit(m_db))
        execRaw("ROLLBACK");
}

bool SqliteBackend::inTransaction() const {
    return !sqlite3_get_autocommit(m_db);
}

int SqliteBackend::schemaVersion() {
    if (!m_schemaVersion)
        m_schemaVersion = prepareRaw(sqliteSession::schemaVersionStatement(), true);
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
    if (!m_fileInPlace)
        m_fileInPlace = std::make_unique<FileInPlace>(
            QString::fromUtf8(sqlite3_db_filename(m_db, "DBA")), kNativeError, [this] {
                // SQLite's own test: the open file against what the path leads to now
                int moved = 0;
                return sqlite3_file_control(m_db, "DBA", SQLITE_FCNTL_HAS_MOVED, &moved) ==
                           SQLITE_OK &&
                       moved;
            });
    m_fileInPlace->check();
}

void SqliteBackend::refreshCatalogue() {
    const int version = schemaVersion();
    if (version == m_catalogueVersion)
        return;
    sqliteSession::refreshCatalogue([this](const QString& sql) { execRaw(sql); });
    m_catalogueVersion = version;
}

QHash<QString, QString> SqliteBackend::readColumnTypes(const QString& table) {
    sqlite3_stmt* read = prepareRaw(sqliteSession::columnTypesStatement(), false);
    const QByteArray name = table.toUtf8();
    sqlite3_bind_text(read, 1, name.constData(), static_cast<int>(name.size()), SQLITE_STATIC);
    QHash<QString, QString> types;
    while (sqlite3_step(read) == SQLITE_ROW)
        types.insert(
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)))
                .toUpper(),
            QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(read, 1))));
    sqlite3_finalize(read);
    return types;
}

std::unique_ptr<Statement> SqliteBackend::prepareOption(const QString& login, const QString& name,
                                                        const QString& value) {
    execRaw(sqliteSession::optionTableStatement());
    sqlite3_stmt* raw = prepareRaw(sqliteSession::optionStatement(), true);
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
    setup.conversions = m_columnTypes->conversions(
        translated, static_cast<int>(sql.paramNames.size()), [this] { return schemaVersion(); });
    sqlite3_stmt* raw = prepareRaw(translated.text, true);
    setup.countsChanges = translated.changesRows;
    return std::make_unique<SqliteStatement>(*this, raw, std::move(setup));
}

} // namespace zuk::db
