/*
 * Lets the system's statements run on a SQLite file opened through an ODBC SQLite driver, as they
 * run on the embedded backend. The constructor fixes the file and records its identity, and
 * connectionString builds the driver's keys. Once connected, prepare must run before any
 * statement: it sets m_backend, probes the extension through the schema-version query and runs the
 * session setup. prepareStatement translates each statement to SQLite text with positional marks.
 * OdbcStatement calls beforeExecute before each run, which checks the file for writes and rebuilds
 * the catalogue when the schema version has moved.
 */
#include "OdbcSqliteSource.h"

#include "DbError.h"
#include "FileInPlace.h"
#include "OdbcBackend.h"
#include "OdbcError.h"
#include "OdbcStatement.h"
#include "SqliteBackend.h"
#include "SqliteColumnTypes.h"
#include "SqliteDialect.h"
#include "SqliteSession.h"
#include "SqlLexer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace zuk::db {

namespace {

const QString kSqliteDriver = QStringLiteral("SQLite3");

// The extension is built beside the programs; a build tree also knows where it made it.
QString extensionFile() {
    const QString name = QStringLiteral(ZUK_SQLITE_EXTENSION_NAME);
    // The application's folder is tried before the build path, and the first place holding a file
    // wins. When neither holds one, the function throws a connection-scope error listing both
    // places.
    QStringList places;
    if (QCoreApplication::instance())
        places << QDir(QCoreApplication::applicationDirPath()).filePath(name);
    places << QStringLiteral(ZUK_SQLITE_EXTENSION_PATH);
    for (const QString& place : places)
        if (QFileInfo(place).isFile())
            return QFileInfo(place).absoluteFilePath();
    throw DbError(QStringLiteral("A extensão SQLite do ZUK (%1) não foi encontrada em %2. Ela "
                                 "acompanha os programas; compile-a de novo (alvo zuk_sqlite).")
                      .arg(name, QDir::toNativeSeparators(places.join(QStringLiteral(", ")))),
                  kOdbcNativeError, DbError::Scope::Connection);
}

// The SQLite driver reads a key's value up to the next ";" and knows no braces, and it reads a
// list of extensions split at ",": a value holding one of these could bring keys of its own.
QString plainValue(const QString& value, QStringView refused) {
    // For example, a database path holding ";" is refused against the set ";{}". The extension
    // path also refuses ",", since LoadExt splits its list there.
    for (const QChar c : value)
        if (refused.contains(c))
            throw DbError(QStringLiteral("O caminho \"%1\" não pode ser usado pelo driver ODBC do "
                                         "SQLite (tem um destes caracteres: %2): mova os arquivos "
                                         "para uma pasta sem eles.")
                              .arg(QDir::toNativeSeparators(value), refused.toString()),
                          kOdbcNativeError, DbError::Scope::Connection);
    return value;
}

// A statement that only reads leaves the file alone.
bool onlyReads(const LexedSql& sql) {
    // Only the first significant token decides: a leading SELECT reads, any other word counts as a
    // write, and a statement with no significant token counts as reading.
    for (const Token& t : sql.tokens)
        if (t.significant())
            return sql.isWord(t, QLatin1StringView("SELECT"));
    return true;
}

// The identity of the file the path leads to now: where it cannot be told, its presence.
struct FileIdentity {
    bool present = false;
    quint64 device = 0;
    quint64 inode = 0;

    explicit FileIdentity(const QString& path) {
#ifdef Q_OS_UNIX
        // A failed stat marks the path absent.
        struct stat st {};
        present = ::stat(QFile::encodeName(path).constData(), &st) == 0;
        device = static_cast<quint64>(st.st_dev);
        inode = static_cast<quint64>(st.st_ino);
#else
        present = QFileInfo::exists(path);
#endif
    }
    // Equal only when presence, device and inode all match. Outside Unix the last two stay zero,
    // so presence alone decides.
    bool operator==(const FileIdentity& o) const {
        return present == o.present && device == o.device && inode == o.inode;
    }
};

} // namespace

// Both conditions must hold: the driver name matches without regard to case, and no whole
// connection string is set, since such a string is used as it stands.
bool OdbcSqliteSource::chosen() {
    return qEnvironmentVariable("ZUK_ODBC_DRIVER").compare(kSqliteDriver, Qt::CaseInsensitive) ==
               0 &&
           qEnvironmentVariable("ZUK_ODBC_CONEXAO").isEmpty();
}

OdbcSqliteSource::OdbcSqliteSource(const ConnectionDefinition& definition)
    : m_file(SqliteBackend::fileToOpen(definition.database)), m_readOnly(definition.readOnly),
      m_login(definition.userName.toUpper()),
      m_columnTypes(std::make_unique<SqliteColumnTypes>(
          [this](const QString& table) { return readColumnTypes(table); })) {
    // the file the connection opens is the one found now: a path that leads elsewhere later
    // means it was deleted, renamed or replaced
    const FileIdentity opened(m_file);
    // The lambda answers true once the path no longer leads to the identity taken here.
    // beforeExecute runs the check only for statements that write.
    m_fileInPlace =
        std::make_unique<FileInPlace>(m_file, kOdbcNativeError, [file = m_file, opened] {
            return !(FileIdentity(file) == opened);
        });
}

OdbcSqliteSource::~OdbcSqliteSource() = default;

QString OdbcSqliteSource::connectionString() const {
    // Timeout takes the embedded session's busy timeout. Both paths pass through plainValue first,
    // so a character that would end or split a key throws instead of reaching the driver.
    return QStringLiteral("Driver={%1};Database=%2;NoCreat=1;Timeout=%3;LoadExt=%4;")
        .arg(qEnvironmentVariable("ZUK_ODBC_DRIVER"), plainValue(m_file, u";{}"))
        .arg(sqliteSession::kBusyTimeoutMs)
        .arg(plainValue(extensionFile(), u";{},"));
}

void OdbcSqliteSource::prepare(OdbcBackend& backend) {
    // Stored for the column-type reader and for every statement prepareStatement builds later.
    m_backend = &backend;
    OdbcStatement::Setup setup;
    setup.text = sqliteSession::schemaVersionStatement();
    setup.style = OdbcValueStyle::Sqlite;
    m_schemaVersion = std::make_unique<OdbcStatement>(backend, std::move(setup));
    // The first query doubles as a probe. An "unknown database" failure means the extension did
    // not name the schema, and it is reported as a LoadExt failure; any other error passes on
    // unchanged.
    try {
        schemaVersion();
    } catch (const DbError& e) {
        // without the extension there is no schema DBA
        if (!e.message().contains(QLatin1String("unknown database"), Qt::CaseInsensitive))
            throw;
        throw DbError(QStringLiteral("O driver ODBC do SQLite não carregou a extensão SQLite do "
                                     "ZUK (chave LoadExt): ") +
                          e.message(),
                      kOdbcNativeError, DbError::Scope::Connection);
    }
    // The session setup runs only after the probe succeeded, through execDirect, outside any
    // query.
    for (const QString& statement : sqliteSession::setupStatements(m_readOnly))
        backend.execDirect(statement);
}

int OdbcSqliteSource::schemaVersion() {
    const bool row = m_schemaVersion->execute();
    // The result is -1 when no row comes back. The reset closes the cursor so the same statement
    // runs again on the next call.
    const int version = row ? m_schemaVersion->value(0).toInt() : -1;
    m_schemaVersion->reset();
    return version;
}

// Reached through the SqliteColumnTypes callback with a table name. It builds a one-parameter
// statement on each call and maps the upper-cased first column to the second.
QHash<QString, QString> OdbcSqliteSource::readColumnTypes(const QString& table) {
    OdbcStatement::Setup setup;
    setup.text = sqliteSession::columnTypesStatement();
    setup.marks = {0};
    setup.paramCount = 1;
    setup.style = OdbcValueStyle::Sqlite;
    OdbcStatement read(*m_backend, std::move(setup));
    read.bind(0, FieldKind::ftString, table);
    QHash<QString, QString> types;
    for (bool row = read.execute(); row; row = read.next())
        types.insert(read.value(0).toString().toUpper(), read.value(1).toString());
    return types;
}

void OdbcSqliteSource::beforeExecute(bool readsCatalogue, bool writes) {
    // The file check comes first, so a write to a replaced file fails before the catalogue is
    // touched.
    if (writes)
        m_fileInPlace->check();
    if (!readsCatalogue)
        return;
    const int version = schemaVersion();
    // The catalogue is rebuilt only when the version differs from the one of the last rebuild. For
    // example, reading version 7 after a rebuild at 5 runs refreshCatalogue once and stores 7.
    if (version == m_catalogueVersion)
        return;
    sqliteSession::refreshCatalogue([this](const QString& sql) { m_backend->execDirect(sql); });
    m_catalogueVersion = version;
}

std::unique_ptr<Statement> OdbcSqliteSource::prepareStatement(const LexedSql& sql) {
    // Positional marks match the "?" binding of OdbcStatement; translated.marks gives the
    // parameter index of each mark.
    const SqliteText translated = translateForSqlite(sql, ParamMarks::Positional);
    OdbcStatement::Setup setup;
    setup.style = OdbcValueStyle::Sqlite;
    // The option block becomes a write of three fixed values: login, name and value. The
    // option-table statement runs first, and an empty login in the block falls back to the
    // connection's upper-cased user.
    if (translated.isOption) {
        m_backend->execDirect(sqliteSession::optionTableStatement());
        setup.text = sqliteSession::optionStatement();
        setup.marks = {0, 1, 2};
        setup.fixedValues = {translated.optionLogin.isEmpty() ? m_login : translated.optionLogin,
                             translated.optionName, translated.optionValue};
        setup.writes = true;
        return std::make_unique<OdbcStatement>(*m_backend, std::move(setup));
    }
    setup.text = translated.text;
    setup.marks = translated.marks;
    setup.paramCount = static_cast<int>(sql.paramNames.size());
    // Each caller parameter gets its conversion from SqliteColumnTypes, which is handed the
    // schema-version reader.
    setup.conversions = m_columnTypes->conversions(translated, setup.paramCount,
                                                   [this] { return schemaVersion(); });
    setup.readsCatalogue = translated.readsCatalogue;
    setup.writes = !onlyReads(sql);
    return std::make_unique<OdbcStatement>(*m_backend, std::move(setup));
}

} // namespace zuk::db
