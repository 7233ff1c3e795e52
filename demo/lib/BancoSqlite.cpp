/*
 * Wraps the few SQLite C calls the demo generator uses. BancoSqlite owns one connection; it runs
 * batches of SQL and reads a table's columns or the list of tables in creation order.
 * InsercaoSqlite prepares one INSERT on that connection and binds one row of Valor per call,
 * resetting the statement so the same statement serves every row. Every failure becomes
 * std::runtime_error carrying SQLite's message, and the BancoSqlite must outlive any
 * InsercaoSqlite made from it.
 */
#include "BancoSqlite.h"

#include <sqlite3.h>
#include <stdexcept>

namespace zuk::demo {

BancoSqlite::BancoSqlite(const std::string& arquivo) {
    const int rc = sqlite3_open_v2(arquivo.c_str(), &m_db,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails. That handle holds the error text
    // and must still be closed; only when no handle came back does the message come from the
    // result code alone.
    if (rc != SQLITE_OK) {
        const std::string msg = m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc);
        sqlite3_close(m_db);
        m_db = nullptr;
        throw std::runtime_error("Não foi possível criar " + arquivo + ": " + msg);
    }
}

BancoSqlite::~BancoSqlite() {
    // Closing a null handle is a no-op, so a connection whose open failed is not closed twice.
    sqlite3_close(m_db);
}

void BancoSqlite::falhar(const std::string& contexto) const {
    throw std::runtime_error(contexto + ": " + sqlite3_errmsg(m_db));
}

void BancoSqlite::executar(const char* sql) {
    char* erro = nullptr;
    // sqlite3_exec runs each statement in the string in turn and stops at the first failure. Its
    // error text is allocated by SQLite and must be released with sqlite3_free.
    if (sqlite3_exec(m_db, sql, nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string msg = erro ? erro : "erro desconhecido";
        sqlite3_free(erro);
        throw std::runtime_error(std::string("Falha no SQL do banco de demonstração: ") + msg);
    }
}

std::vector<BancoSqlite::Coluna> BancoSqlite::colunas(const std::string& tabela) {
    std::vector<Coluna> resultado;
    sqlite3_stmt* stmt = nullptr;
    const std::string sql = "PRAGMA table_info(" + tabela + ")";
    if (sqlite3_prepare_v2(m_db, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK)
        falhar(sql);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        auto texto = [&](int i) {
            const auto* t = sqlite3_column_text(stmt, i);
            return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
        };
        Coluna c;
        c.nome = texto(1);
        c.tipo = texto(2);
        c.naoNulo = sqlite3_column_int(stmt, 3) != 0;
        c.temPadrao = sqlite3_column_type(stmt, 4) != SQLITE_NULL;
        c.posicaoChave = sqlite3_column_int(stmt, 5);
        resultado.push_back(std::move(c));
    }
    sqlite3_finalize(stmt);
    // table_info yields no rows for a table that does not exist, so an empty list is reported as
    // an unknown table.
    if (resultado.empty())
        throw std::runtime_error("Tabela sem colunas no esquema de demonstração: " + tabela);
    return resultado;
}

std::vector<std::string> BancoSqlite::tabelas() {
    std::vector<std::string> nomes;
    sqlite3_stmt* stmt = nullptr;
    const char* sql = "SELECT name FROM sqlite_schema WHERE type = 'table' ORDER BY rowid";
    if (sqlite3_prepare_v2(m_db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        falhar(sql);
    while (sqlite3_step(stmt) == SQLITE_ROW)
        nomes.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return nomes;
}

InsercaoSqlite::InsercaoSqlite(BancoSqlite& banco, const std::string& tabela,
                               const std::vector<std::string>& colunas)
    : m_banco(banco), m_tabela(tabela) {
    // For columns A and B of table T this builds "INSERT INTO T (A,B) VALUES (?,?)", one
    // placeholder per column in the given order.
    std::string sql = "INSERT INTO " + tabela + " (";
    std::string marcas;
    for (size_t i = 0; i < colunas.size(); ++i) {
        sql += (i ? "," : "") + colunas[i];
        marcas += i ? ",?" : "?";
    }
    sql += ") VALUES (" + marcas + ")";
    if (sqlite3_prepare_v2(banco.handle(), sql.c_str(), -1, &m_stmt, nullptr) != SQLITE_OK)
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(banco.handle()));
}

InsercaoSqlite::~InsercaoSqlite() {
    sqlite3_finalize(m_stmt);
}

// Parameters are 1-based, so valores[0] binds to ?1. valores is expected to hold one value per
// column, in the constructor's order.
void InsercaoSqlite::inserir(const std::vector<Valor>& valores) {
    for (size_t i = 0; i < valores.size(); ++i) {
        const Valor& v = valores[i];
        const int p = static_cast<int>(i) + 1;
        switch (v.tipo) {
        case Valor::Tipo::Nulo:
            sqlite3_bind_null(m_stmt, p);
            break;
        case Valor::Tipo::Inteiro:
            sqlite3_bind_int64(m_stmt, p, v.inteiro);
            break;
        case Valor::Tipo::Real:
            sqlite3_bind_double(m_stmt, p, v.real);
            break;
        case Valor::Tipo::Texto:
            // SQLITE_STATIC keeps the pointer rather than a copy, so the strings in valores must
            // stay unchanged until the step below has run.
            sqlite3_bind_text(m_stmt, p, v.texto.data(), static_cast<int>(v.texto.size()),
                              SQLITE_STATIC);
            break;
        case Valor::Tipo::Binario:
            // An empty value stays an empty blob, never NULL: a zero-length blob needs a
            // non-null pointer.
            sqlite3_bind_blob(m_stmt, p, v.texto.data(), static_cast<int>(v.texto.size()),
                              SQLITE_STATIC);
            break;
        }
    }
    // The message is read before the reset. The statement is reset on both paths so the next call
    // starts clean.
    if (sqlite3_step(m_stmt) != SQLITE_DONE) {
        const std::string msg = sqlite3_errmsg(m_banco.handle());
        sqlite3_reset(m_stmt);
        throw std::runtime_error("INSERT em " + m_tabela + ": " + msg);
    }
    sqlite3_reset(m_stmt);
}

} // namespace zuk::demo
