#include "CopiadorTabela.h"

#include "core/Falhas.h"
#include "core/Formatacao.h"
#include "core/Parada.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/ValueConversion.h"
#include "LigacaoValor.h"
#include "ListasColunas.h"
#include "LogFalhas.h"
#include "TextosCopia.h"
#include "uFiltros.h"

#include <QDateTime>

#include <optional>
#include <vector>

namespace zuk {

using db::FieldKind;

namespace {

const QString kEntrada = QStringLiteral("DBA.TBESTENTRADA");

// One column of an UPDATE or INSERT: where its value comes from and how it is bound.
struct Coluna {
    QString nome;
    int origem = -1;
    int parametro = -1;
    FieldKind kindOrigem = FieldKind::ftUnknown;
    db::CopyRule regra{FieldKind::ftString, db::CopyBinding::Value};
    FieldKind declaradoNulo = FieldKind::ftString;
    bool nuloSuportado = true;
    bool statusC = false;
};

// How a column binds comes from the data layer's table of kinds; a NULL of an update keeps the
// kind its values are declared with.
void LigacaoUpdate(Coluna& c, FieldKind kind) {
    c.regra = db::fieldKindInfo(kind).update;
    c.declaradoNulo = c.regra.declared;
}

void LigacaoInsert(Coluna& c, FieldKind kind) {
    const db::FieldKindInfo& info = db::fieldKindInfo(kind);
    c.regra = info.insert;
    c.nuloSuportado = info.insertNull.has_value();
    c.declaradoNulo = info.insertNull.value_or(FieldKind::ftUnknown);
}

class CopiadorTabela {
public:
    CopiadorTabela(const QString& NomeTabela, const QString& colunas, const QString& atualizadas,
                   const QString& chave, bool ApenasInserir, bool ApenasAtualizar,
                   ElementosProgresso& elementos, const QString& data, ContagemTabela& contagem)
        : m_nome(NomeTabela), m_colunas(DividirLista(colunas)),
          m_atualizadas(DividirLista(atualizadas)), m_chave(DividirLista(chave)),
          m_inserir(ApenasInserir), m_atualizar(ApenasAtualizar), m_el(elementos),
          m_data(DataDoFiltro(data)), m_contagem(contagem),
          m_textos(MontarTextosCopia(NomeTabela, colunas, atualizadas, chave, m_data)),
          m_origem(ConexaoOrigem()), m_existe(ConexaoDestino()), m_update(ConexaoDestino()),
          m_insert(ConexaoDestino()), m_existeChave(ConexaoDestino()) {}

    void copiar();

private:
    void prepararLinhas();
    bool existe();
    void atualizar(const QString& id);
    void inserir(const QString& id);
    void resolverOrigem(std::vector<Coluna>& colunas);
    void falhaUpdate(const QString& id, const QString& classe, const QString& mensagem);
    void falhaInsert(const QString& id, const QString& classe, const QString& mensagem,
                     bool retida = false);
    bool retida();
    void registrarRecusa(const QString& operacao, const QString& mensagem);

    const QString m_nome;
    const QStringList m_colunas;
    const QStringList m_atualizadas;
    const QStringList m_chave;
    const bool m_inserir;
    const bool m_atualizar;
    ElementosProgresso& m_el;
    const QDate m_data;
    ContagemTabela& m_contagem;
    const TextosCopia m_textos;

    db::Query m_origem;
    db::Query m_existe;
    db::Query m_update;
    db::Query m_insert;
    db::Query m_existeChave; // prepared at the first refused insert of an invoice item

    std::vector<Coluna> m_colunasChave;
    std::vector<QVariant> m_valoresChave; // of the current row
    std::vector<Coluna> m_colunasUpdate;
    std::vector<Coluna> m_colunasInsert;
    std::vector<const Coluna*> m_semNuloInsert; // kinds whose NULL cannot be inserted
    std::vector<int> m_chaveNoUpdate;           // parameter of each key column in the UPDATE
    std::vector<int> m_chaveNaExistencia;       // ... and in the key-only existence test
    int m_totalExiste = -1;
    bool m_origemResolvidaUpdate = false;
    bool m_origemResolvidaInsert = false;
    bool m_updatePreparado = false;
    bool m_insertPreparado = false;
};

void CopiadorTabela::copiar() {
    m_origem.setSql(m_textos.contagem);
    m_origem.open();
    const int total = m_origem.field(QStringLiteral("Total")).asInteger();
    m_origem.close();

    m_origem.setSql(m_textos.selecao);
    m_origem.open();

    PainelProgresso& painel = m_el.painel;
    painel.pbTabela.definirMaximo(total);
    painel.pbTabela.definirValor(0);
    m_el.progresso.tabelaIniciada(painel);

    const QString nomeExibido = QString(m_nome).remove(QStringLiteral("DBA.")).toUpper();
    int n = 0;
    for (; !m_origem.eof(); m_origem.next()) {
        VerificarParada(); // a stop asked for ends the copy between two rows
        if (n == 0)
            prepararLinhas();
        // The key values serve the label, the existence test and the update's WHERE.
        for (size_t i = 0; i < m_colunasChave.size(); ++i)
            m_valoresChave[i] = m_origem.value(m_colunasChave[i].origem);
        const QVariant& valorId = m_valoresChave.front();
        const QString id =
            valorId.isNull() ? QString() : TextoValor(valorId, m_colunasChave.front().kindOrigem);
        painel.lblRepTabela = nomeExibido;
        painel.lblRepAtual = id;
        ++n;
        ++m_contagem.lidas;

        const bool presente = existe();
        if (presente && m_atualizar)
            atualizar(id);
        else if (!presente && m_inserir)
            inserir(id);

        painel.pbTabela.definirValor(n);
        painel.pbGeral.definirValor(painel.pbGeral.valor + 1);
        painel.temLinha = true;
        painel.linhaTabela = n;
        painel.totalTabela = total;
        painel.totalRegistros = G().TotalRegistros;
        m_el.progresso.linhaProcessada(painel);
    }
    m_origem.close();
}

// At the first origin row: the key columns and the existence test, the same for every row.
void CopiadorTabela::prepararLinhas() {
    if (m_chave.isEmpty())
        throw ErroZuk(
            QStringLiteral("A tabela %1 não tem colunas de chave para identificar as linhas.")
                .arg(m_nome),
            QStringLiteral("EListError"));
    m_colunasChave.clear();
    for (const QString& k : m_chave) {
        Coluna c;
        c.nome = k;
        m_colunasChave.push_back(c);
    }
    resolverOrigem(m_colunasChave);
    for (Coluna& c : m_colunasChave)
        c.regra.declared = c.kindOrigem; // keys travel with their own type
    m_valoresChave.assign(m_colunasChave.size(), QVariant());
    m_existe.setSql(m_textos.existencia);
    for (Coluna& c : m_colunasChave) {
        c.parametro = m_existe.paramIndex(c.nome);
        if (c.parametro < 0)
            throw m_existe.parameterNotFound(c.nome);
    }
}

// Finds each column in the origin row; a name the row lacks ends the copy.
void CopiadorTabela::resolverOrigem(std::vector<Coluna>& colunas) {
    for (Coluna& c : colunas) {
        c.origem = m_origem.fieldIndex(c.nome);
        if (c.origem < 0)
            throw db::Query::fieldNotFound(c.nome);
        c.kindOrigem = m_origem.fieldKind(c.origem);
    }
}

bool CopiadorTabela::existe() {
    for (size_t i = 0; i < m_colunasChave.size(); ++i)
        m_existe.setValue(m_colunasChave[i].parametro, m_colunasChave[i].regra.declared,
                          m_valoresChave[i]);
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

namespace {

void Ligar(db::Query& q, const Coluna& c, const QVariant& valor) {
    if (valor.isNull()) {
        q.setValue(c.parametro, c.declaradoNulo, QVariant());
        return;
    }
    const LigacaoValor ligacao = LigarValor(valor, c.kindOrigem, c.regra);
    q.setValue(c.parametro, ligacao.declarado, ligacao.valor);
}

// The parameter index of each column in a statement; a name the statement lacks fails with
// the data layer's own error.
void ResolverParametros(db::Query& q, std::vector<Coluna>& colunas) {
    for (Coluna& c : colunas) {
        c.parametro = q.paramIndex(QString(c.nome).remove(QLatin1Char('"')));
        if (c.parametro < 0)
            throw q.parameterNotFound(c.nome);
    }
}

} // namespace

void CopiadorTabela::atualizar(const QString& id) {
    if (!m_origemResolvidaUpdate) {
        m_colunasUpdate.clear();
        for (const QString& nome : m_atualizadas) {
            Coluna c;
            c.nome = nome;
            m_colunasUpdate.push_back(c);
        }
        resolverOrigem(m_colunasUpdate);
        for (Coluna& c : m_colunasUpdate)
            LigacaoUpdate(c, c.kindOrigem);
        m_origemResolvidaUpdate = true;
    }
    try {
        if (!m_updatePreparado) {
            m_update.setSql(m_textos.update);
            ResolverParametros(m_update, m_colunasUpdate);
            std::vector<Coluna> chave = m_colunasChave;
            ResolverParametros(m_update, chave);
            m_chaveNoUpdate.clear();
            for (const Coluna& c : chave)
                m_chaveNoUpdate.push_back(c.parametro);
            m_updatePreparado = true;
        }
        for (const Coluna& c : m_colunasUpdate)
            Ligar(m_update, c, m_origem.value(c.origem));
        for (size_t i = 0; i < m_colunasChave.size(); ++i)
            m_update.setValue(m_chaveNoUpdate[i], m_colunasChave[i].regra.declared,
                              m_valoresChave[i]);
        m_update.exec();
        ++m_contagem.atualizadas;
    } catch (const db::DbError& e) {
        if (e.connectionFailure())
            throw; // the destination failed, not this row: the rows after it would fail alike
        falhaUpdate(id, e.className(), e.message());
    } catch (const std::exception&) {
        falhaUpdate(id, QStringLiteral("Exception"), MensagemDaFalha(std::current_exception()));
    }
}

void CopiadorTabela::inserir(const QString& id) {
    if (!m_origemResolvidaInsert) {
        m_colunasInsert.clear();
        m_semNuloInsert.clear();
        for (const QString& nome : m_colunas) {
            Coluna c;
            c.nome = nome;
            c.statusC = m_nome == kEntrada && nome == QLatin1String("STATUS");
            m_colunasInsert.push_back(c);
        }
        resolverOrigem(m_colunasInsert);
        for (Coluna& c : m_colunasInsert) {
            LigacaoInsert(c, c.kindOrigem);
            if (!c.nuloSuportado)
                m_semNuloInsert.push_back(&c);
        }
        m_origemResolvidaInsert = true;
    }
    // A NULL the destination cannot be told the kind of ends the copy, not just the row.
    for (const Coluna* c : m_semNuloInsert)
        if (m_origem.value(c->origem).isNull())
            throw ErroZuk(QStringLiteral("Tipo de dado não suportado: ") +
                              db::fieldKindName(c->kindOrigem),
                          QStringLiteral("Exception"));
    try {
        if (!m_insertPreparado) {
            m_insert.setSql(m_textos.insert);
            ResolverParametros(m_insert, m_colunasInsert);
            m_insertPreparado = true;
        }
        for (const Coluna& c : m_colunasInsert) {
            const QVariant valor = m_origem.value(c.origem);
            if (c.statusC && !valor.isNull())
                m_insert.setValue(c.parametro, FieldKind::ftString, QStringLiteral("C"));
            else
                Ligar(m_insert, c, valor);
        }
        m_insert.exec();
        ++m_contagem.inseridas;
    } catch (const db::DbError& e) {
        if (e.connectionFailure())
            throw; // the destination failed, not this row: the rows after it would fail alike
        falhaInsert(id, e.className(), e.message(), retida());
    } catch (const std::exception&) {
        falhaInsert(id, QStringLiteral("Exception"), MensagemDaFalha(std::current_exception()));
    }
}

// The row's whole key, for whoever keeps a record of the run.
void CopiadorTabela::registrarRecusa(const QString& operacao, const QString& mensagem) {
    ObservadorReplicacao* observador = m_el.observador;
    if (!observador)
        return;
    LinhaRecusada linha{m_nome, operacao, {}, mensagem, {}};
    linha.chave.reserve(m_colunasChave.size());
    for (size_t i = 0; i < m_colunasChave.size(); ++i)
        linha.chave.push_back(
            ValorChave{m_colunasChave[i].nome, m_colunasChave[i].kindOrigem, m_valoresChave[i]});
    observador->linhaRecusada(linha);
}

void CopiadorTabela::falhaUpdate(const QString& id, const QString& classe,
                                 const QString& mensagem) {
    ++m_contagem.falhas;
    registrarRecusa(kOperacaoUpdate, mensagem);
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
bool CopiadorTabela::retida() {
    if (m_textos.existenciaChave.isEmpty())
        return false;
    try {
        if (m_chaveNaExistencia.empty()) {
            m_existeChave.setSql(m_textos.existenciaChave);
            std::vector<Coluna> chave = m_colunasChave;
            ResolverParametros(m_existeChave, chave);
            for (const Coluna& c : chave)
                m_chaveNaExistencia.push_back(c.parametro);
        }
        for (size_t i = 0; i < m_colunasChave.size(); ++i)
            m_existeChave.setValue(m_chaveNaExistencia[i], m_colunasChave[i].regra.declared,
                                   m_valoresChave[i]);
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

void CopiadorTabela::falhaInsert(const QString& id, const QString& classe, const QString& mensagem,
                                 bool retida) {
    ++(retida ? m_contagem.retidas : m_contagem.falhas);
    registrarRecusa(retida ? kOperacaoRetida : kOperacaoInsert, mensagem);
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

} // namespace

void CopiarRegistros(const QString& NomeTabela, const QString& colunas, const QString& atualizadas,
                     const QString& chave, bool ApenasInserir, bool ApenasAtualizar,
                     ElementosProgresso& elementos, const QString& data, ContagemTabela& contagem) {
    DefinirFormatosReplicacao();
    if (!ApenasInserir && !ApenasAtualizar)
        return;
    CopiadorTabela(NomeTabela, colunas, atualizadas, chave, ApenasInserir, ApenasAtualizar,
                   elementos, data, contagem)
        .copiar();
}

} // namespace zuk
