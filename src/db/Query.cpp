/*
 * Runs one SQL text through a connection: the text is lexed once, its named parameters collect
 * values, and a Statement is prepared lazily from the connection's backend. Callers set the text,
 * give every parameter a value, then either open() and step with next() while reading fields, or
 * run exec() or execBatch(). Each prepared statement is tied to the connection's generation. When
 * the connection has been reopened, prepare() builds the statement again, statement() refuses a
 * stale one, and close() resets only a statement that belongs to the current open connection.
 * Field converts one read value into plain C++ types.
 */
#include "Query.h"

#include "Backend.h"
#include "Connection.h"
#include "DbError.h"
#include "SqlLexer.h"
#include "Statement.h"
#include "ValueConversion.h"

namespace zuk::db {

QString Field::asString() const {
    return neutralText(value);
}

int Field::asInteger() const {
    // Truncates the 64-bit result to int.
    return static_cast<int>(asLargeInt());
}

qint64 Field::asLargeInt() const {
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        const QString text = neutralText(value).trimmed();
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        return ok ? n : static_cast<qint64>(text.toDouble());
    }
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return static_cast<qint64>(value.toDouble());
    return value.toLongLong();
}

double Field::asFloat() const {
    if (value.isNull())
        return 0;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return neutralText(value).trimmed().toDouble();
    return value.toDouble();
}

bool Field::asBoolean() const {
    if (value.isNull())
        return false;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray)
        return bitFromText(neutralText(value).trimmed()) == 1;
    if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float)
        return value.toDouble() != 0;
    return value.toLongLong() != 0;
}

Query::Query(Connection& connection, const QString& sql) : m_connection(connection) {
    setSql(sql);
}

Query::~Query() = default;

void Query::setSql(const QString& sql) {
    // Runs even for an unchanged text: every value and bound flag is cleared, so each parameter
    // must be set again after any setSql.
    close();
    for (Param& p : m_params) {
        p.value = ParamValue{};
        p.bound = false;
    }
    // the same text again keeps its prepared statement: callers that rebuild the text for every
    // row pay for the comparison only
    if (m_lexed && sql == m_sql)
        return;
    m_sql = sql;
    m_statement.reset();
    m_blank = sql.trimmed().isEmpty();
    m_lexed = std::make_unique<LexedSql>(lexSql(sql));
    m_paramNames = m_lexed->paramNames;
    // Parameters follow the lexer's name order, and each one starts unbound.
    m_params.assign(m_paramNames.size(), Param{});
    for (int i = 0; i < m_paramNames.size(); ++i)
        m_params[i].name = m_paramNames[i];
}

int Query::paramIndex(const QString& name) const {
    // Case-insensitive, first match wins; -1 when no name matches.
    for (int i = 0; i < m_paramNames.size(); ++i)
        if (m_paramNames[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void Query::setValue(const QString& name, const QVariant& value) {
    // The kind is taken from the variant's own type.
    setValue(name, kindOfValueType(value.typeId()), value);
}

void Query::setValue(const QString& name, FieldKind kind, const QVariant& value) {
    const int index = paramIndex(name);
    if (index < 0)
        throw parameterNotFound(name);
    setValue(index, kind, value);
}

void Query::setValue(int index, FieldKind kind, const QVariant& value) {
    setValue(index, ParamValue{kind, value});
}

void Query::setValue(int index, const ParamValue& value) {
    // An index outside the parameters throws rather than growing the list.
    if (index < 0 || index >= static_cast<int>(m_params.size()))
        throw DbError(QStringLiteral("O parâmetro de número %1 não existe (o comando tem %2)")
                          .arg(index)
                          .arg(m_params.size()));
    Param& p = m_params[index];
    // field by field: an empty QVariant over an empty one costs nothing, and this runs per value
    p.value.kind = value.kind;
    if (value.value.isValid() || p.value.value.isValid())
        p.value.value = value.value;
    p.value.row = value.row;
    p.value.column = value.column;
    p.value.kindIfNull = value.kindIfNull;
    p.value.dateTimeText = value.dateTimeText;
    // Marks the parameter as having a value, which bindAll() requires.
    p.bound = true;
}

namespace {

bool isSelect(const LexedSql& sql) {
    // Only the first significant token is checked, so a text that begins with any other word
    // counts as not a select.
    for (const Token& t : sql.tokens)
        if (t.significant())
            return sql.isWord(t, QLatin1StringView("SELECT"));
    return false;
}

} // namespace

void Query::prepare() {
    if (m_blank)
        throw DbError(QStringLiteral("O texto do comando SQL está vazio"));
    // The read-only check runs before the backend is reached, so a refused command never opens the
    // connection.
    if (m_connection.definition().readOnly && !isSelect(*m_lexed))
        throw DbError(QStringLiteral("A conexão com o banco \"%1\" é só de leitura: o comando "
                                     "não foi executado: %2")
                          .arg(m_connection.definition().database, m_sql.simplified()));
    Backend& backend = m_connection.backend(); // opens a closed connection
    // A statement prepared on an earlier generation of the connection is dropped and prepared
    // again.
    if (!m_statement || m_generation != m_connection.generation()) {
        m_statement.reset();
        m_statement = backend.prepare(*m_lexed);
        m_generation = m_connection.generation();
    }
}

void Query::bindAll() {
    // Every parameter is checked before any is bound, so a missing value binds nothing.
    for (const Param& p : m_params)
        if (!p.bound)
            throw DbError(QStringLiteral("O parâmetro '%1' está sem valor: %2")
                              .arg(p.name, m_sql.simplified()));
    // close() has reset the statement (or prepare() made it afresh), as binding requires
    for (int i = 0; i < static_cast<int>(m_params.size()); ++i)
        m_statement->bindParam(i, m_params[i].value);
}

Statement& Query::statement() const {
    // Refuses a statement from a closed or reopened connection instead of using its handle.
    if (!m_statement || !m_connection.isOpen() || m_generation != m_connection.generation())
        throw DbError(QStringLiteral("A conexão foi fechada com um comando ainda aberto"));
    return *m_statement;
}

void Query::open() {
    close();
    prepare();
    bindAll();
    m_connection.countStatement();
    // The result of execute() is taken as whether a first row is there; false leaves the query at
    // its end, where values read as NULL.
    m_eof = !m_statement->execute();
    m_open = true;
}

int Query::exec() {
    close();
    prepare();
    bindAll();
    m_connection.countStatement();
    m_statement->execute();
    // The count is read before reset() leaves the statement ready for the next binding.
    const int changed = m_statement->changes();
    m_statement->reset();
    return changed;
}

BatchOutcome Query::execBatch(const std::vector<std::vector<ParamValue>>& rows) {
    close();
    // Every row's width is checked before anything is prepared.
    for (const auto& row : rows)
        if (row.size() != m_params.size())
            throw DbError(
                QStringLiteral("Cada linha do lote precisa de %1 valores (uma tem %2): %3")
                    .arg(m_params.size())
                    .arg(row.size())
                    .arg(m_sql.simplified()));
    prepare();
    // An empty batch still goes through prepare(), so a blank or read-only refusal is thrown
    // before the empty outcome is returned. The values set by setValue are not used here.
    if (rows.empty())
        return {};
    m_connection.countStatement();
    return m_statement->executeBatch(rows);
}

void Query::close() {
    // A stale statement is left alone; the flags are cleared in every case.
    if (m_statement && m_connection.isOpen() && m_generation == m_connection.generation())
        m_statement->reset();
    m_open = false;
    m_eof = true;
}

void Query::next() {
    // A no-op when the query is not open or has passed its last row.
    if (!m_open || m_eof)
        return;
    m_eof = !statement().next();
}

int Query::fieldCount() const {
    // Reports 0 before any prepare, but throws through statement() when the connection has
    // changed.
    return m_statement ? statement().columnCount() : 0;
}

QString Query::fieldName(int index) const {
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("O campo de número %1 não existe no resultado").arg(index));
    return statement().columnName(index);
}

int Query::fieldIndex(const QString& name) const {
    const int n = fieldCount();
    // fieldCount() has already checked the statement, so it is used directly here.
    for (int i = 0; i < n; ++i)
        if (m_statement->columnName(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

FieldKind Query::fieldKind(int index) const {
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("O campo de número %1 não existe no resultado").arg(index));
    return statement().columnKind(index);
}

QVariant Query::value(int index) const {
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("O campo de número %1 não existe no resultado").arg(index));
    // past the last row (or on an empty result) every field reads as NULL
    if (!m_open || m_eof)
        return QVariant();
    return statement().value(index);
}

bool Query::isNull(int index) const {
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("O campo de número %1 não existe no resultado").arg(index));
    // Reads as NULL when not on a row, as value() does.
    return !m_open || m_eof || statement().isNull(index);
}

bool Query::bindsAsIs(int index, const ParamValue& value) {
    // An index outside the parameters answers false before anything is prepared; otherwise
    // prepare() may open the connection or throw.
    if (index < 0 || index >= static_cast<int>(m_params.size()))
        return false;
    prepare();
    return m_statement->bindsAsIs(index, value);
}

bool Query::holds(int index, const ParamValue& value) const {
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("O campo de número %1 não existe no resultado").arg(index));
    // Off a row nothing is held, so the answer is false; holdsAsIs answers nullopt in the same
    // case.
    if (!m_open || m_eof)
        return false;
    return statement().holds(index, value);
}

std::optional<bool> Query::holdsAsIs(int index, const ParamValue& value) const {
    if (index < 0 || index >= fieldCount())
        throw DbError(QStringLiteral("O campo de número %1 não existe no resultado").arg(index));
    if (!m_open || m_eof)
        return std::nullopt;
    return statement().holdsAsIs(index, value);
}

const Row& Query::row() const {
    // Unlike value(), this throws when there is no current row.
    if (!m_open || m_eof)
        throw DbError(QStringLiteral("O comando não está numa linha do resultado"));
    return statement().currentRow();
}

std::unique_ptr<Row> Query::copyRow() const {
    row(); // on a row, or the same error
    return statement().copyRow();
}

Field Query::field(int index) const {
    // Each of the three calls checks the index, so an invalid index throws from fieldName first.
    Field f;
    f.name = fieldName(index);
    f.kind = fieldKind(index);
    f.value = value(index);
    return f;
}

Field Query::field(const QString& name) const {
    const int index = fieldIndex(name);
    // An unknown name throws instead of returning an empty field.
    if (index < 0)
        throw fieldNotFound(name);
    return field(index);
}

DbError Query::parameterNotFound(const QString& name) const {
    return DbError(
        QStringLiteral("O parâmetro '%1' não existe no comando: %2").arg(name, m_sql.simplified()));
}

DbError Query::fieldNotFound(const QString& name) {
    return DbError(QStringLiteral("O campo '%1' não existe no resultado").arg(name));
}

} // namespace zuk::db
