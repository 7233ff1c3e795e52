/*
 * Compares one plan entry between origin and destination by a sorted merge. Two Lado readers each
 * walk a key-ordered query, and Conferencia steps whichever side holds the smaller key, counting
 * equal, missing, differing, retained and destination-only rows into a ConferenciaTabela.
 * ConferirTabela builds the column lists, filters and read statements once and runs the merge
 * under a case-insensitive key order. If a side proves out of order and the key has a text column,
 * it runs the merge again under a binary order, on a fresh copy of the result. Both sides must be
 * opened before prepararColunas reads their field kinds.
 */
#include "ConferenciaTabela.h"

#include "core/Falhas.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "db/Query.h"
#include "db/ValueConversion.h"
#include "DescobertaColunas.h"
#include "ListasColunas.h"
#include "TextosCopia.h"
#include "uFiltros.h"
#include "ValoresConferencia.h"

#include <algorithm>
#include <optional>

namespace zuk {

using db::FieldKind;

namespace {

// This table alone gets a destination filter and the key-only retained question.
const QString kItensEntrada = QStringLiteral("DBA.TBESTITENSENTRADA");

// A side's rows came out of the key order the merge assumes.
struct ForaDeOrdem {
    QString mensagem;
};

// One side of the merge: its rows in key order, the current row's key, and the order check.
class Lado {
public:
    // lidas is a counter owned by the ConferenciaTabela, and each avancar adds one to it. Both key
    // vectors are sized to the key column count, which lerChave relies on.
    Lado(db::Connection& conexao, const QString& sql, const QString& papel, int colunasChave,
         qint64& lidas)
        : m_conexao(conexao), m_consulta(conexao, sql), m_papel(papel), m_chave(colunasChave),
          m_anterior(colunasChave), m_lidas(lidas) {}

    // Keeps pointers to the result and to Conferencia's per-key text flags. executar fills those
    // flags in prepararColunas after both sides are open and before the first avancar compares
    // keys.
    void abrir(const ConferenciaTabela& t, const std::vector<bool>* colunasTexto,
               OrdemTexto ordem) {
        m_tabela = &t;
        m_colunasTexto = colunasTexto;
        m_ordem = ordem;
        m_consulta.open();
        lerChave();
    }

    bool fim() const { return m_consulta.eof(); }
    const ValoresChave& chave() const { return m_chave; }
    QVariant valor(int coluna) const { return m_consulta.value(coluna); }
    FieldKind kind(int coluna) const { return m_consulta.fieldKind(coluna); }

    // To the next row; its key must come after the one before.
    void avancar() {
        ++m_lidas;
        // The swap keeps the previous key for the order check and reuses both vectors, so no
        // allocation is made per row.
        m_anterior.swap(m_chave);
        m_consulta.next();
        if (m_consulta.eof())
            return;
        lerChave();
        // Uses the same text flags and order as the merge, so a side that passes here is in the
        // order the merge assumes. For example, "B" followed by "a" fails under SemCaixa but
        // passes under Binaria, since 'B' sorts before 'a' in binary order.
        const int c = CompararChaves(m_anterior, m_chave, *m_colunasTexto, m_ordem);
        // Keys with a NULL may repeat (no row matches them), never go backwards.
        if (c > 0 || (c == 0 && !TemNulo(m_chave)))
            throw ForaDeOrdem{
                QStringLiteral("As linhas de %1 no banco %2 \"%3\" não vêm na ordem das chaves "
                               "que a conferência usa: (%4) veio depois de (%5). A ordenação "
                               "de textos desse banco difere da que o ZUK compara, e a tabela "
                               "não foi conferida para não relatar diferenças que não existem.")
                    .arg(m_tabela->nomeTabela, m_papel, m_conexao.definition().database,
                         DescreverChave(m_tabela->chave, m_chave),
                         DescreverChave(m_tabela->chave, m_anterior))};
    }

private:
    // The compared columns put the key first, so row columns 0 to n-1 are the key.
    void lerChave() {
        for (size_t i = 0; i < m_chave.size(); ++i)
            m_chave[i] = m_consulta.value(static_cast<int>(i));
    }

    db::Connection& m_conexao;
    db::Query m_consulta;
    QString m_papel;
    ValoresChave m_chave;
    ValoresChave m_anterior;
    qint64& m_lidas;
    const ConferenciaTabela* m_tabela = nullptr;
    const std::vector<bool>* m_colunasTexto = nullptr;
    OrdemTexto m_ordem = OrdemTexto::SemCaixa;
};

class Conferencia {
public:
    // A negative mostrar lists nothing. Both sides write their read counts straight into t.
    Conferencia(ConferenciaTabela& t, const QString& textoOrigem, const QString& textoDestino,
                int mostrar)
        : m_t(t), m_mostrar(static_cast<size_t>(std::max(mostrar, 0))),
          m_origem(ConexaoOrigem(), textoOrigem, QStringLiteral("de origem"),
                   static_cast<int>(t.chave.size()), t.lidasOrigem),
          m_destino(ConexaoDestino(), textoDestino, QStringLiteral("de destino"),
                    static_cast<int>(t.chave.size()), t.lidasDestino) {}

    void executar(OrdemTexto ordem);
    // Inbound-invoice items: the key-only question asked of each origin row missing from the
    // destination's read, which holds only items under closed headers.
    void perguntarRetidas(const QString& texto) { m_retida.emplace(ConexaoDestino(), texto); }
    // Meaningful only after executar has reached prepararColunas. Before that the flags are empty
    // and this returns false.
    bool chaveTemTexto() const {
        return std::find(m_colunasTexto.begin(), m_colunasTexto.end(), true) !=
               m_colunasTexto.end();
    }

private:
    void prepararColunas();
    void compararLinha();
    bool retida();
    void listar(std::vector<LinhaListada>& lista, const ValoresChave& chave,
                const QStringList& colunas = {}) const {
        if (lista.size() < m_mostrar)
            lista.push_back({chave, colunas});
    }

    ConferenciaTabela& m_t;
    size_t m_mostrar;
    Lado m_origem;
    Lado m_destino;
    std::vector<bool> m_colunasTexto; // per key column
    std::vector<FieldKind> m_kindOrigem;
    std::vector<FieldKind> m_kindDestino;
    std::vector<db::CopyRule> m_regras;
    std::vector<int> m_diferem; // columns of the current row that differ
    std::optional<db::Query> m_retida;
};

// Binds the current origin key, with the origin's field kinds, into the key-only question. The row
// counts as retained when the destination's Total is above zero. Without perguntarRetidas this
// returns false, so the row counts as missing.
bool Conferencia::retida() {
    if (!m_retida)
        return false;
    for (qsizetype i = 0; i < m_t.chave.size(); ++i)
        m_retida->setValue(m_t.chave[i], m_kindOrigem[size_t(i)], m_origem.chave()[size_t(i)]);
    m_retida->open();
    const bool presente = m_retida->field(QStringLiteral("Total")).asLargeInt() > 0;
    m_retida->close();
    return presente;
}

// Each field kind comes from the open queries, one per compared column. A key column counts as
// text when either side reports a text kind.
void Conferencia::prepararColunas() {
    const int n = static_cast<int>(m_t.colunas.size());
    const int nChave = static_cast<int>(m_t.chave.size());
    m_kindOrigem.resize(n);
    m_kindDestino.resize(n);
    m_regras.resize(n);
    m_colunasTexto.assign(nChave, false);
    for (int j = 0; j < n; ++j) {
        m_kindOrigem[j] = m_origem.kind(j);
        m_kindDestino[j] = m_destino.kind(j);
        const db::FieldKindInfo& info = db::fieldKindInfo(m_kindOrigem[j]);
        // A key is written by the insert; the other columns by the update.
        m_regras[j] = j < nChave ? info.insert : info.update;
        if (j < nChave)
            m_colunasTexto[j] = db::isTextKind(m_kindOrigem[j]) || db::isTextKind(m_kindDestino[j]);
    }
}

void Conferencia::executar(OrdemTexto ordem) {
    m_origem.abrir(m_t, &m_colunasTexto, ordem);
    m_destino.abrir(m_t, &m_colunasTexto, ordem);
    prepararColunas();
    // A side at its end acts as holding a key above any other, so the other side's remaining rows
    // drain through the same branches.
    while (!m_origem.fim() || !m_destino.fim()) {
        int c;
        if (m_origem.fim())
            c = 1;
        else if (m_destino.fim())
            c = -1;
        else
            c = CompararChaves(m_origem.chave(), m_destino.chave(), m_colunasTexto, ordem);
        if (c == 0 && TemNulo(m_origem.chave()))
            c = -1; // no destination row answers a key with a NULL
        // An origin row with no destination match is counted as retained when asked and present,
        // as missing when the entry inserts, and otherwise as left out by the plan.
        if (c < 0) {
            if (m_t.inserir && retida()) {
                ++m_t.retidas;
            } else if (m_t.inserir) {
                ++m_t.ausentes;
                listar(m_t.listaAusentes, m_origem.chave());
            } else {
                ++m_t.naoInseridas;
            }
            m_origem.avancar();
        } else if (c > 0) {
            // Destination-only rows are counted only under conferirSobras; either way the
            // destination moves on.
            if (m_t.conferirSobras) {
                ++m_t.soNoDestino;
                listar(m_t.listaSoNoDestino, m_destino.chave());
            }
            m_destino.avancar();
        } else {
            compararLinha();
            m_origem.avancar();
            m_destino.avancar();
        }
    }
}

void Conferencia::compararLinha() {
    m_diferem.clear();
    const int nChave = static_cast<int>(m_t.chave.size());
    const int n = static_cast<int>(m_t.colunas.size());
    for (int j = 0; j < n; ++j) {
        // the key values are at hand; equal by the key order, they may still differ in case
        const QVariant o = j < nChave ? m_origem.chave()[j] : m_origem.valor(j);
        const QVariant d = j < nChave ? m_destino.chave()[j] : m_destino.valor(j);
        // ValorConfere gets both kinds and the rule chosen in prepararColunas.
        if (!ValorConfere(o, m_kindOrigem[j], m_regras[j], d, m_kindDestino[j]))
            m_diferem.push_back(j);
    }
    if (m_diferem.empty()) {
        ++m_t.iguais;
        return;
    }
    ++m_t.diferentes;
    QStringList colunas;
    for (const int j : m_diferem) {
        // diferencasPorColuna was sized to colunas in ConferirTabela, so j indexes it directly.
        ++m_t.diferencasPorColuna[j];
        colunas << m_t.colunas[j];
    }
    // Listed by the origin key, with the names of the differing columns.
    listar(m_t.listaDiferentes, m_origem.chave(), colunas);
}

// The names of `a` followed by those of `b` that `a` lacks.
QStringList Unir(const QStringList& a, const QStringList& b) {
    QStringList nomes = a;
    for (const QString& nome : b)
        if (!nomes.contains(nome, Qt::CaseInsensitive))
            nomes << nome;
    return nomes;
}

} // namespace

ConferenciaTabela ConferirTabela(const TItemTabela& item, const QString& data, int mostrar) {
    DefinirFormatosReplicacao(); // the texts the copy binds are made under these formats
    const QDate dia = DataDoFiltro(data);
    const ColunasTabela listas = ColunasDoItem(item);

    ConferenciaTabela base;
    base.nomeTabela = item.NomeTabela;
    base.inserir = item.ApenasInserir;
    base.atualizar = item.ApenasAtualizar;
    base.chave = DividirLista(listas.chave);
    if (base.chave.isEmpty())
        throw ErroZuk(
            QStringLiteral("A tabela %1 não tem colunas de chave para identificar as linhas.")
                .arg(item.NomeTabela),
            QStringLiteral("EListError"));
    // An entry that only inserts compares just the key, since the copy never rewrites an existing
    // row. An entry that updates adds its update columns after the key.
    base.colunas = base.atualizar ? Unir(base.chave, DividirLista(listas.atualizadas)) : base.chave;
    base.diferencasPorColuna.assign(base.colunas.size(), 0);
    const QString filtro = MontarFiltro(item.NomeTabela, dia);
    // Rows only in the destination are looked for only without a change filter, since a filter
    // leaves out origin rows that do exist.
    base.conferirSobras = base.inserir && base.atualizar && filtro.isEmpty();

    const QString textoOrigem =
        TextoLeituraOrdenada(item.NomeTabela, base.colunas, base.chave, filtro);
    // Only the inbound-invoice items get a destination filter, built for the destination's own
    // table name. Every other destination table is read whole.
    const QString textoDestino = TextoLeituraOrdenada(
        item.NomeTabela, base.colunas, base.chave,
        item.NomeTabela == kItensEntrada
            ? MontarFiltro(QStringLiteral("DBA.TBESTITENSENTRADA_DESTINO"), dia)
            : QString());

    QString foraDeOrdem;
    // Each attempt starts from base, so an attempt cut short by ForaDeOrdem leaves no partial
    // counts. The first order under which both sides stay ordered returns the result.
    for (const OrdemTexto ordem : {OrdemTexto::SemCaixa, OrdemTexto::Binaria}) {
        ConferenciaTabela t = base;
        Conferencia conferencia(t, textoOrigem, textoDestino, mostrar);
        if (item.NomeTabela == kItensEntrada)
            conferencia.perguntarRetidas(TextoExistenciaChave(item.NomeTabela, base.chave));
        try {
            conferencia.executar(ordem);
            return t;
        } catch (const ForaDeOrdem& e) {
            foraDeOrdem = e.mensagem;
            if (!conferencia.chaveTemTexto())
                break; // the order of texts is not the question
        }
    }
    // Reached after both orders failed, or after one order when the key has no text column. The
    // message names the last pair of keys found out of order.
    throw ErroZuk(foraDeOrdem);
}

} // namespace zuk
