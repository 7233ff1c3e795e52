/*
 * Records each run in the destination's history. One TBZUKEXECUCAO row is opened at start with
 * status em_andamento and zeroed counters, and one TBZUKEXECUCAOTABELA row is added per finished
 * table. One TBZUKEXECUCAOFALHA row is added per refused row, and terminar finally updates the run
 * row with its end. HistoricoExecucao follows the engine as an observer: the constructor starts
 * the record, the table and row callbacks feed it, and terminar closes it. A database error inside
 * the class sets m_gravando false and becomes a warning in m_avisos, so the replication itself
 * goes on. The free functions read the retention setting, prune old runs and mark dead runs as
 * interrupted.
 */
#include "HistoricoExecucao.h"

#include "ChaveJson.h"
#include "core/Falhas.h"
#include "core/Formatacao.h"
#include "core/uGlobals.h"
#include "db/DbError.h"
#include "db/Transaction.h"
#include "ExecucaoReplicacao.h"
#include "replication/CopiadorTabela.h"

#include <QCoreApplication>
#include <QSysInfo>

#include <initializer_list>
#include <optional>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

namespace zuk {

namespace {

using db::FieldKind;

// Refused rows outside a transaction are written once this many wait.
constexpr size_t kFalhasPorLote = 500;
// Tries at a new run's number when another run took the same one meanwhile.
constexpr int kTentativasId = 5;

// A run that never wrote its end.
const QString kErroSemFim =
    QStringLiteral("A execução terminou sem registrar o seu fim (processo encerrado, máquina "
                   "desligada ou banco de destino inacessível).");

// The effective user's login name from the password database on Unix, falling back to $USER when
// that lookup gives nothing; USERNAME on other systems. Stored as USUARIOSISTEMA beside the user
// given by the program.
QString UsuarioSistema() {
#ifdef Q_OS_UNIX
    if (const passwd* p = getpwuid(geteuid()))
        return QString::fromLocal8Bit(p->pw_name);
    return qEnvironmentVariable("USER");
#else
    return qEnvironmentVariable("USERNAME");
#endif
}

// Empty text is passed to the query as a null QVariant instead of an empty string.
QVariant TextoOuNulo(const QString& texto) {
    return texto.isEmpty() ? QVariant() : QVariant(texto);
}

// Next number after the highest stored, or 1 when the query returns no row. Two callers can read
// the same value; the retry loop in inserirExecucao handles that.
qint64 ProximoId(db::Connection& conexao) {
    db::Query q(conexao, QStringLiteral("SELECT MAX(ID) AS ULTIMO FROM TBZUKEXECUCAO"));
    q.open();
    return q.eof() ? 1 : q.field(QStringLiteral("ULTIMO")).asLargeInt() + 1;
}

// "INSERT INTO T (A, B) VALUES (:A, :B)": the parameter of the i-th column is the i-th.
QString TextoInsercao(const char* tabela, std::initializer_list<const char*> colunas) {
    QStringList nomes, marcadores;
    for (const char* c : colunas) {
        nomes << QLatin1String(c);
        marcadores << QLatin1Char(':') + QLatin1String(c);
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(QLatin1String(tabela), nomes.join(QStringLiteral(", ")),
             marcadores.join(QStringLiteral(", ")));
}

// The runs still "em_andamento" whose `coluna` holds `valor` died: they become "interrompida".
void MarcarInterrompidas(db::Connection& conexao, const char* coluna, const QString& valor) {
    // The column name is spliced into the SQL text rather than bound, so it must be one of this
    // file's literals (TIPO or TRAVA); the value is bound.
    db::Query q(conexao, QStringLiteral("UPDATE TBZUKEXECUCAO SET STATUS = :STATUS, ERRO = :ERRO "
                                        "WHERE %1 = :VALOR AND STATUS = :EM_ANDAMENTO")
                             .arg(QLatin1String(coluna)));
    q.setValue(QStringLiteral("STATUS"), FieldKind::ftString,
               TextoStatus(StatusExecucao::Interrompida));
    q.setValue(QStringLiteral("ERRO"), FieldKind::ftString, kErroSemFim);
    q.setValue(QStringLiteral("VALOR"), FieldKind::ftString, valor);
    q.setValue(QStringLiteral("EM_ANDAMENTO"), FieldKind::ftString, kStatusEmAndamento);
    q.exec();
}

} // namespace

// A start that fails leaves m_gravando false and m_id 0. The callbacks then write nothing and
// terminar skips its update, while the replication itself continues.
HistoricoExecucao::HistoricoExecucao(db::Connection& conexao, const InicioExecucao& inicio)
    : m_conexao(conexao) {
    try {
        iniciar(inicio);
        m_gravando = true;
    } catch (...) {
        m_id = 0;
        falhou(MensagemDaFalha(std::current_exception()));
    }
}

HistoricoExecucao::~HistoricoExecucao() = default;

void HistoricoExecucao::iniciar(const InicioExecucao& inicio) {
    // Created first, because the marking, pruning and insert below all use these tables.
    CriarTabelasHistorico(m_conexao);
    // A run holding the lock is the only one of its kind: any other still "em_andamento" died.
    if (!inicio.trava.isEmpty())
        MarcarInterrompidas(m_conexao, "TIPO", inicio.tipo);
    // Zero days turns pruning off. With 30 days and a start at 10:00, runs that started before
    // 10:00 thirty days earlier are deleted.
    if (inicio.diasRetencao > 0) {
        try {
            PodarHistorico(m_conexao, inicio.inicio.addDays(-inicio.diasRetencao));
        } catch (...) {
            // The run is still recorded; the old rows go at the next start.
            m_avisos << QStringLiteral("Não foi possível apagar do histórico as execuções "
                                       "antigas: %1")
                            .arg(MensagemDaFalha(std::current_exception()));
        }
    }
    inserirExecucao(inicio);
}

QString TextoModoCopia(const OpcoesCopia& copia) {
    if (!copia.rapido)
        return QStringLiteral("linha_a_linha");
    return copia.pularIguais ? QStringLiteral("rapido_pular_iguais") : QStringLiteral("rapido");
}

// Counters start at zero and FIM stays unset until terminar. If terminar never runs, the
// em_andamento status is what MarcarInterrompidas finds later.
void HistoricoExecucao::inserirExecucao(const InicioExecucao& inicio) {
    db::Query q(
        m_conexao,
        QStringLiteral("INSERT INTO TBZUKEXECUCAO (ID, TIPO, INICIO, INICIOUTC, MAQUINA, "
                       "USUARIOSISTEMA, USUARIO, PROGRAMA, PROCESSO, TRAVA, DATAFILTRO, MODO, "
                       "STATUS, LIDAS, INSERIDAS, ATUALIZADAS, FALHAS, RETIDAS, IGUAIS, "
                       "LIMPEZAS, VERSAO) "
                       "VALUES (:ID, :TIPO, :INICIO, :INICIOUTC, :MAQUINA, "
                       ":USUARIOSISTEMA, :USUARIO, :PROGRAMA, :PROCESSO, :TRAVA, "
                       ":DATAFILTRO, :MODO, :STATUS, 0, 0, 0, 0, 0, 0, 0, :VERSAO)"));
    q.setValue(QStringLiteral("TIPO"), FieldKind::ftString, inicio.tipo);
    q.setValue(QStringLiteral("INICIO"), FieldKind::ftString, TextoIso8601(inicio.inicio));
    // INICIOUTC, in seconds since the epoch, is what pruning compares and what DesdeUltima sorts
    // by; INICIO keeps the local time as text with its offset.
    q.setValue(QStringLiteral("INICIOUTC"), FieldKind::ftLargeint,
               inicio.inicio.toSecsSinceEpoch());
    q.setValue(QStringLiteral("MAQUINA"), FieldKind::ftString, QSysInfo::machineHostName());
    q.setValue(QStringLiteral("USUARIOSISTEMA"), FieldKind::ftString, UsuarioSistema());
    q.setValue(QStringLiteral("USUARIO"), FieldKind::ftString, inicio.usuario);
    q.setValue(QStringLiteral("PROGRAMA"), FieldKind::ftString, inicio.programa);
    q.setValue(QStringLiteral("PROCESSO"), FieldKind::ftLargeint,
               QCoreApplication::applicationPid());
    q.setValue(QStringLiteral("TRAVA"), FieldKind::ftString, TextoOuNulo(inicio.trava));
    q.setValue(QStringLiteral("DATAFILTRO"), FieldKind::ftString, TextoOuNulo(inicio.dataFiltro));
    q.setValue(QStringLiteral("MODO"), FieldKind::ftString, TextoOuNulo(inicio.modo));
    q.setValue(QStringLiteral("STATUS"), FieldKind::ftString, kStatusEmAndamento);
    q.setValue(QStringLiteral("VERSAO"), FieldKind::ftString, VersaoArquivo());
    // No counter of its own on both backends: the next number, taken again if another run
    // (a check that holds no lock) took it first.
    for (int tentativa = 1;; ++tentativa) {
        const qint64 id = ProximoId(m_conexao);
        q.setValue(QStringLiteral("ID"), FieldKind::ftLargeint, id);
        try {
            q.exec();
            m_id = id;
            return;
        } catch (const db::DbError& e) {
            // A lost connection ends the retries at once. Any other error, such as the number
            // having been taken, is retried with a fresh number, and the fifth failure goes up to
            // the constructor.
            if (e.connectionFailure() || tentativa >= kTentativasId)
                throw;
        }
    }
}

// Stops all further writing for this run and drops the refused rows still waiting. It is called
// from the constructor, gravarFalhas and terminar.
void HistoricoExecucao::falhou(const QString& oQue) {
    m_gravando = false;
    m_pendentes.clear();
    m_avisos << QStringLiteral("O histórico desta execução não pôde ser gravado no banco de "
                               "destino (a replicação não foi afetada): %1")
                    .arg(oQue);
}

// m_posicao numbers tables from 1 in the order the engine starts them; the refused rows and the
// table row both carry it.
void HistoricoExecucao::tabelaIniciada(const QString& NomeTabela, bool emTransacao) {
    Q_UNUSED(NomeTabela);
    ++m_posicao;
    m_emTransacao = emTransacao;
}

void HistoricoExecucao::linhaRecusada(const LinhaRecusada& linha) {
    if (!m_gravando)
        return;
    // m_sequencia numbers refused rows across the whole run, starting at 1.
    m_pendentes.push_back(FalhaPendente{++m_sequencia, m_posicao, linha});
    // Inside a table's transaction the records wait for its end: written there, they would be
    // undone with the table, and they tell what was refused even then.
    if (!m_emTransacao && m_pendentes.size() >= kFalhasPorLote)
        gravarFalhas(nullptr, false);
}

// Called at every table end, even one with no refusals, because the table's own row is always
// written there.
void HistoricoExecucao::tabelaTerminada(const ContagemTabela& contagem, bool completa) {
    if (m_gravando)
        gravarFalhas(&contagem, completa);
    m_emTransacao = false;
}

// The waiting refused rows, and the table's row when given, in one transaction.
void HistoricoExecucao::gravarFalhas(const ContagemTabela* contagem, bool completa) {
    try {
        // Both statements are prepared on the first write and reused, with parameters set by
        // position, for the rest of the run.
        if (!m_insereTabela) {
            m_insereTabela = std::make_unique<db::Query>(
                m_conexao,
                TextoInsercao("TBZUKEXECUCAOTABELA",
                              {"EXECUCAO", "POSICAO", "NOMETABELA", "LIDAS", "INSERIDAS",
                               "ATUALIZADAS", "FALHAS", "RETIDAS", "IGUAIS", "COMPLETA"}));
            m_insereFalha = std::make_unique<db::Query>(
                m_conexao, TextoInsercao("TBZUKEXECUCAOFALHA",
                                         {"EXECUCAO", "SEQUENCIA", "POSICAO", "NOMETABELA",
                                          "OPERACAO", "CHAVE", "MENSAGEM", "DETALHE"}));
        }
        std::optional<db::Transaction> juntas;
        // A transaction is opened only when refused rows wait; a table row alone is a single
        // insert.
        if (!m_pendentes.empty())
            juntas.emplace(m_conexao);
        // By position, in the order of the columns above: this runs once per refused row.
        db::Query& f = *m_insereFalha;
        for (const FalhaPendente& p : m_pendentes) {
            f.setValue(0, FieldKind::ftLargeint, m_id);
            f.setValue(1, FieldKind::ftInteger, p.sequencia);
            f.setValue(2, FieldKind::ftInteger, p.posicao);
            f.setValue(3, FieldKind::ftString, p.linha.NomeTabela);
            f.setValue(4, FieldKind::ftString, p.linha.operacao);
            f.setValue(5, FieldKind::ftMemo, ChaveEmJson(p.linha.chave));
            f.setValue(6, FieldKind::ftMemo, p.linha.mensagem);
            f.setValue(7, FieldKind::ftMemo, TextoOuNulo(p.linha.detalhe));
            f.exec();
        }
        if (contagem) {
            db::Query& t = *m_insereTabela;
            t.setValue(0, FieldKind::ftLargeint, m_id);
            // The position of the latest tabelaIniciada, which ties this row to the refused rows
            // recorded for the same table.
            t.setValue(1, FieldKind::ftInteger, m_posicao);
            t.setValue(2, FieldKind::ftString, contagem->nomeTabela);
            t.setValue(3, FieldKind::ftLargeint, contagem->lidas);
            t.setValue(4, FieldKind::ftLargeint, contagem->inseridas);
            t.setValue(5, FieldKind::ftLargeint, contagem->atualizadas);
            t.setValue(6, FieldKind::ftLargeint, contagem->falhas);
            t.setValue(7, FieldKind::ftLargeint, contagem->retidas);
            t.setValue(8, FieldKind::ftLargeint, contagem->iguais);
            // DesdeUltima reads only rows with COMPLETA 'S' when it picks the last full copy of a
            // table.
            t.setValue(9, FieldKind::ftString,
                       completa ? QStringLiteral("S") : QStringLiteral("N"));
            t.exec();
        }
        if (juntas)
            juntas->commit();
        // Cleared only after the commit. On an error, falhou clears them too and stops recording,
        // so nothing is retried.
        m_pendentes.clear();
    } catch (...) {
        falhou(MensagemDaFalha(std::current_exception()));
    }
}

void HistoricoExecucao::terminar(const FimExecucao& fim) {
    // Refused rows still waiting, such as the last batch outside any table's transaction, are
    // written before the run row is closed.
    if (m_gravando && !m_pendentes.empty())
        gravarFalhas(nullptr, false);
    m_gravando = false;
    // m_id 0 means the start row was never written, so there is no row to update.
    if (m_id == 0)
        return;
    try {
        db::Query q(m_conexao,
                    QStringLiteral("UPDATE TBZUKEXECUCAO SET FIM = :FIM, STATUS = :STATUS, "
                                   "LIDAS = :LIDAS, INSERIDAS = :INSERIDAS, ATUALIZADAS = "
                                   ":ATUALIZADAS, FALHAS = :FALHAS, RETIDAS = :RETIDAS, "
                                   "IGUAIS = :IGUAIS, LIMPEZAS = :LIMPEZAS, "
                                   "ERRO = :ERRO WHERE ID = :ID"));
        q.setValue(QStringLiteral("FIM"), FieldKind::ftString, TextoIso8601(fim.fim));
        q.setValue(QStringLiteral("STATUS"), FieldKind::ftString, fim.status);
        q.setValue(QStringLiteral("LIDAS"), FieldKind::ftLargeint, fim.lidas);
        q.setValue(QStringLiteral("INSERIDAS"), FieldKind::ftLargeint, fim.inseridas);
        q.setValue(QStringLiteral("ATUALIZADAS"), FieldKind::ftLargeint, fim.atualizadas);
        q.setValue(QStringLiteral("FALHAS"), FieldKind::ftLargeint, fim.falhas);
        q.setValue(QStringLiteral("RETIDAS"), FieldKind::ftLargeint, fim.retidas);
        q.setValue(QStringLiteral("IGUAIS"), FieldKind::ftLargeint, fim.iguais);
        q.setValue(QStringLiteral("LIMPEZAS"), FieldKind::ftInteger, fim.limpezas);
        q.setValue(QStringLiteral("ERRO"), FieldKind::ftMemo, TextoOuNulo(fim.erro));
        q.setValue(QStringLiteral("ID"), FieldKind::ftLargeint, m_id);
        q.exec();
    } catch (...) {
        falhou(MensagemDaFalha(std::current_exception()));
    }
}

// Reads DiasHistorico from the registry. Empty text gives kDiasHistoricoPadrao, and a non-negative
// integer is taken as it stands (0 then turns pruning off in iniciar). Text such as "-3" or "abc",
// or a value that cannot be read as text, also gives the default and fills *aviso when aviso is
// not null.
int DiasHistorico(QString* aviso) {
    QString texto;
    try {
        texto = LerRegistro(kChaveRegistro, QStringLiteral("DiasHistorico")).trimmed();
    } catch (...) {
        texto = QStringLiteral("(um valor que não é texto)");
    }
    if (texto.isEmpty())
        return kDiasHistoricoPadrao;
    bool ok = false;
    const int dias = texto.toInt(&ok);
    if (ok && dias >= 0)
        return dias;
    if (aviso)
        *aviso = QStringLiteral("A configuração DiasHistorico (\"%1\") não é um número de dias; "
                                "o histórico guarda os últimos %2 dias.")
                     .arg(texto)
                     .arg(kDiasHistoricoPadrao);
    return kDiasHistoricoPadrao;
}

// Deletes the failure and table rows before their runs, so none is left pointing at a deleted run.
// The three deletes are committed together at the end.
void PodarHistorico(db::Connection& conexao, const QDateTime& limite) {
    db::Transaction juntas(conexao);
    for (const char* comando :
         {"DELETE FROM TBZUKEXECUCAOFALHA WHERE EXECUCAO IN (SELECT ID FROM TBZUKEXECUCAO WHERE "
          "INICIOUTC < :LIMITE)",
          "DELETE FROM TBZUKEXECUCAOTABELA WHERE EXECUCAO IN (SELECT ID FROM TBZUKEXECUCAO "
          "WHERE INICIOUTC < :LIMITE)",
          "DELETE FROM TBZUKEXECUCAO WHERE INICIOUTC < :LIMITE"}) {
        db::Query q(conexao, QString::fromLatin1(comando));
        q.setValue(QStringLiteral("LIMITE"), FieldKind::ftLargeint, limite.toSecsSinceEpoch());
        q.exec();
    }
    juntas.commit();
}

// Checks first that the history exists, so a destination that never recorded a run is not queried.
// Any error here is dropped.
void MarcarExecucaoInterrompida(db::Connection& conexao, const QString& trava) {
    try {
        if (HistoricoExiste(conexao))
            MarcarInterrompidas(conexao, "TRAVA", trava);
    } catch (...) {
        // The next run holding the lock marks it.
    }
}

} // namespace zuk
