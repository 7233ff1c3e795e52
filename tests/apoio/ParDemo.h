#pragma once

// Shared by every test folder: a tiny demo pair of ERP databases in a temporary folder, and a
// few SQLite look-ups that check a database file without going through the data layer.
//
//   zuk::teste::ParDemo par;                     // ORIGEM.db + CONTINGENCIA.db, ZUK_DADOS set
//   open the data layer's connections on par.nomeOrigem() / par.nomeContingencia() ...
//   QCOMPARE(zuk::teste::Contar(par.contingencia(), "TBUNICLIFOR"), 42);
//   auto linha = zuk::teste::LinhaComoTexto(par.origem(), "SELECT NOME FROM TBGERSENHA");
//
// Link the test with zuk_demo (and SQLite::SQLite3, which it brings).

#include "DadosDemo.h"
#include "GeradorDemo.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include <sqlite3.h>
#include <stdexcept>

namespace zuk::teste {

// The fixed generation day, seed and scale of the test pair: every test sees the same data.
inline const QDate kHojeDemo{2026, 6, 15};
inline constexpr quint64 kSementeDemo = 20240601;
inline constexpr double kEscalaDemo = 0.02; // about 1,400 origin rows, built in a blink

class ParDemo {
public:
    // Builds the pair in a fresh temporary folder and points ZUK_DADOS at it, so the data
    // layer opens "ORIGEM" and "CONTINGENCIA" there. The previous ZUK_DADOS comes back when
    // the fixture goes. Throws std::runtime_error when the pair cannot be made.
    explicit ParDemo(double escala = kEscalaDemo, QDate hoje = kHojeDemo,
                     quint64 semente = kSementeDemo)
        : m_dadosAntes(qgetenv("ZUK_DADOS")), m_tinhaDados(qEnvironmentVariableIsSet("ZUK_DADOS")) {
        if (!m_pasta.isValid())
            throw std::runtime_error("QTemporaryDir: " + m_pasta.errorString().toStdString());
        demo::OpcoesDemo opcoes;
        opcoes.escala = escala;
        opcoes.hoje = hoje;
        opcoes.semente = semente;
        m_resultado = demo::CriarParDemo(m_pasta.path(), opcoes);
        qputenv("ZUK_DADOS", QFile::encodeName(m_pasta.path()));
    }
    ~ParDemo() {
        if (m_tinhaDados)
            qputenv("ZUK_DADOS", m_dadosAntes);
        else
            qunsetenv("ZUK_DADOS");
    }
    ParDemo(const ParDemo&) = delete;
    ParDemo& operator=(const ParDemo&) = delete;

    QString pasta() const { return m_pasta.path(); }
    // Full paths of the two files.
    QString origem() const { return m_resultado.origem; }
    QString contingencia() const { return m_resultado.contingencia; }
    // The database names the system opens them by.
    static QString nomeOrigem() { return demo::kNomeOrigem; }
    static QString nomeContingencia() { return demo::kNomeContingencia; }
    // Rows per table as generated.
    const demo::ResultadoDemo& resultado() const { return m_resultado; }

private:
    QTemporaryDir m_pasta;
    QByteArray m_dadosAntes;
    bool m_tinhaDados;
    demo::ResultadoDemo m_resultado;
};

namespace detalhe {
// One connection for one look-up: opened read-write (never created), closed on return.
class Arquivo {
public:
    explicit Arquivo(const QString& arquivo) {
        if (sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &m_db, SQLITE_OPEN_READWRITE,
                            nullptr) != SQLITE_OK)
            falhar(arquivo);
        sqlite3_busy_timeout(m_db, 5000);
    }
    ~Arquivo() { sqlite3_close(m_db); }
    Arquivo(const Arquivo&) = delete;
    Arquivo& operator=(const Arquivo&) = delete;
    sqlite3* db() const { return m_db; }
    [[noreturn]] void falhar(const QString& contexto) const {
        throw std::runtime_error(contexto.toStdString() + ": " +
                                 (m_db ? sqlite3_errmsg(m_db) : "sem memória"));
    }

private:
    sqlite3* m_db = nullptr;
};
} // namespace detalhe

// Every row of `sql` with SQLite's own types: qint64, double, QString, QByteArray, or a null
// QVariant for NULL. A text that is not valid UTF-8 comes as its bytes (QByteArray), so that it
// cannot pass for the text a decoder would make of it.
inline QList<QVariantList> Linhas(const QString& arquivo, const QString& sql) {
    detalhe::Arquivo a(arquivo);
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(a.db(), sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
        a.falhar(sql);
    QList<QVariantList> resultado;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        QVariantList linha;
        for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
            switch (sqlite3_column_type(stmt, c)) {
            case SQLITE_INTEGER:
                linha << QVariant::fromValue<qint64>(sqlite3_column_int64(stmt, c));
                break;
            case SQLITE_FLOAT:
                linha << sqlite3_column_double(stmt, c);
                break;
            case SQLITE_TEXT: {
                const QByteArrayView texto(
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)),
                    sqlite3_column_bytes(stmt, c));
                if (texto.isValidUtf8())
                    linha << QString::fromUtf8(texto);
                else
                    linha << texto.toByteArray();
                break;
            }
            case SQLITE_BLOB: {
                const auto* p = static_cast<const char*>(sqlite3_column_blob(stmt, c));
                linha << QByteArray(p ? p : "", sqlite3_column_bytes(stmt, c));
                break;
            }
            default:
                linha << QVariant();
            }
        }
        resultado << linha;
    }
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE)
        a.falhar(sql);
    return resultado;
}

// The first row of `sql` as texts: NULL gives a null QString, bytes their upper-case hex.
// No row gives an empty list.
inline QStringList LinhaComoTexto(const QString& arquivo, const QString& sql) {
    const auto todas = Linhas(arquivo, sql);
    QStringList textos;
    if (todas.isEmpty())
        return textos;
    for (const QVariant& v : todas.first()) {
        if (v.isNull())
            textos << QString();
        else if (v.typeId() == QMetaType::QByteArray)
            textos << QString::fromLatin1(v.toByteArray().toHex().toUpper());
        else
            textos << v.toString();
    }
    return textos;
}

// SELECT COUNT(*) FROM tabela [WHERE condicao]
inline qint64 Contar(const QString& arquivo, const QString& tabela,
                     const QString& condicao = QString()) {
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + tabela;
    if (!condicao.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicao;
    return Linhas(arquivo, sql).first().first().toLongLong();
}

// Runs statements that bend a database for one test (sqlite3_exec).
inline void Executar(const QString& arquivo, const QString& sql) {
    detalhe::Arquivo a(arquivo);
    char* erro = nullptr;
    if (sqlite3_exec(a.db(), sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
        const std::string msg = erro ? erro : "erro";
        sqlite3_free(erro);
        throw std::runtime_error(sql.toStdString() + ": " + msg);
    }
}

} // namespace zuk::teste
