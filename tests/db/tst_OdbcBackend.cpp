#include "apoio/EstadoProcesso.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "SqliteFolder.h"

#include <QSqlDatabase>
#include <QTest>

using namespace zuk::db;
using namespace zuk::teste;

// The ODBC backend through Qt's ODBC driver, against a SQLite file reached by unixODBC's SQLite
// driver: binding by position, a name used twice, NULLs and kinds. Skipped where that driver or
// Qt's ODBC plugin is not installed.
class TestOdbcBackend : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bindsAndReadsBack();
    void failuresCarryTheDriversMessage();
    void transactionsCommitOrUndo_data();
    void transactionsCommitOrUndo();

private:
    std::unique_ptr<SqliteFolder> m_folder;
    std::unique_ptr<Connection> m_connection;
};

void TestOdbcBackend::init() {
    zuk::teste::ReiniciarEstado();
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QODBC")))
        QSKIP("Qt's ODBC driver is not installed");
    m_folder = std::make_unique<SqliteFolder>();
    m_folder->create(QStringLiteral("erp.db"),
                     "CREATE TABLE T (ID INTEGER PRIMARY KEY, NOME VARCHAR(40), VALOR DOUBLE,"
                     " QTD INTEGER);");
    qputenv("ZUK_DRIVER", "ODBC");
    // the whole connection string, in place of the production server's
    qputenv("ZUK_ODBC_CONEXAO", QByteArray("Driver={SQLite3};Database=") +
                                    m_folder->path(QStringLiteral("erp.db")).toUtf8() + ";");
    m_connection = SqliteFolder::connect(QStringLiteral("erp"));
    try {
        m_connection->open();
    } catch (const DbError& e) {
        QSKIP(qPrintable(QStringLiteral("the SQLite ODBC driver is not usable here: ") +
                         e.message()));
    }
}

void TestOdbcBackend::cleanup() {
    m_connection.reset();
    m_folder.reset();
    qputenv("ZUK_DRIVER", "SQLITE");
    qunsetenv("ZUK_ODBC_CONEXAO");
    zuk::teste::ReiniciarEstado();
}

void TestOdbcBackend::bindsAndReadsBack() {
    Query insert(*m_connection,
                 QStringLiteral("INSERT INTO T (ID, NOME, VALOR, QTD) VALUES (:ID, :NOME, :VALOR, "
                                ":QTD)"));
    insert.setValue(QStringLiteral("ID"), FieldKind::ftInteger, 1);
    insert.setValue(QStringLiteral("NOME"), FieldKind::ftString, QStringLiteral("Ação 'x'"));
    insert.setValue(QStringLiteral("VALOR"), FieldKind::ftFloat, 2.5);
    insert.setNull(QStringLiteral("QTD"), FieldKind::ftInteger);
    QCOMPARE(insert.exec(), 1);
    insert.setValue(QStringLiteral("ID"), FieldKind::ftInteger, 2);
    insert.setNull(QStringLiteral("NOME"), FieldKind::ftString);
    insert.setNull(QStringLiteral("VALOR"), FieldKind::ftFloat);
    insert.setValue(QStringLiteral("QTD"), FieldKind::ftInteger, 7);
    QCOMPARE(insert.exec(), 1);

    Query q(*m_connection, QStringLiteral("SELECT ID, NOME, VALOR, QTD FROM T WHERE ID = :ID OR "
                                          "ID = :ID + 1 ORDER BY ID"));
    q.setValue(QStringLiteral("id"), 1);
    q.open();
    QVERIFY(!q.eof());
    QCOMPARE(q.field(QStringLiteral("NOME")).asString(), QStringLiteral("Ação 'x'"));
    QCOMPARE(q.field(QStringLiteral("VALOR")).asFloat(), 2.5);
    QVERIFY(q.field(QStringLiteral("QTD")).isNull());
    QCOMPARE(q.fieldKind(q.fieldIndex(QStringLiteral("ID"))), FieldKind::ftInteger);
    QCOMPARE(q.fieldKind(q.fieldIndex(QStringLiteral("VALOR"))), FieldKind::ftFloat);
    q.next();
    QVERIFY(!q.eof());
    QCOMPARE(q.field(QStringLiteral("ID")).asInteger(), 2);
    QVERIFY(q.field(QStringLiteral("NOME")).isNull());
    QVERIFY(q.field(QStringLiteral("VALOR")).isNull());
    QCOMPARE(q.field(QStringLiteral("QTD")).asInteger(), 7);
    q.next();
    QVERIFY(q.eof());

    // an unbound name is refused here as well
    Query missing(*m_connection, QStringLiteral("SELECT * FROM T WHERE ID = :ID"));
    QVERIFY_THROWS_EXCEPTION(DbError, missing.open());
}

void TestOdbcBackend::failuresCarryTheDriversMessage() {
    Query q(*m_connection, QStringLiteral("SELECT * FROM NADA"));
    try {
        q.open();
        QFAIL("a missing table was read");
    } catch (const DbError& e) {
        QVERIFY2(e.message().contains(QLatin1String("NADA")), qPrintable(e.message()));
        QCOMPARE(e.className(), QStringLiteral("EODBCNativeException"));
        QVERIFY(!e.connectionFailure()); // the statement failed, not the connection
    }
}

void TestOdbcBackend::transactionsCommitOrUndo_data() {
    QTest::addColumn<bool>("commit");
    QTest::newRow("committed") << true;
    QTest::newRow("left without commit") << false;
}

// A delete and an insert in one transaction take effect together, or not at all; afterwards
// statements commit by themselves again.
void TestOdbcBackend::transactionsCommitOrUndo() {
    QFETCH(bool, commit);
    Query(*m_connection, QStringLiteral("INSERT INTO T (ID, NOME) VALUES (1, 'antes')")).exec();
    {
        Transaction t(*m_connection);
        Query(*m_connection, QStringLiteral("DELETE FROM T")).exec();
        Query(*m_connection, QStringLiteral("INSERT INTO T (ID, NOME) VALUES (2, 'depois')"))
            .exec();
        if (commit)
            t.commit();
    }
    Query(*m_connection, QStringLiteral("INSERT INTO T (ID, NOME) VALUES (3, 'sozinha')")).exec();
    Query q(*m_connection, QStringLiteral("SELECT NOME FROM T ORDER BY ID"));
    QStringList nomes;
    for (q.open(); !q.eof(); q.next())
        nomes << q.field(QStringLiteral("NOME")).asString();
    QCOMPARE(nomes,
             commit ? QStringList({"depois", "sozinha"}) : QStringList({"antes", "sozinha"}));
}

QTEST_GUILESS_MAIN(TestOdbcBackend)
#include "tst_OdbcBackend.moc"
