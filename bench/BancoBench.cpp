/*
 * Thin wrappers over the SQLite C API that turn each failing call into a FalhaSqlite carrying the
 * statement or file plus SQLite's message. Banco owns one connection, configured once in its
 * constructor. Comando borrows that connection's handle to prepare a single statement, so a
 * Comando must be destroyed before its Banco. Callers step a Comando with passo, read its columns,
 * and call reiniciar before binding the next row.
 */
#include "BancoBench.h"

namespace zuk::bench {

namespace {
// Never returns: it always throws, and the message is taken from the connection's last error.
[[noreturn]] void Falhar(sqlite3* db, const QString& contexto) {
    throw FalhaSqlite(
        (contexto + QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db))).toStdString());
}
} // namespace

Banco::Banco(const QString& arquivo) {
    if (sqlite3_open_v2(arquivo.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK)
        Falhar(m_db, arquivo);
    // Renames the main schema so that names qualified as DBA.TABLE resolve against this file.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_MAINDBNAME, "DBA");
    sqlite3_busy_timeout(m_db, 5000);
    executar(QStringLiteral("PRAGMA journal_mode=WAL"));
    executar(QStringLiteral("PRAGMA synchronous=NORMAL"));
}

Banco::~Banco() {
    sqlite3_close_v2(m_db);
}

void Banco::executar(const QString& sql) {
    char* erro = nullptr;
    if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
        const QString mensagem = QString::fromUtf8(erro);
        sqlite3_free(erro);
        throw FalhaSqlite((sql + QStringLiteral(": ") + mensagem).toStdString());
    }
}

Comando::Comando(Banco& banco, const QString& sql) : m_db(banco.db()) {
    const QByteArray texto = sql.toUtf8();
    if (sqlite3_prepare_v2(m_db, texto.constData(), int(texto.size()), &m_stmt, nullptr) !=
        SQLITE_OK)
        Falhar(m_db, sql);
}

Comando::~Comando() {
    sqlite3_finalize(m_stmt);
}

bool Comando::passo() {
    const int rc = sqlite3_step(m_stmt);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    // Falhar does not return, so no value is needed after it.
    Falhar(m_db, QString::fromUtf8(sqlite3_sql(m_stmt)));
}

int Comando::parametro(const QString& nome) const {
    return sqlite3_bind_parameter_index(m_stmt, (QLatin1Char(':') + nome).toUtf8().constData());
}

QString Comando::texto(int coluna) const {
    return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, coluna)),
                             sqlite3_column_bytes(m_stmt, coluna));
}

} // namespace zuk::bench
