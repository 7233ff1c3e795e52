#include "OdbcBackend.h"

#include "DbError.h"
#include "SqlLexer.h"
#include "Statement.h"
#include "ValueConversion.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <vector>

namespace zuk::db {

namespace {

const QString kNativeError = QStringLiteral("EODBCNativeException");

// SQLSTATEs after which no statement on the connection will fare better: the connection is
// gone or refused (class 08), the server gave up waiting (HYT00, HYT01, and S1T00 of older
// drivers), or threw the transaction away (40001 serialization failure, 40P01 deadlock).
bool connectionState(const QString& state) {
    if (state.size() != 5)
        return false;
    return state.startsWith(QLatin1String("08")) ||
           QStringList{QStringLiteral("HYT00"), QStringLiteral("HYT01"), QStringLiteral("S1T00"),
                       QStringLiteral("40001"), QStringLiteral("40P01")}
               .contains(state);
}

} // namespace

DbError odbcError(const QSqlError& error) {
    QString message = error.databaseText();
    if (message.isEmpty())
        message = error.text();
    // the driver's codes may come one or several at a time, whatever the separator
    static const QRegularExpression separators(QStringLiteral("[^0-9A-Za-z]+"));
    bool connection = error.type() == QSqlError::ConnectionError;
    for (const QString& code : error.nativeErrorCode().split(separators, Qt::SkipEmptyParts))
        connection = connection || connectionState(code.toUpper());
    return DbError(message, kNativeError,
                   connection ? DbError::Scope::Connection : DbError::Scope::Statement);
}

namespace {

// The data layer's kind of an ODBC column type (SQL_* codes of the ODBC headers).
FieldKind kindOfSqlType(int sqlType, QMetaType meta) {
    switch (sqlType) {
    case 1: // SQL_CHAR
        return FieldKind::ftFixedChar;
    case 12: // SQL_VARCHAR
        return FieldKind::ftString;
    case -1: // SQL_LONGVARCHAR
        return FieldKind::ftMemo;
    case -8: // SQL_WCHAR
        return FieldKind::ftFixedWideChar;
    case -9: // SQL_WVARCHAR
        return FieldKind::ftWideString;
    case -10: // SQL_WLONGVARCHAR
        return FieldKind::ftWideMemo;
    case 2: // SQL_NUMERIC
    case 3: // SQL_DECIMAL
        return FieldKind::ftBCD;
    case 4: // SQL_INTEGER
        return FieldKind::ftInteger;
    case 5: // SQL_SMALLINT
        return FieldKind::ftSmallint;
    case -6: // SQL_TINYINT
        return FieldKind::ftByte;
    case -5: // SQL_BIGINT
        return FieldKind::ftLargeint;
    case -7: // SQL_BIT
        return FieldKind::ftBoolean;
    case 7: // SQL_REAL
        return FieldKind::ftSingle;
    case 6: // SQL_FLOAT
    case 8: // SQL_DOUBLE
        return FieldKind::ftFloat;
    case 9:  // SQL_DATE
    case 91: // SQL_TYPE_DATE
        return FieldKind::ftDate;
    case 10: // SQL_TIME
    case 92: // SQL_TYPE_TIME
        return FieldKind::ftTime;
    case 11: // SQL_TIMESTAMP
    case 93: // SQL_TYPE_TIMESTAMP
        return FieldKind::ftDateTime;
    case -2: // SQL_BINARY
        return FieldKind::ftBytes;
    case -3: // SQL_VARBINARY
        return FieldKind::ftVarBytes;
    case -4: // SQL_LONGVARBINARY
        return FieldKind::ftBlob;
    case -11: // SQL_GUID
        return FieldKind::ftGuid;
    default:
        break;
    }
    return kindOfValueType(meta.id());
}

// The Qt type that carries a value of the kind to the driver (also for a typed NULL).
QMetaType metaTypeOfKind(FieldKind kind) {
    if (isTextKind(kind))
        return QMetaType::fromType<QString>();
    switch (conversionForColumn(kind)) {
    case Conversion::Integer:
        return kindFamily(kind) == KindFamily::LargeInteger ? QMetaType::fromType<qlonglong>()
                                                            : QMetaType::fromType<int>();
    case Conversion::Real:
        return QMetaType::fromType<double>();
    case Conversion::Bit:
        return QMetaType::fromType<bool>();
    case Conversion::Blob:
        return QMetaType::fromType<QByteArray>();
    default:
        // dates and times travel as text: the server converts them for the column
        return QMetaType::fromType<QString>();
    }
}

QVariant odbcValue(FieldKind kind, const QVariant& value) {
    if (value.isNull())
        return QVariant(metaTypeOfKind(kind));
    QVariant v = valueForKind(kind, value);
    switch (v.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return QVariant(neutralText(v));
    case QMetaType::QByteArray:
        if (isTextKind(kind))
            return QVariant(QString::fromUtf8(v.toByteArray()));
        return v;
    case QMetaType::LongLong: {
        const qlonglong n = v.toLongLong();
        if (metaTypeOfKind(kind) == QMetaType::fromType<int>() && n >= INT_MIN && n <= INT_MAX)
            return QVariant(int(n));
        return v;
    }
    default:
        return v;
    }
}

class OdbcStatement : public Statement {
public:
    OdbcStatement(const QSqlDatabase& db, const LexedSql& sql)
        : m_query(db), m_places(sql.paramNames.size()) {
        m_query.setForwardOnly(true);
        QString text;
        text.reserve(sql.text.size());
        int position = 0;
        for (const Token& t : sql.tokens) {
            if (t.kind == TokenKind::Param) {
                text += QLatin1Char('?');
                m_places[t.param].push_back(position++);
            } else {
                text += sql.view(t);
            }
        }
        if (!m_query.prepare(text))
            throw odbcError(m_query.lastError());
    }

    int paramCount() const override { return static_cast<int>(m_places.size()); }
    void reset() override { m_query.finish(); }
    void bind(int index, FieldKind kind, const QVariant& value) override {
        const QVariant v = odbcValue(kind, value);
        for (int place : m_places[index])
            m_query.bindValue(place, v);
    }
    bool execute() override {
        if (!m_query.exec())
            throw odbcError(m_query.lastError());
        m_changes = m_query.isSelect() ? 0 : m_query.numRowsAffected();
        const QSqlRecord record = m_query.record();
        m_columns.clear();
        for (int i = 0; i < record.count(); ++i) {
            const QSqlField f = record.field(i);
            m_columns.push_back({f.name(), kindOfSqlType(f.typeID(), f.metaType())});
        }
        return m_query.isSelect() && next();
    }
    bool next() override {
        if (m_query.next())
            return true;
        if (m_query.lastError().isValid())
            throw odbcError(m_query.lastError());
        return false;
    }
    int changes() const override { return m_changes; }
    int columnCount() const override { return static_cast<int>(m_columns.size()); }
    const QString& columnName(int index) const override { return m_columns[index].name; }
    FieldKind columnKind(int index) const override { return m_columns[index].kind; }
    QVariant value(int index) const override {
        const QVariant v = m_query.value(index);
        if (v.isNull())
            return QVariant();
        return v;
    }

private:
    struct Column {
        QString name;
        FieldKind kind;
    };
    QSqlQuery m_query;
    std::vector<std::vector<int>> m_places; // per parameter, its positions in the text
    std::vector<Column> m_columns;
    int m_changes = 0;
};

} // namespace

QString OdbcBackend::connectionString(const ConnectionDefinition& definition) {
    const QString whole = qEnvironmentVariable("ZUK_ODBC_CONEXAO");
    return whole.isEmpty() ? definition.toOdbcConnectionString() : whole;
}

bool OdbcBackend::sameServer(const ConnectionDefinition& a, const ConnectionDefinition& b) {
    if (a.host.compare(b.host, Qt::CaseInsensitive) == 0 &&
        a.database.compare(b.database, Qt::CaseInsensitive) == 0)
        return true;
    try {
        return connectionString(a) == connectionString(b);
    } catch (const DbError&) {
        return false; // a definition that cannot be opened reaches no database
    }
}

OdbcBackend::OdbcBackend(const ConnectionDefinition& definition) {
    static QAtomicInt counter;
    m_name = QStringLiteral("zuk-odbc-%1").arg(counter.fetchAndAddRelaxed(1));
    // first, so that an address that cannot be used is told as such on any machine
    const QString text = connectionString(definition);
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        throw DbError(QStringLiteral("O driver ODBC do Qt (QODBC) não está instalado: instale o "
                                     "pacote libqt6sql6-odbc."),
                      kNativeError);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
    db.setDatabaseName(text);
    if (!db.open()) {
        const DbError error = odbcError(db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw error;
    }
}

OdbcBackend::~OdbcBackend() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

std::unique_ptr<Statement> OdbcBackend::prepare(const LexedSql& sql) {
    return std::make_unique<OdbcStatement>(QSqlDatabase::database(m_name, false), sql);
}

void OdbcBackend::begin() {
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.transaction())
        throw odbcError(db.lastError());
}

void OdbcBackend::commit() {
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.commit())
        throw odbcError(db.lastError());
}

void OdbcBackend::rollback() {
    QSqlDatabase db = QSqlDatabase::database(m_name, false);
    if (!db.rollback())
        throw odbcError(db.lastError());
}

} // namespace zuk::db
