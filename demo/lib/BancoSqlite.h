#pragma once

#include "Valor.h"

#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zuk::demo {

// The few SQLite calls the generator needs; every failure throws std::runtime_error with
// SQLite's own message. Only the generator writes the demo files, so it talks to SQLite
// directly and needs nothing of the data layer.
class BancoSqlite {
public:
    explicit BancoSqlite(const std::string& arquivo); // creates the file
    ~BancoSqlite();
    BancoSqlite(const BancoSqlite&) = delete;
    BancoSqlite& operator=(const BancoSqlite&) = delete;

    void executar(const char* sql); // one or more statements
    sqlite3* handle() const { return m_db; }

    struct Coluna {
        std::string nome;
        std::string tipo; // declared type as written, e.g. "VARCHAR(60)"
        bool naoNulo = false;
        int posicaoChave = 0; // 1-based position in the primary key, 0 outside it
        bool temPadrao = false;
    };
    std::vector<Coluna> colunas(const std::string& tabela);
    std::vector<std::string> tabelas(); // in the order they were created

private:
    [[noreturn]] void falhar(const std::string& contexto) const;
    sqlite3* m_db = nullptr;
};

// A prepared INSERT of every column of one table, bound from Valor objects.
class InsercaoSqlite {
public:
    InsercaoSqlite(BancoSqlite& banco, const std::string& tabela,
                   const std::vector<std::string>& colunas);
    ~InsercaoSqlite();
    InsercaoSqlite(const InsercaoSqlite&) = delete;
    InsercaoSqlite& operator=(const InsercaoSqlite&) = delete;

    void inserir(const std::vector<Valor>& valores);

private:
    BancoSqlite& m_banco;
    sqlite3_stmt* m_stmt = nullptr;
    std::string m_tabela;
};

} // namespace zuk::demo
