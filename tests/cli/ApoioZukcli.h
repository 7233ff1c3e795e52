#pragma once

// Support for the tests that drive zukcli as a process: a demo pair in a temporary folder, a
// settings home of its own, the process run with the environment a user would give it, and
// plain SQLite reads of the two files to check what the run left behind.

#include "apoio/ParDemo.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <optional>
#include <sqlite3.h>
#include <stdexcept>

namespace zuk::teste {

inline const QString kSenhaGerente = QStringLiteral("hv3r@KK");
inline const QString kSenhaUsuario = QStringLiteral("hv3r@LL");

// Every column of TBZUKPARAMETROS that a switch is stored in.
inline const QString kTodosOsGrupos = QStringLiteral(
    "CadastrosGerais_Replicar,CadastrosGerais_Atualizar,CadastrosGerais_NCMReplicar,"
    "CadastrosGerais_NCMAtualizar,CadastrosGerais_CentroDeCusto,CadastrosGerais_InfoContabil,"
    "Clientes_Replicar,Clientes_Atualizar,Clientes_Regra,Produtos_Replicar,Produtos_Atualizar,"
    "Produtos_Custo,Produtos_Almox,Preco_Replicar,Preco_Atualizar,Forprod_Replicar,"
    "Forprod_Atualizar,Entrada_Replicar");

struct Execucao {
    int codigo = -1;
    QByteArray saida; // stdout
    QByteArray erros; // stderr

    QJsonObject json() const { return QJsonDocument::fromJson(saida).object(); }
    QString textoErros() const { return QString::fromUtf8(erros); }
    // stderr without the moment (ISO 8601 and a blank) that starts each of its lines away from
    // a terminal
    QString textoErrosSemCarimbo() const {
        static const QRegularExpression carimbo(
            QStringLiteral(
                "^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}(Z|[+-]\\d\\d:\\d\\d) "),
            QRegularExpression::MultilineOption);
        return textoErros().remove(carimbo);
    }
    QString textoSaida() const { return QString::fromUtf8(saida); }
};

// A small SQLite session on one of the demo files, for the checks (never through zukcli's
// own data layer, so a fault there cannot hide itself).
class Sqlite {
public:
    explicit Sqlite(const QString& arquivo) {
        if (sqlite3_open_v2(arquivo.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) !=
            SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        sqlite3_busy_timeout(m_db, 10000);
    }
    ~Sqlite() { sqlite3_close_v2(m_db); }
    Sqlite(const Sqlite&) = delete;
    Sqlite& operator=(const Sqlite&) = delete;

    // Runs statements; throws with SQLite's message.
    void executar(const QString& sql) {
        char* erro = nullptr;
        if (sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &erro) != SQLITE_OK) {
            const std::string m = erro ? erro : "erro";
            sqlite3_free(erro);
            throw std::runtime_error(m + " in: " + sql.toStdString());
        }
    }

    // Every row as its columns' values written by SQLite's quote(): NULL, numbers, 'text'
    // and X'blob' stay distinct and exact. Text parameters are bound in order.
    QList<QStringList> linhas(const QString& sql, const QStringList& valores = {}) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(m_db)) +
                                     " in: " + sql.toStdString());
        for (int i = 0; i < valores.size(); ++i) {
            const QByteArray v = valores[i].toUtf8();
            sqlite3_bind_text(st, i + 1, v.constData(), int(v.size()), SQLITE_TRANSIENT);
        }
        QList<QStringList> resultado;
        int rc;
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            QStringList linha;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                linha << (t ? QString::fromUtf8(t, sqlite3_column_bytes(st, c))
                            : QStringLiteral("<NULL>"));
            }
            resultado << linha;
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(sqlite3_errmsg(m_db));
        return resultado;
    }

    QString valor(const QString& sql, const QStringList& valores = {}) {
        const auto r = linhas(sql, valores);
        return r.isEmpty() ? QString() : r.first().value(0);
    }

    QStringList colunas(const QString& tabela) {
        QStringList nomes;
        for (const QStringList& l : linhas(QStringLiteral("PRAGMA table_info(%1)").arg(tabela)))
            nomes << l.value(1);
        return nomes;
    }

    QStringList tabelas() {
        QStringList nomes;
        for (const QStringList& l :
             linhas(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND "
                                   "name NOT LIKE 'sqlite_%' ORDER BY name")))
            nomes << l.value(0);
        return nomes;
    }

    // The whole content of a table, one exact text per row, sorted: equal lists, equal tables.
    QStringList conteudo(const QString& tabela, const QStringList& semColunas = {}) {
        QStringList partes;
        for (const QString& c : colunas(tabela))
            if (!semColunas.contains(c, Qt::CaseInsensitive))
                partes << QStringLiteral("quote(\"%1\")").arg(c);
        QStringList linhasTexto;
        for (const QStringList& l :
             linhas(QStringLiteral("SELECT %1 FROM \"%2\"")
                        .arg(partes.join(QStringLiteral(" || '|' || ")), tabela)))
            linhasTexto << l.value(0);
        std::sort(linhasTexto.begin(), linhasTexto.end());
        return linhasTexto;
    }

    // Every table's content, for "nothing else changed" checks.
    QMap<QString, QStringList> tudo(const QStringList& semTabelas = {}) {
        QMap<QString, QStringList> mapa;
        for (const QString& t : tabelas())
            if (!semTabelas.contains(t, Qt::CaseInsensitive))
                mapa.insert(t, conteudo(t));
        return mapa;
    }

private:
    sqlite3* m_db = nullptr;
};

// A demo pair (ORIGEM and CONTINGENCIA) in a temporary folder, with a working directory and a
// settings home of its own, and zukcli started on it.
class ParCli {
public:
    // Without a pair: the folders only, for what fails before any database is opened.
    explicit ParCli(bool comPar = true) {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder");
        QDir(m_dir.path()).mkpath(QStringLiteral("trabalho"));
        if (comPar)
            m_par.emplace();
    }

    // zukcli on the ODBC backend, the two files reached as SQLite data sources of unixODBC's
    // SQLite driver, instead of the embedded backend.
    void usarOdbc() { m_odbc = true; }

    QString dados() const {
        return m_par ? m_par->pasta() : m_dir.filePath(QStringLiteral("dados"));
    }
    QString trabalho() const { return m_dir.filePath(QStringLiteral("trabalho")); }
    QString pasta() const { return m_dir.path(); }
    QString origem() const { return m_par->origem(); }
    QString destino() const { return m_par->contingencia(); }

    // The environment of a user: the data folder, a settings home of our own, the password
    // (a null text leaves ZUK_SENHA unset).
    QProcessEnvironment ambiente(const QString& senha = kSenhaGerente) const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("ZUK_DRIVER"),
                   m_odbc ? QStringLiteral("ODBC") : QStringLiteral("SQLITE"));
        if (m_odbc) {
            env.insert(QStringLiteral("ZUK_ODBC_DRIVER"), QStringLiteral("SQLite3"));
            env.remove(QStringLiteral("ZUK_ODBC_CONEXAO"));
        }
        env.insert(QStringLiteral("ZUK_DADOS"), dados());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("HOME"), m_dir.filePath(QStringLiteral("home")));
        env.remove(QStringLiteral("ZUK_SENHA"));
        if (!senha.isNull())
            env.insert(QStringLiteral("ZUK_SENHA"), senha);
        return env;
    }

    // The arguments preceded by the addresses of the pair.
    static QStringList comEnderecos(const QStringList& argumentos) {
        return QStringList{QStringLiteral("--origem"), QStringLiteral("ORIGEM"),
                           QStringLiteral("--destino"), QStringLiteral("CONTINGENCIA")} +
               argumentos;
    }

    void preparar(QProcess& p, const QStringList& argumentos,
                  const QProcessEnvironment& env) const {
        p.setProgram(QStringLiteral(ZUKCLI));
        p.setArguments(argumentos);
        p.setProcessEnvironment(env);
        p.setWorkingDirectory(trabalho());
    }

    Execucao rodarSemEnderecos(const QStringList& argumentos,
                               const QProcessEnvironment& env) const {
        QProcess p;
        preparar(p, argumentos, env);
        p.start();
        p.closeWriteChannel();
        if (!p.waitForFinished(600000))
            throw std::runtime_error("zukcli did not end");
        return Execucao{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                        p.readAllStandardOutput(), p.readAllStandardError()};
    }

    Execucao rodar(const QStringList& argumentos, const QString& senha = kSenhaGerente) const {
        return rodarSemEnderecos(comEnderecos(argumentos), ambiente(senha));
    }

    // Switches on the given columns of TBZUKPARAMETROS for the manager (creating his row, in
    // which a first login leaves the inbound invoices on) and off the others named.
    void ligar(const QString& colunas = kTodosOsGrupos, const QString& desligar = {}) const {
        QStringList args{QStringLiteral("parametros"), QStringLiteral("--usuario"),
                         QStringLiteral("ZUKGERENTE"), QStringLiteral("--ligar"), colunas};
        if (!desligar.isEmpty())
            args << QStringLiteral("--desligar") << desligar;
        const Execucao e = rodar(args);
        if (e.codigo != 0)
            throw std::runtime_error("parametros failed: " + e.erros.toStdString());
    }

private:
    QTemporaryDir m_dir;
    std::optional<teste::ParDemo> m_par;
    bool m_odbc = false;
};

// A run stopped by the progress display's test hook after N rows: the test acts on the
// databases while zukcli waits, then lets it go on (or kills it).
class RunPausado {
public:
    // With `tabela`, only that table's rows count.
    RunPausado(const ParCli& par, const QStringList& argumentos, int linhas,
               const QString& tabela = {}, const QString& nome = QStringLiteral("continuar"))
        : m_sinal(par.pasta() + QLatin1Char('/') + nome) {
        QProcessEnvironment env = par.ambiente();
        env.insert(QStringLiteral("ZUK_TESTE_PAUSA_APOS_LINHAS"), QString::number(linhas));
        env.insert(QStringLiteral("ZUK_TESTE_PAUSA_ARQUIVO"), m_sinal);
        if (!tabela.isEmpty())
            env.insert(QStringLiteral("ZUK_TESTE_PAUSA_TABELA"), tabela);
        par.preparar(m_processo, ParCli::comEnderecos(argumentos), env);
        m_processo.start();
        m_processo.closeWriteChannel();
    }
    ~RunPausado() {
        if (m_processo.state() != QProcess::NotRunning) {
            m_processo.kill();
            m_processo.waitForFinished();
        }
    }

    // Waits until zukcli stands still after its N-th row; false when it ended first.
    bool aguardarPausa() {
        while (!QFile::exists(m_sinal + QStringLiteral(".pausado"))) {
            if (m_processo.state() == QProcess::NotRunning || m_processo.waitForFinished(20))
                return false;
        }
        return true;
    }

    // Lets zukcli go on; with `aguardar` false, returns at once (see terminar()).
    Execucao continuar(bool aguardar = true) {
        QFile f(m_sinal);
        f.open(QIODevice::WriteOnly);
        f.close();
        if (!aguardar)
            return {};
        return terminar();
    }

    Execucao terminar() {
        m_processo.waitForFinished(600000);
        return resultado();
    }

    Execucao matar() {
        m_processo.kill(); // SIGKILL
        m_processo.waitForFinished();
        return resultado();
    }

    QProcess& processo() { return m_processo; }

private:
    Execucao resultado() {
        return Execucao{m_processo.exitStatus() == QProcess::NormalExit ? m_processo.exitCode()
                                                                        : -1,
                        m_processo.readAllStandardOutput(), m_processo.readAllStandardError()};
    }

    QString m_sinal;
    QProcess m_processo;
};

} // namespace zuk::teste
