/*
 * Runs a whole replication: triggers off, a count pass that sums every planned table's origin rows
 * into TotalRegistros to size the overall bar, then a copy of each table together with its
 * clean-ups in one destination transaction. ProcessarReplicacao wraps ExecutarReplicacao and
 * always resets the progress state and turns the triggers back on before passing any failure on.
 */
#include "uReplicacaoLogica.h"

#include "core/Parada.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "DescobertaColunas.h"
#include "ListasColunas.h"
#include "TextosCopia.h"
#include "uFiltros.h"

#include <algorithm>
#include <exception>
#include <optional>

namespace zuk {

QString MensagemConclusao(qint64 falhas) {
    // Zero failures gives the fixed success text; otherwise the count is written in, so 3 gives
    // "... com 3 falha(s) de gravação."
    if (falhas == 0)
        return kMensagemSucesso;
    return QStringLiteral("Replicação concluída com %1 falha(s) de gravação.").arg(falhas);
}

namespace {

// The trigger option of the connections' login, as one statement of three lines.
void OpcaoTriggers(const char* valor) {
    // Sent over the destination connection, which is where the copies are written.
    db::Query bloco(ConexaoDestino(),
                    QStringLiteral("BEGIN\nSET OPTION GRELMO.FIRE_TRIGGERS = '%1'\nEND")
                        .arg(QLatin1String(valor)));
    bloco.exec();
}

} // namespace

void DesabilitarTriggers() {
    OpcaoTriggers("OFF");
}

void HabilitarTriggers() {
    OpcaoTriggers("ON");
}

void ContarRegistros(const QString& NomeTabela, bool ApenasInserir, bool ApenasAtualizar,
                     const QString& data) {
    // The formats are set before the early return, so they are in place even when the entry has no
    // switch on.
    DefinirFormatosReplicacao();
    if (!ApenasInserir && !ApenasAtualizar)
        return;
    db::Query contagem(ConexaoOrigem(), TextoContagemRegistros(NomeTabela, DataDoFiltro(data)));
    contagem.open();
    // Added, not assigned: the count pass sums all entries into the shared total.
    G().TotalRegistros += contagem.field(QStringLiteral("Total")).asInteger();
    contagem.close();
}

void ReplicarTabela(const TItemTabela& item, ElementosProgresso& elementos, const QString& data,
                    ContagemTabela& contagem, const OpcoesCopia& copia) {
    const ColunasTabela colunas = ColunasDoItem(item);
    CopiarRegistros(item.NomeTabela, colunas.todas, colunas.atualizadas, colunas.chave,
                    item.ApenasInserir, item.ApenasAtualizar, elementos, data, contagem, copia);
}

namespace {

bool TemLimpeza(const Limpezas& limpezas, const QString& NomeTabela) {
    return std::any_of(limpezas.begin(), limpezas.end(),
                       [&](const Limpeza& l) { return l.executar && l.NomeTabela == NomeTabela; });
}

// The table's clean-ups, in plan order. A refused one is a failure of the run, not its end:
// the table's copy still goes on.
void AplicarLimpezas(const QString& NomeTabela, ResultadoReplicacao& resultado,
                     ObservadorReplicacao* observador) {
    for (Limpeza& l : resultado.limpezas) {
        if (!l.executar || l.NomeTabela != NomeTabela)
            continue;
        // Runs on the destination, inside the table's transaction opened by the caller; each
        // result is written back into the clean-up itself.
        const ResultadoSQLDestino r = ExecutarSQLDestino(l.sql);
        l.executada = r.executado;
        l.linhas = r.linhas;
        l.erro = r.erro;
        // A refused clean-up adds one failure and is reported, and the loop goes on to the next
        // clean-up.
        if (r.executado)
            continue;
        ++resultado.falhas;
        if (observador)
            observador->linhaRecusada(
                LinhaRecusada{NomeTabela, kOperacaoLimpeza, {}, r.erro, l.sql});
    }
}

// The table's transaction was rolled back: neither its clean-ups nor its writes are in the
// destination, and the result says so.
void DesfazerContagens(const QString& NomeTabela, ContagemTabela& contagem,
                       ResultadoReplicacao& resultado) {
    contagem.inseridas = 0;
    contagem.atualizadas = 0;
    contagem.iguais = 0;
    for (Limpeza& l : resultado.limpezas) {
        if (l.NomeTabela != NomeTabela || !l.executada)
            continue;
        l.executada = false;
        l.linhas = 0;
        l.erro = QStringLiteral("desfeita: a cópia da tabela não terminou");
    }
}

} // namespace

void ExecutarReplicacao(ElementosProgresso& elementos, const QString& data,
                        ResultadoReplicacao& resultado, const Limpezas& limpezas,
                        const OpcoesCopia& copia) {
    // A copy of the plan's clean-ups, so their outcomes are recorded in the result without
    // changing the caller's list.
    resultado.limpezas = limpezas;
    const TListaTabelas& lista = ListaTabelas();
    std::vector<int> contadas(lista.size(), -1); // per entry, what the count pass found
    for (size_t i = 0; i < lista.size(); ++i) {
        VerificarParada();
        const qint32 antes = G().TotalRegistros;
        ContarRegistros(lista[i].NomeTabela, lista[i].ApenasInserir, lista[i].ApenasAtualizar,
                        data);
        // The entry's own count is the growth of the shared total: 500 before and 620 after gives
        // 120, and an entry with both switches off adds 0.
        contadas[i] = G().TotalRegistros - antes;
    }

    PainelProgresso& painel = elementos.painel;
    painel.pbGeral.definirMaximo(G().TotalRegistros);
    painel.totalRegistros = G().TotalRegistros;
    elementos.progresso.painelAlterado(painel);

    for (size_t i = 0; i < lista.size(); ++i) {
        const TItemTabela item = lista[i]; // copied out: nothing holds a reference into the plan
        if (!item.ApenasInserir && !item.ApenasAtualizar)
            continue; // no statement at all, not even discovery
        VerificarParada();
        resultado.tabelas.push_back(ContagemTabela{item.NomeTabela});
        // A reference into the vector, safe for this entry's turn, since nothing else is pushed
        // until the next entry.
        ContagemTabela& contagem = resultado.tabelas.back();
        const bool comLimpeza = TemLimpeza(resultado.limpezas, item.NomeTabela);
        ObservadorReplicacao* observador = elementos.observador;
        if (observador)
            observador->tabelaIniciada(item.NomeTabela, comLimpeza);
        try {
            std::optional<db::Transaction> juntas;
            if (comLimpeza) {
                // Opened before the clean-ups so that they and the copy commit together; leaving
                // the scope without commit rolls both back.
                juntas.emplace(ConexaoDestino());
                AplicarLimpezas(item.NomeTabela, resultado, observador);
            }
            OpcoesCopia daTabela = copia;
            daTabela.emTransacao = comLimpeza;
            // The entry's own count from the first pass goes to the copier; emTransacao tells it a
            // transaction is already open.
            daTabela.totalContado = contadas[i];
            ReplicarTabela(item, elementos, data, contagem, daTabela);
            if (juntas)
                juntas->commit();
        } catch (...) {
            // The transaction, if any, is over here: rolled back when the scope above was left.
            if (comLimpeza)
                DesfazerContagens(item.NomeTabela, contagem, resultado);
            // The failed table is still added to the totals and reported as unfinished before the
            // failure goes on, so the result tells how far the run came.
            resultado.somar(contagem);
            if (observador)
                observador->tabelaTerminada(contagem, false);
            throw;
        }
        resultado.somar(contagem);
        if (observador)
            observador->tabelaTerminada(contagem, true);
    }
}

ResultadoReplicacao ProcessarReplicacao(AmbienteReplicacao& ambiente) {
    ElementosProgresso elementos{ambiente.painel, ambiente.progresso, ambiente.mensagens,
                                 ambiente.observador};
    // A fresh result for each run; it is filled in place, so a failure leaves the partial result
    // in ambiente.
    ambiente.resultado = {};
    ambiente.telas.mostrarTelaStatus();
    std::exception_ptr falha;
    try {
        if (ambiente.desabilitaTriggers) {
            // Set before the call, so a failure while switching the triggers off still leaves the
            // flag true.
            ambiente.triggersPendentes = true;
            DesabilitarTriggers();
        }
        ExecutarReplicacao(elementos, ambiente.data, ambiente.resultado, ambiente.limpezas,
                           ambiente.copia);
        ambiente.mensagens.mostrarMensagem(MensagemConclusao(ambiente.resultado.falhas));
    } catch (...) {
        falha = std::current_exception();
    }
    // Whatever happened, the next run starts from zero and the destination's triggers fire
    // again.
    ambiente.painel.pbTabela.definirValor(0);
    G().TotalRegistros = 0;
    ambiente.painel.totalRegistros = 0;
    ambiente.painel.pbGeral.definirValor(0);
    ambiente.progresso.painelAlterado(ambiente.painel);
    ambiente.telas.mostrarTelaReplicador();
    if (ambiente.desabilitaTriggers) {
        // If this throws, its failure replaces any earlier one and triggersPendentes stays true.
        HabilitarTriggers();
        ambiente.triggersPendentes = false;
    }
    if (falha)
        std::rethrow_exception(falha);
    return ambiente.resultado;
}

} // namespace zuk
