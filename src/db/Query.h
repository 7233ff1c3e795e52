#pragma once

#include "FieldKind.h"
#include "Statement.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>
#include <vector>

namespace zuk::db {

class Connection;
struct LexedSql;

// One field of the current row: its name, its kind (from the column's declared type) and its
// value. A NULL is a null QVariant. The as...() readers give neutral texts (dates as ISO,
// numbers with "."); locale-aware text belongs to the layers above. Date-times are wall-clock
// values without a zone (held as Qt::UTC, so no local clock change can shift or drop one).
struct Field {
    QString name;
    FieldKind kind = FieldKind::ftUnknown;
    QVariant value;

    bool isNull() const { return value.isNull(); }
    QString asString() const;
    int asInteger() const;
    qint64 asLargeInt() const;
    double asFloat() const;
    bool asBoolean() const;
};

// A statement with named parameters ":NAME". The names come from the statement text itself,
// outside literals, quoted names and comments, and are matched without regard to case.
// Binding a name the text lacks, or running with a name left unbound, is an error, never a
// silent NULL. One statement per execution. Results are read forward only. On a read-only
// connection (ConnectionDefinition::readOnly) only a SELECT runs.
class Query {
public:
    explicit Query(Connection& connection, const QString& sql = {});
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Replaces the text (closing any open result and forgetting every bound value).
    void setSql(const QString& sql);
    const QString& sql() const { return m_sql; }

    // Parameter names as the text writes them, each once, in order of first appearance.
    const QStringList& paramNames() const { return m_paramNames; }
    int paramIndex(const QString& name) const; // -1 when the text lacks it

    // Value with a kind taken from the QVariant's type. A null QVariant binds NULL.
    void setValue(const QString& name, const QVariant& value);
    // Value declared with a kind; a null QVariant binds NULL of that kind.
    void setValue(const QString& name, FieldKind kind, const QVariant& value);
    void setNull(const QString& name, FieldKind kind) { setValue(name, kind, QVariant()); }
    // The same by index, for loops that bind the same names row after row.
    void setValue(int index, FieldKind kind, const QVariant& value);
    // A value that may come from a row (ParamValue::fromRow): that row must still hold it when
    // this query runs. A backend may bind it without a QVariant in between.
    void setValue(int index, const ParamValue& value);
    // Whether the backend binds this value of a row as it is (Statement::bindsAsIs), the only
    // way a ParamValue::dateTimeText can be bound. Prepares the statement.
    bool bindsAsIs(int index, const ParamValue& value);

    void open(); // runs a statement that returns rows; positioned on the first row
    int exec();  // runs a statement; returns the rows it changed
    // Runs the statement once per row of values (one per parameter, in the order of
    // paramNames()), every row on its own: the outcome holds, per row, the error that refused
    // it. A failure of the connection is thrown. Sent as one statement (on ODBC, one round trip
    // through array binding). The values bound by setValue() are not used.
    BatchOutcome execBatch(const std::vector<std::vector<ParamValue>>& rows);
    void close(); // forgets the result; bound values stay
    bool isOpen() const { return m_open; }

    bool eof() const { return m_eof; }
    void next();

    int fieldCount() const;
    QString fieldName(int index) const;
    int fieldIndex(const QString& name) const; // -1 when missing; case-insensitive
    FieldKind fieldKind(int index) const;
    QVariant value(int index) const; // null QVariant for NULL
    bool isNull(int index) const;
    // Whether field `index` of the current row already holds what `value` would store in it
    // (Statement::holds): writing it would change nothing. False when in doubt.
    bool holds(int index, const ParamValue& value) const;
    // The same where the backend compares the row's value as it is (the only way for a
    // ParamValue::dateTimeText); nothing where it cannot.
    std::optional<bool> holdsAsIs(int index, const ParamValue& value) const;
    // The current row, to bind values from (ParamValue::fromRow) until the query moves on, and
    // a copy of it that outlives the query's moving on.
    const Row& row() const;
    std::unique_ptr<Row> copyRow() const;
    Field field(int index) const;
    Field field(const QString& name) const; // throws DbError when the row has no such column

    // The errors of a name the text or the row lacks, for callers that look names up by index
    // first and then fail exactly as setValue() and field() would.
    DbError parameterNotFound(const QString& name) const;
    static DbError fieldNotFound(const QString& name);

private:
    struct Param {
        QString name;
        ParamValue value;
        bool bound = false;
    };

    void prepare();
    void bindAll();
    Statement& statement() const; // the live statement; throws when the connection was closed

    Connection& m_connection;
    QString m_sql;
    bool m_blank = true; // the text holds nothing but blanks
    std::unique_ptr<LexedSql> m_lexed;
    quint64 m_generation = 0; // the connection's generation the statement was prepared in
    QStringList m_paramNames;
    std::vector<Param> m_params;
    std::unique_ptr<Statement> m_statement;
    bool m_open = false;
    bool m_eof = true;
};

} // namespace zuk::db
