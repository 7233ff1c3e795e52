#pragma once

#include <QString>

#include <sqlite3.h>
#include <stdexcept>

namespace zuk::bench {

// A SQLite file opened as the data layer opens it: main schema named DBA, WAL journal,
// synchronous NORMAL, a busy timeout. Autocommit: every statement commits by itself.
class Banco {
public:
    explicit Banco(const QString& arquivo);
    ~Banco();
    Banco(const Banco&) = delete;
    Banco& operator=(const Banco&) = delete;

    sqlite3* db() const { return m_db; }
    void executar(const QString& sql);

private:
    sqlite3* m_db = nullptr;
};

// One prepared statement; reset and reused.
class Comando {
public:
    Comando(Banco& banco, const QString& sql);
    ~Comando();
    Comando(const Comando&) = delete;
    Comando& operator=(const Comando&) = delete;

    sqlite3_stmt* stmt() const { return m_stmt; }
    bool passo(); // true while a row is there; throws on failure
    void reiniciar() { sqlite3_reset(m_stmt); }
    int parametro(const QString& nome) const; // 0 when missing
    QString texto(int coluna) const;
    sqlite3_int64 inteiro(int coluna) const { return sqlite3_column_int64(m_stmt, coluna); }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

struct FalhaSqlite : std::runtime_error {
    using std::runtime_error::runtime_error;
};

} // namespace zuk::bench
