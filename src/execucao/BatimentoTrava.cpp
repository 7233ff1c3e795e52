#include "BatimentoTrava.h"

#include "db/Connection.h"
#include "db/Query.h"

#include <QDateTime>

namespace zuk {

BatimentoTrava::BatimentoTrava(db::ConnectionDefinition destino, QString token)
    : m_destino(std::move(destino)), m_token(std::move(token)), m_thread([this] { executar(); }) {}

BatimentoTrava::~BatimentoTrava() {
    {
        std::lock_guard<std::mutex> trava(m_mutex);
        m_parar = true;
    }
    m_acordar.notify_all();
    m_thread.join();
}

void BatimentoTrava::executar() {
    // The connection belongs to this thread, from its opening to its end.
    db::Connection conexao(m_destino);
    std::unique_lock<std::mutex> trava(m_mutex);
    while (!m_acordar.wait_for(trava, std::chrono::seconds(kIntervaloBatimento),
                               [this] { return m_parar; })) {
        trava.unlock();
        try {
            db::Query q(conexao, QStringLiteral("UPDATE TBZUKTRAVA SET BATIMENTO = :BATIMENTO "
                                                "WHERE ID = 1 AND TOKEN = :TOKEN"));
            q.setValue(QStringLiteral("BATIMENTO"), db::FieldKind::ftLargeint,
                       QDateTime::currentSecsSinceEpoch());
            q.setValue(QStringLiteral("TOKEN"), db::FieldKind::ftString, m_token);
            q.exec();
        } catch (...) {
            // A busy or lost destination: the next beat tries again; a run that cannot reach
            // the destination fails on its own.
            conexao.close();
        }
        trava.lock();
    }
}

} // namespace zuk
