#include "uReplicacaoLogica.h"

#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "db/query.h"
#include "DescobertaColunas.h"
#include "ListasColunas.h"
#include "TextosCopia.h"
#include "uFiltros.h"

#include <exception>

namespace zuk {

void ResultadoReplicacao::somar(const ContagemTabela& tabela) {
    lidas += tabela.lidas;
    inseridas += tabela.inseridas;
    atualizadas += tabela.atualizadas;
    falhas += tabela.falhas;
}

QString MensagemConclusao(qint64 falhas) {
    if (falhas == 0)
        return MensagemSucesso;
    return QStringLiteral("Replicação concluída com %1 falha(s) de gravação.").arg(falhas);
}

namespace {

// The trigger option of the connections' login, as one statement of three lines.
void OpcaoTriggers(const char* valor) {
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
    DefinirFormatosReplicacao();
    if (!ApenasInserir && !ApenasAtualizar)
        return;
    db::Query contagem(ConexaoOrigem(), TextoContagemRegistros(NomeTabela, DataDoFiltro(data)));
    contagem.open();
    G().TotalRegistros += contagem.field(QStringLiteral("Total")).asInteger();
    contagem.close();
}

void ReplicarTabela(const TItemTabela& item, ElementosProgresso& elementos, const QString& data,
                    ContagemTabela& contagem) {
    const QStringList ignorar =
        item.CamposIgnorar.isEmpty() ? QStringList() : DividirLista(item.CamposIgnorar);
    ColunasTabela colunas;
    if (!item.CamposOriginais.isEmpty() || !item.CamposAtualizados.isEmpty())
        colunas = {item.CamposOriginais, item.CamposAtualizados, item.ChavePrimaria};
    else
        colunas = DescobrirColunas(item.NomeTabela, ignorar);
    CopiarRegistros(item.NomeTabela, colunas.todas, colunas.atualizadas, colunas.chave,
                    item.ApenasInserir, item.ApenasAtualizar, elementos, data, contagem);
}

void ExecutarReplicacao(ElementosProgresso& elementos, const QString& data,
                        ResultadoReplicacao& resultado) {
    const TListaTabelas& lista = ListaTabelas();
    for (const TItemTabela& item : lista)
        ContarRegistros(item.NomeTabela, item.ApenasInserir, item.ApenasAtualizar, data);

    PainelProgresso& painel = elementos.painel;
    painel.pbGeral.definirMaximo(G().TotalRegistros);
    painel.totalRegistros = G().TotalRegistros;
    elementos.progresso.painelAlterado(painel);

    for (size_t i = 0; i < lista.size(); ++i) {
        const TItemTabela item = lista[i]; // copied out: nothing holds a reference into the plan
        if (!item.ApenasInserir && !item.ApenasAtualizar)
            continue; // no statement at all, not even discovery
        resultado.tabelas.push_back(ContagemTabela{item.NomeTabela});
        ContagemTabela& contagem = resultado.tabelas.back();
        try {
            ReplicarTabela(item, elementos, data, contagem);
        } catch (...) {
            resultado.somar(contagem);
            throw;
        }
        resultado.somar(contagem);
    }
}

ResultadoReplicacao ProcessarReplicacao(AmbienteReplicacao& ambiente) {
    ElementosProgresso elementos{ambiente.painel, ambiente.progresso, ambiente.mensagens};
    ambiente.resultado = {};
    ambiente.telas.mostrarTelaStatus();
    std::exception_ptr falha;
    try {
        if (ambiente.desabilitaTriggers)
            DesabilitarTriggers();
        ExecutarReplicacao(elementos, ambiente.data, ambiente.resultado);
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
    if (ambiente.desabilitaTriggers)
        HabilitarTriggers();
    if (falha)
        std::rethrow_exception(falha);
    return ambiente.resultado;
}

} // namespace zuk
