#include "Copiador.h"
#include "core/Falhas.h"
#include "core/Parada.h"
#include "db/DbError.h"

namespace zuk {

// The copy row by row, the default: per origin row the existence test, then the update or the
// insert, each statement taking effect by itself.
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
            gravar(id, linha, true);
        else if (!presente && m_inserir)
            gravar(id, linha, false);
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

// The row's update (or insert), taking effect by itself. A refused row is reported and counted
// and the copy goes on; a failure of the destination itself ends it.
void Copiador::gravar(const QString& id, const db::Row& linha, bool update) {
    if (update) {
        resolverUpdate();
    } else {
        resolverInsert();
        erroNuloInsert(linha);
    }
    const auto falha = [&](const QString& classe, const QString& mensagem, bool retida) {
        if (update)
            falhaUpdate(linha, id, classe, mensagem, nullptr);
        else
            falhaInsert(linha, id, classe, mensagem, retida, nullptr);
    };
    db::Query& comando = update ? m_update : m_insert;
    try {
        const auto ligar = [&comando](int parametro, db::ParamValue v) {
            comando.setValue(parametro, v);
        };
        if (update) {
            prepararUpdate();
            valoresUpdate(linha, ligar);
        } else {
            prepararInsert();
            valoresInsert(linha, ligar);
        }
        comando.exec();
        ++(update ? m_contagem.atualizadas : m_contagem.inseridas);
    } catch (const db::DbError& e) {
        if (e.connectionFailure())
            throw; // the destination failed, not this row: the rows after it would fail alike
        falha(e.className(), e.message(), !update && retida(linha));
    } catch (const std::exception&) {
        falha(QStringLiteral("Exception"), MensagemDaFalha(std::current_exception()), false);
    }
}

} // namespace zuk
