#include "apoio/EstadoProcesso.h"
#include "db/DbError.h"
#include "db/OdbcBackend.h"

#include <QSqlError>
#include <QTest>

using namespace zuk::db;

// How a failure reported by Qt's SQL layer becomes the data layer's error: the database's text,
// and whether the connection itself failed, told by the error's type and its SQLSTATEs.
class TestOdbcError : public QObject {
    Q_OBJECT

private slots:
    void init() { zuk::teste::ReiniciarEstado(); }
    void cleanup() { zuk::teste::ReiniciarEstado(); }
    void scopeFollowsTheSqlState_data();
    void scopeFollowsTheSqlState();
};

void TestOdbcError::scopeFollowsTheSqlState_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("codes");
    QTest::addColumn<bool>("connectionFailure");
    const int statement = QSqlError::StatementError;
    QTest::newRow("integrity constraint") << statement << "23000" << false;
    QTest::newRow("string data truncated") << statement << "22001" << false;
    QTest::newRow("syntax or missing table") << statement << "42S02" << false;
    QTest::newRow("general error") << statement << "HY000" << false;
    QTest::newRow("native number only") << statement << "-193" << false;
    QTest::newRow("no code") << statement << "" << false;
    QTest::newRow("communication link failure") << statement << "08S01" << true;
    QTest::newRow("connection does not exist") << statement << "08003" << true;
    QTest::newRow("lower case") << statement << "08s01" << true;
    QTest::newRow("timeout expired") << statement << "HYT00" << true;
    QTest::newRow("connection timeout") << statement << "HYT01" << true;
    QTest::newRow("old timeout code") << statement << "S1T00" << true;
    QTest::newRow("serialization failure") << statement << "40001" << true;
    QTest::newRow("deadlock") << statement << "40P01" << true;
    QTest::newRow("among other codes") << statement << "01000;08S01" << true;
    QTest::newRow("a longer code is not a state") << statement << "080010" << false;
    QTest::newRow("opening failed") << int(QSqlError::ConnectionError) << "" << true;
    QTest::newRow("transaction refused") << int(QSqlError::TransactionError) << "25000" << false;
}

void TestOdbcError::scopeFollowsTheSqlState() {
    QFETCH(int, type);
    QFETCH(QString, codes);
    QFETCH(bool, connectionFailure);
    const QSqlError error(QStringLiteral("QODBC: Unable to execute statement"),
                          QStringLiteral("[driver] o que o servidor disse"),
                          QSqlError::ErrorType(type), codes);
    const DbError e = odbcError(error);
    QCOMPARE(e.connectionFailure(), connectionFailure);
    QCOMPARE(e.message(), QStringLiteral("[driver] o que o servidor disse"));
    QCOMPARE(e.className(), QStringLiteral("EODBCNativeException"));
}

QTEST_GUILESS_MAIN(TestOdbcError)
#include "tst_OdbcError.moc"
