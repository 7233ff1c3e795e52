#include "Copiador.h"
#include "core/Falhas.h"
#include "core/Parada.h"
#include "db/DbError.h"

namespace zuk {

// The copy as specified: per origin row the existence test, then the update or the insert, each
// statement taking effect by itself.
void Copiador::copiarLinhaALinha() {
    abrirOrigem();
    for (; !m_origem.eof(); m_origem.next()) {
        VerificarParada(); // a stop asked for ends the copy between two rows
        if (m_linha == 0)
            prepararChave();
        const db::Row& linha = m_origem.row();
        const QString id = idDaLinha(linha);
        mostrarLinha(id);
        const bool presente = existe(linha);
        if (presente && m_atualizar)
            atualizar(id, linha);
        else if (!presente && m_inserir)
            inserir(id, linha);
        linhaConcluida();
    }
    m_origem.close();
}

bool Copiador::existe(const db::Row& linha) {
    for (const ColunaCopia& c : m_colunasChave)
        m_existe.setValue(c.parametro, valor(c, linha));
    m_existe.open();
    if (m_totalExiste < 0) {
        m_totalExiste = m_existe.fieldIndex(QStringLiteral("Total"));
        if (m_totalExiste < 0)
            throw db::Query::fieldNotFound(QStringLiteral("Total"));
    }
    const bool presente = m_existe.value(m_totalExiste).toLongLong() > 0;
    m_existe.close();
    return presente;
}

void Copiador::atualizar(const QString& id, const db::Row& linha) {
    resolverUpdate();
    try {
        prepararUpdate();
        valoresUpdate(linha,
                      [this](int parametro, db::ParamValue v) { m_update.setValue(parametro, v); });
        m_update.exec();
        ++m_contagem.atualizadas;
    } catch (const db::DbError& e) {
        if (e.connectionFailure())
            throw; // the destination failed, not this row: the rows after it would fail alike
        falhaUpdate(id, e.className(), e.message(), m_contagem.falhas);
    } catch (const std::exception&) {
        falhaUpdate(id, QStringLiteral("Exception"), MensagemDaFalha(std::current_exception()),
                    m_contagem.falhas);
    }
}

void Copiador::inserir(const QString& id, const db::Row& linha) {
    resolverInsert();
    erroNuloInsert(linha);
    try {
        prepararInsert();
        valoresInsert(linha,
                      [this](int parametro, db::ParamValue v) { m_insert.setValue(parametro, v); });
        m_insert.exec();
        ++m_contagem.inseridas;
    } catch (const db::DbError& e) {
        if (e.connectionFailure())
            throw; // the destination failed, not this row: the rows after it would fail alike
        falhaInsert(id, e.className(), e.message(), m_contagem.falhas);
    } catch (const std::exception&) {
        falhaInsert(id, QStringLiteral("Exception"), MensagemDaFalha(std::current_exception()),
                    m_contagem.falhas);
    }
}

} // namespace zuk
