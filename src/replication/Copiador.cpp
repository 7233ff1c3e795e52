#include "Copiador.h"

#include "core/Falhas.h"
#include "core/Formatacao.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "db/DbError.h"
#include "db/ValueConversion.h"
#include "LigacaoValor.h"
#include "ListasColunas.h"
#include "LogFalhas.h"
#include "uFiltros.h"

#include <QDateTime>

namespace zuk {

using db::FieldKind;

namespace {

const QString kEntrada = QStringLiteral("DBA.TBESTENTRADA");

void Direto(ColunaCopia& c) {
    c.direto = c.regra.binding == db::CopyBinding::Value ||
               (c.regra.binding == db::CopyBinding::Text && db::isTextKind(c.kindOrigem));
    c.declaradoDireto =
        c.regra.binding == db::CopyBinding::Value ? c.regra.declared : FieldKind::ftString;
    c.dataHora = c.regra.binding == db::CopyBinding::DateTimeText;
}

// How a column binds comes from the data layer's table of kinds; a NULL of an update keeps the
// kind its values are declared with.
void LigacaoUpdate(ColunaCopia& c) {
    c.regra = db::fieldKindInfo(c.kindOrigem).update;
    c.declaradoNulo = c.regra.declared;
    Direto(c);
}

void LigacaoInsert(ColunaCopia& c) {
    const db::FieldKindInfo& info = db::fieldKindInfo(c.kindOrigem);
    c.regra = info.insert;
    c.nuloSuportado = info.insertNull.has_value();
    c.declaradoNulo = info.insertNull.value_or(FieldKind::ftUnknown);
    Direto(c);
}

// A key travels with its own type, NULL included.
void LigacaoChave(ColunaCopia& c) {
    c.regra = {c.kindOrigem, db::CopyBinding::Value};
    c.declaradoNulo = c.kindOrigem;
    Direto(c);
}

std::vector<ColunaCopia> Colunas(const QStringList& nomes) {
    std::vector<ColunaCopia> colunas;
    for (const QString& nome : nomes) {
        ColunaCopia c;
        c.nome = nome;
        colunas.push_back(c);
    }
    return colunas;
}

// The parameter index of each column in a statement; a name the statement lacks fails with
// the data layer's own error.
void ResolverParametros(db::Query& q, std::vector<ColunaCopia>& colunas) {
    for (ColunaCopia& c : colunas) {
        c.parametro = q.paramIndex(QString(c.nome).remove(QLatin1Char('"')));
        if (c.parametro < 0)
            throw q.parameterNotFound(c.nome);
    }
}

} // namespace

Copiador::Copiador(const QString& NomeTabela, const QString& colunas, const QString& atualizadas,
                   const QString& chave, bool ApenasInserir, bool ApenasAtualizar,
                   ElementosProgresso& elementos, const QString& data, ContagemTabela& contagem,
                   const OpcoesCopia& opcoes)
    : m_nome(NomeTabela),
      m_nomeExibido(QString(NomeTabela).remove(QStringLiteral("DBA.")).toUpper()),
      m_colunas(DividirLista(colunas)), m_atualizadas(DividirLista(atualizadas)),
      m_chave(DividirLista(chave)), m_inserir(ApenasInserir), m_atualizar(ApenasAtualizar),
      m_el(elementos), m_data(DataDoFiltro(data)), m_contagem(contagem), m_opcoes(opcoes),
      m_textos(MontarTextosCopia(NomeTabela, colunas, atualizadas, chave, m_data)),
      m_origem(ConexaoOrigem()), m_existe(ConexaoDestino()), m_update(ConexaoDestino()),
      m_insert(ConexaoDestino()), m_existeLote(ConexaoDestino()), m_existeChave(ConexaoDestino()),
      m_existeChaveLote(ConexaoDestino()) {}

int Copiador::abrirOrigem() {
    if (m_opcoes.rapido && m_opcoes.totalContado >= 0) {
        m_total = m_opcoes.totalContado; // one round trip less per table
    } else {
        m_origem.setSql(m_textos.contagem);
        m_origem.open();
        m_total = m_origem.field(QStringLiteral("Total")).asInteger();
        m_origem.close();
    }

    m_origem.setSql(m_textos.selecao);
    m_origem.open();

    PainelProgresso& painel = m_el.painel;
    painel.pbTabela.definirMaximo(m_total);
    painel.pbTabela.definirValor(0);
    m_el.progresso.tabelaIniciada(painel);
    return m_total;
}

// At the first origin row: the key columns and the existence test, the same for every row.
void Copiador::prepararChave() {
    if (m_chave.isEmpty())
        throw ErroZuk(
            QStringLiteral("A tabela %1 não tem colunas de chave para identificar as linhas.")
                .arg(m_nome),
            QStringLiteral("EListError"));
    std::vector<ColunaCopia> colunas = Colunas(m_chave);
    resolverOrigem(colunas);
    for (ColunaCopia& c : colunas)
        LigacaoChave(c);
    m_existe.setSql(m_textos.existencia);
    for (ColunaCopia& c : colunas) {
        c.parametro = m_existe.paramIndex(c.nome);
        if (c.parametro < 0)
            throw m_existe.parameterNotFound(c.nome);
    }
    m_colunasChave = std::move(colunas);
}

// Finds each column in the origin row; a name the row lacks ends the copy.
void Copiador::resolverOrigem(std::vector<ColunaCopia>& colunas) {
    for (ColunaCopia& c : colunas) {
        c.origem = m_origem.fieldIndex(c.nome);
        if (c.origem < 0)
            throw db::Query::fieldNotFound(c.nome);
        c.kindOrigem = m_origem.fieldKind(c.origem);
    }
}

void Copiador::resolverUpdate() {
    if (m_origemResolvidaUpdate)
        return;
    std::vector<ColunaCopia> colunas = Colunas(m_atualizadas);
    resolverOrigem(colunas);
    for (ColunaCopia& c : colunas)
        LigacaoUpdate(c);
    m_colunasUpdate = std::move(colunas);
    m_origemResolvidaUpdate = true;
}

void Copiador::resolverInsert() {
    if (m_origemResolvidaInsert)
        return;
    std::vector<ColunaCopia> colunas = Colunas(m_colunas);
    for (ColunaCopia& c : colunas)
        c.statusC = m_nome == kEntrada && c.nome == QLatin1String("STATUS");
    resolverOrigem(colunas);
    for (ColunaCopia& c : colunas)
        LigacaoInsert(c);
    m_colunasInsert = std::move(colunas);
    m_semNuloInsert.clear();
    for (const ColunaCopia& c : m_colunasInsert)
        if (!c.nuloSuportado)
            m_semNuloInsert.push_back(&c);
    m_origemResolvidaInsert = true;
}

void Copiador::prepararUpdate() {
    if (m_updatePreparado)
        return;
    m_update.setSql(m_textos.update);
    ResolverParametros(m_update, m_colunasUpdate);
    std::vector<ColunaCopia> chave = m_colunasChave;
    ResolverParametros(m_update, chave);
    m_chaveNoUpdate.clear();
    for (const ColunaCopia& c : chave)
        m_chaveNoUpdate.push_back(c.parametro);
    m_updatePreparado = true;
}

void Copiador::prepararInsert() {
    if (m_insertPreparado)
        return;
    m_insert.setSql(m_textos.insert);
    ResolverParametros(m_insert, m_colunasInsert);
    m_insertPreparado = true;
}

// The origin row's value of a column as the copy binds it: straight from the row when the rule
// leaves it as it is, else through LigarValor.
db::ParamValue Copiador::valor(const ColunaCopia& c, const db::Row& linha, db::Query* comando,
                               int parametro) const {
    if (c.direto)
        return db::ParamValue::fromRow(c.declaradoDireto, c.declaradoNulo, linha, c.origem);
    if (c.dataHora && comando) {
        db::ParamValue texto = db::ParamValue::asDateTimeText(c.kindOrigem, linha, c.origem);
        if (comando->bindsAsIs(parametro, texto))
            return texto;
    }
    const QVariant v = linha.value(c.origem);
    if (v.isNull())
        return db::ParamValue{c.declaradoNulo, QVariant()};
    LigacaoValor ligacao = LigarValor(v, c.kindOrigem, c.regra);
    return db::ParamValue{ligacao.declarado, std::move(ligacao.valor)};
}

// A NULL the destination cannot be told the kind of ends the copy, not just the row.
void Copiador::erroNuloInsert(const db::Row& linha) const {
    for (const ColunaCopia* c : m_semNuloInsert)
        if (linha.isNull(c->origem))
            throw ErroZuk(QStringLiteral("Tipo de dado não suportado: ") +
                              db::fieldKindName(c->kindOrigem),
                          QStringLiteral("Exception"));
}

QString Copiador::idDaLinha(const db::Row& linha) const {
    const ColunaCopia& c = m_colunasChave.front();
    const QVariant v = linha.value(c.origem);
    return v.isNull() ? QString() : TextoValor(v, c.kindOrigem);
}

// The row's labels, before its write: a box shown for a refused row names it.
void Copiador::mostrarLinha(const QString& id) {
    PainelProgresso& painel = m_el.painel;
    painel.lblRepTabela = m_nomeExibido;
    painel.lblRepAtual = id;
    ++m_linha;
    ++m_contagem.lidas;
}

// The bars after the row, and the window's turn to process its pending messages.
void Copiador::linhaConcluida() {
    PainelProgresso& painel = m_el.painel;
    painel.pbTabela.definirValor(m_linha);
    painel.pbGeral.definirValor(painel.pbGeral.valor + 1);
    painel.temLinha = true;
    painel.linhaTabela = m_linha;
    painel.totalTabela = m_total;
    painel.totalRegistros = G().TotalRegistros;
    m_el.progresso.linhaProcessada(painel);
}

// The row's whole key, for whoever keeps a record of the run.
void Copiador::recusada(const db::Row& linha, const QString& operacao, const QString& mensagem,
                        bool retida, Recusas* adiadas) {
    ++(adiadas ? (retida ? adiadas->retidas : adiadas->falhas)
               : (retida ? m_contagem.retidas : m_contagem.falhas));
    ObservadorReplicacao* observador = m_el.observador;
    if (!observador)
        return;
    LinhaRecusada recusa{m_nome, operacao, {}, mensagem, {}};
    recusa.chave.reserve(m_colunasChave.size());
    for (const ColunaCopia& c : m_colunasChave)
        recusa.chave.push_back(ValorChave{c.nome, c.kindOrigem, linha.value(c.origem)});
    if (adiadas)
        adiadas->linhas.push_back(std::move(recusa));
    else
        observador->linhaRecusada(recusa);
}

void Copiador::falhaUpdate(const db::Row& linha, const QString& id, const QString& classe,
                           const QString& mensagem, Recusas* adiadas) {
    recusada(linha, kOperacaoUpdate, mensagem, false, adiadas);
    const Argumentos& args = G().argumentos;
    if (!args.debugMaiusculo() && !args.logMaiusculo())
        return;
    const QString relatorio =
        FormatarDataHora(QStringLiteral("DD/MM/YYYY HH_MM_SS"), QDateTime::currentDateTime()) +
        kQuebraLinha + QStringLiteral("Erro no Update da Tabela: ") + m_nome +
        QStringLiteral(". ID: ") + id + kQuebraLinha + classe + kQuebraLinha + mensagem;
    if (args.debugMaiusculo())
        m_el.mensagens.mostrarMensagem(relatorio);
    if (args.logMaiusculo())
        GravarArquivoTexto(CaminhoLogFalha(QStringLiteral("logErro_UP_"), m_nome, id),
                           TextoLogFalha(relatorio, classe, mensagem));
}

// An invoice item the existence test missed only for its header's status: the destination
// holds its key under a header that is not closed, which keeps it out on purpose. A question
// the destination refuses leaves the row a failure; a lost connection ends the run.
bool Copiador::retida(const db::Row& linha) {
    if (m_textos.existenciaChave.isEmpty())
        return false;
    try {
        if (m_chaveNaExistencia.empty()) {
            m_existeChave.setSql(m_textos.existenciaChave);
            std::vector<ColunaCopia> chave = m_colunasChave;
            ResolverParametros(m_existeChave, chave);
            for (const ColunaCopia& c : chave)
                m_chaveNaExistencia.push_back(c.parametro);
        }
        for (size_t i = 0; i < m_colunasChave.size(); ++i)
            m_existeChave.setValue(m_chaveNaExistencia[i], valor(m_colunasChave[i], linha));
        m_existeChave.open();
        const bool presente = m_existeChave.field(QStringLiteral("Total")).asLargeInt() > 0;
        m_existeChave.close();
        return presente;
    } catch (const db::DbError& e) {
        if (e.connectionFailure())
            throw;
        m_existeChave.close();
        return false;
    }
}

void Copiador::falhaInsert(const db::Row& linha, const QString& id, const QString& classe,
                           const QString& mensagem, bool retida, Recusas* adiadas) {
    recusada(linha, retida ? kOperacaoRetida : kOperacaoInsert, mensagem, retida, adiadas);
    const Argumentos& args = G().argumentos;
    if (!args.debugExato())
        return;
    QString relatorio = QStringLiteral("Erro no Insert da Tabela: ") + m_nome + kQuebraLinha +
                        QStringLiteral("ID: ") + id + kQuebraLinha;
    for (const QString& linha : m_textos.insert.split(kQuebraSql))
        relatorio += linha + kQuebraLinha;
    m_el.mensagens.mostrarMensagem(relatorio);
    if (args.logMaiusculo())
        GravarArquivoTexto(CaminhoLogFalha(QStringLiteral("logErro_IN_"), m_nome, id),
                           TextoLogFalha(relatorio, classe, mensagem));
}

} // namespace zuk
