/*
 * Keeps a single-row lock (ID 1 in TBZUKTRAVA) on the destination so that one run at a time writes
 * there. The constructor creates the table if needed and loops: insert the row; when another row
 * is there, remove it if its holder is dead, otherwise wait until the deadline and then throw.
 * Once the lock is held, a BatimentoTrava beats for the token. liberar stops it and deletes the
 * row, while abandonar and the destructor only stop it, leaving a row that later reads as dead and
 * is cleared, its triggers restored when it had switched them off.
 */
#include "TravaDestino.h"

#include "BatimentoTrava.h"
#include "core/Formatacao.h"
#include "core/Parada.h"
#include "core/uConfiguracao.h"
#include "CriarTabela.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "HistoricoExecucao.h"
#include "replication/uReplicacaoLogica.h"
#include "replication/VerificacaoPlano.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSysInfo>
#include <QThread>
#include <QUuid>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#elif defined(Q_OS_WIN)
#include <windows.h>
#endif

namespace zuk {

namespace {

const char* const kCriarTabela =
    "CREATE TABLE TBZUKTRAVA (ID INTEGER NOT NULL PRIMARY KEY, TOKEN VARCHAR(64) NOT NULL, "
    "USUARIO VARCHAR(50), MAQUINA VARCHAR(255), PROCESSO BIGINT, INICIO VARCHAR(40), "
    "BATIMENTO BIGINT NOT NULL, TRIGGERS CHAR(1) NOT NULL)";

const QString kTabelaTrava = QStringLiteral("TBZUKTRAVA");

// Unix: signal 0 only probes for the process, and EPERM means it exists under another user.
// Windows: access denied also means it exists; otherwise it must still be running.
bool ProcessoVivo(qint64 processo) {
#ifdef Q_OS_UNIX
    return ::kill(static_cast<pid_t>(processo), 0) == 0 || errno == EPERM;
#elif defined(Q_OS_WIN)
    HANDLE h = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(processo));
    if (!h)
        return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD codigo = 0;
    const bool vivo = GetExitCodeProcess(h, &codigo) && codigo == STILL_ACTIVE;
    CloseHandle(h);
    return vivo;
#else
    Q_UNUSED(processo);
    return true; // the heartbeat alone decides
#endif
}

qint64 Agora() {
    return QDateTime::currentSecsSinceEpoch();
}

bool Inserir(const TitularTrava& t) {
    db::Query q(ConexaoDestino(),
                QStringLiteral("INSERT INTO TBZUKTRAVA (ID, TOKEN, USUARIO, MAQUINA, PROCESSO, "
                               "INICIO, BATIMENTO, TRIGGERS) VALUES (1, :TOKEN, :USUARIO, "
                               ":MAQUINA, :PROCESSO, :INICIO, :BATIMENTO, :TRIGGERS)"));
    q.setValue(QStringLiteral("TOKEN"), db::FieldKind::ftString, t.token);
    q.setValue(QStringLiteral("USUARIO"), db::FieldKind::ftString, t.usuario);
    q.setValue(QStringLiteral("MAQUINA"), db::FieldKind::ftString, t.maquina);
    q.setValue(QStringLiteral("PROCESSO"), db::FieldKind::ftLargeint, t.processo);
    q.setValue(QStringLiteral("INICIO"), db::FieldKind::ftString, t.inicio);
    // The heartbeat starts at the moment of the insert, not at t.batimento.
    q.setValue(QStringLiteral("BATIMENTO"), db::FieldKind::ftLargeint, Agora());
    q.setValue(QStringLiteral("TRIGGERS"), db::FieldKind::ftString,
               t.triggers ? QStringLiteral("S") : QStringLiteral("N"));
    try {
        q.exec();
        return true;
    } catch (const db::DbError& e) {
        // A key clash on ID 1 shows as an error with a lock row present, and false makes the
        // caller retry; a lost connection, or no row at all, rethrows.
        if (e.connectionFailure() || !LerTrava()) // not a row already there: a real failure
            throw;
        return false;
    }
}

void Remover(const QString& token) {
    db::Query q(ConexaoDestino(),
                QStringLiteral("DELETE FROM TBZUKTRAVA WHERE ID = 1 AND TOKEN = :TOKEN"));
    q.setValue(QStringLiteral("TOKEN"), db::FieldKind::ftString, token);
    q.exec();
}

} // namespace

bool TitularTrava::vivo(qint64 agora) const {
    // On this machine the process itself tells (a box left open may hold up the beats of an
    // embedded database); a process id taken again by another program goes stale in the end.
    if (maquina == QSysInfo::machineHostName())
        return ProcessoVivo(processo) && agora - batimento <= kBatimentoVencidoAqui;
    // Equality counts as alive: on another machine, with batimento 1000, agora 1000 +
    // kBatimentoVencido is still alive, and one second later it is not.
    return agora - batimento <= kBatimentoVencido;
}

QString TitularTrava::descricao() const {
    return QStringLiteral("usuário %1, máquina %2 (processo %3), desde %4")
        .arg(usuario, maquina)
        .arg(processo)
        .arg(inicio);
}

TravaOcupada::TravaOcupada(const TitularTrava& titular)
    : ErroZuk(QStringLiteral("Outra replicação está em andamento neste banco de destino (%1). "
                             "Tente de novo quando ela terminar.")
                  .arg(titular.descricao())) {}

TitularTrava TitularDestaExecucao(const QString& usuario, bool triggers) {
    TitularTrava t;
    t.token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    t.usuario = usuario;
    t.maquina = QSysInfo::machineHostName();
    t.processo = QCoreApplication::applicationPid();
    t.inicio = TextoIso8601(QDateTime::currentDateTime());
    t.triggers = triggers;
    return t;
}

std::optional<TitularTrava> LerTrava() {
    return LerTrava(ConexaoDestino());
}

std::optional<TitularTrava> LerTrava(db::Connection& conexao) {
    if (!TabelaExiste(conexao, kTabelaTrava))
        return std::nullopt;
    db::Query q(conexao,
                QStringLiteral("SELECT TOKEN, USUARIO, MAQUINA, PROCESSO, INICIO, BATIMENTO, "
                               "TRIGGERS FROM TBZUKTRAVA WHERE ID = 1"));
    q.open();
    if (q.eof())
        return std::nullopt;
    TitularTrava t;
    t.token = q.field(QStringLiteral("TOKEN")).asString();
    t.usuario = q.field(QStringLiteral("USUARIO")).asString();
    t.maquina = q.field(QStringLiteral("MAQUINA")).asString();
    t.processo = q.field(QStringLiteral("PROCESSO")).asLargeInt();
    t.inicio = q.field(QStringLiteral("INICIO")).asString();
    t.batimento = q.field(QStringLiteral("BATIMENTO")).asLargeInt();
    t.triggers = q.field(QStringLiteral("TRIGGERS")).asString() == QLatin1String("S");
    return t;
}

std::optional<TitularTrava> RemoverTravaAbandonada() {
    const std::optional<TitularTrava> t = LerTrava();
    // A live holder, or no row at all, is left alone and yields nothing.
    if (!t || t->vivo(Agora()))
        return std::nullopt;
    // The option is the login's, kept by the database: nobody else will switch it back on.
    if (t->triggers)
        HabilitarTriggers();
    // Triggers are switched back on before the row goes, so a failure there leaves the row in
    // place for the next try.
    Remover(t->token);
    // Its run died: the history says so rather than "em andamento" for ever.
    MarcarExecucaoInterrompida(ConexaoDestino(), t->token);
    return t;
}

TravaDestino::TravaDestino(TitularTrava titular, int esperarSegundos)
    : m_titular(std::move(titular)) {
    CriarTabelaSeFaltar(ConexaoDestino(), kTabelaTrava, QString::fromLatin1(kCriarTabela));
    // With esperarSegundos 0 the deadline is now, so a live holder makes the first failed insert
    // throw TravaOcupada at once.
    const qint64 limite = Agora() + esperarSegundos;
    while (!Inserir(m_titular)) {
        // A dead holder's row has just been cleared: retry the insert without waiting.
        if (RemoverTravaAbandonada())
            continue;
        const std::optional<TitularTrava> outro = LerTrava();
        if (!outro)
            continue; // released meanwhile
        // Only a live holder can end the loop with TravaOcupada.
        if (Agora() >= limite)
            throw TravaOcupada(*outro);
        // Waits about one second in 100 ms slices and leaves early when a stop is requested;
        // VerificarParada then acts on it.
        for (int i = 0; i < 10 && !ParadaPedida(); ++i)
            QThread::msleep(100);
        VerificarParada();
    }
    // The heartbeat starts only once the row belongs to this run.
    m_batimento = std::make_unique<BatimentoTrava>(ConexaoDestino().definition(), m_titular.token);
}

TravaDestino::~TravaDestino() {
    // Neither liberar nor abandonar has run (after an exception, for example): the row stays
    // without a heartbeat, as after abandonar.
    if (m_ativa)
        abandonar();
}

void TravaDestino::liberar() {
    // The heartbeat stops before the row is deleted.
    m_batimento.reset();
    m_ativa = false;
    Remover(m_titular.token);
}

void TravaDestino::abandonar() {
    m_batimento.reset();
    m_ativa = false;
}

} // namespace zuk
