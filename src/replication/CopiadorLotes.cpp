#include "ChaveSolta.h"
#include "Copiador.h"
#include "core/Falhas.h"
#include "core/Parada.h"
#include "core/uConfiguracao.h"
#include "db/DbError.h"
#include "db/Transaction.h"

#include <QHash>

#include <algorithm>
#include <optional>

namespace zuk {

// The fast path: the same statements as the row-by-row copy, but the existence test of a whole
// batch in one statement, the batch's updates and then its inserts each sent at once (every row
// still failing on its own), and the batch committed as one transaction. The rows of a batch
// have keys no database would take for the same row (ChaveSolta), so no row of a batch needs to
// see another's write first. Each row's progress comes after the batch's writes and before its
// commit; a stop asked for there, or any failure, rolls the open batch back, and the rows
// committed before it stay.

struct Copiador::LinhaLote {
    enum class Acao : unsigned char { Nada, Atualizar, Inserir, Igual };

    std::unique_ptr<db::Row> linha; // a copy of the origin row
    QString id;
    bool presente = false;
    bool igual = false; // every destination row of its key holds the update's values
    Acao acao = Acao::Nada;
};

struct Copiador::Lote {
    std::vector<LinhaLote> linhas;
    QHash<QString, int> porChave; // ChaveSolta -> row
    int ate = 0;                  // the rows [0, ate) are written
    std::exception_ptr erro;      // what ends the copy at row `ate`, once the rows before it are in
    qint64 inseridas = 0;
    qint64 atualizadas = 0;
    qint64 iguais = 0;
    Recusas recusas;
};

namespace {

void ValoresChave(const db::Row& linha, const std::vector<ColunaCopia>& chave,
                  std::vector<QVariant>& valores) {
    valores.resize(chave.size());
    for (size_t j = 0; j < chave.size(); ++j)
        valores[j] = linha.value(chave[j].origem);
}

// The existence test's parameters are as many as a database takes in one statement.
constexpr int kParametrosPorComando = 30000;
// Rows per existence test of a key of several columns.
constexpr int kLinhasPorTesteComposto = 250;

} // namespace

void Copiador::copiarEmLotes() {
    abrirOrigem();
    Lote lote;
    while (lerLote(lote)) {
        verificarLote(lote);
        planejarLote(lote);
        gravarLote(lote);
        if (lote.erro)
            std::rethrow_exception(lote.erro);
    }
    m_origem.close();
}

// Up to a batch of origin rows, copied; a row whose key is already in the batch waits for the
// next one.
bool Copiador::lerLote(Lote& lote) {
    lote = Lote{};
    int tamanho = std::clamp(m_opcoes.tamanhoLote, 1, kTamanhoLoteMaximo);
    lote.porChave.reserve(tamanho);
    std::vector<QVariant> valores;
    for (;;) {
        std::unique_ptr<db::Row> linha = std::move(m_proximaLinha);
        if (!linha) {
            if (m_origem.eof())
                break;
            VerificarParada(); // a stop asked for ends the copy between two rows
            if (m_colunasChave.empty()) {
                prepararChave();
                tamanho = std::min<int>(tamanho, kParametrosPorComando /
                                                     static_cast<int>(m_colunasChave.size()));
            }
            linha = m_origem.copyRow();
            m_origem.next();
        }
        ValoresChave(*linha, m_colunasChave, valores);
        const qsizetype antes = lote.porChave.size();
        int& indice = lote.porChave[ChaveSolta(valores)]; // one look-up: found, or added
        if (lote.porChave.size() == antes) {
            m_proximaLinha = std::move(linha);
            break;
        }
        indice = static_cast<int>(lote.linhas.size());
        LinhaLote l;
        l.id = idDaLinha(*linha);
        l.linha = std::move(linha);
        lote.linhas.push_back(std::move(l));
        if (static_cast<int>(lote.linhas.size()) >= tamanho)
            break;
    }
    lote.ate = static_cast<int>(lote.linhas.size());
    return !lote.linhas.empty();
}

// Which rows the destination has, in one statement; with `pularIguais`, also whether they hold
// the update's values already. A destination row that matches none of the batch's keys as this
// side sees them means the database compares keys otherwise: the rows not found are then asked
// for one by one, as the row-by-row copy asks.
void Copiador::verificarLote(Lote& lote) {
    const int linhas = static_cast<int>(lote.linhas.size());
    const int k = static_cast<int>(m_colunasChave.size());
    bool comparar = m_opcoes.pularIguais && m_atualizar;
    if (comparar) {
        try {
            resolverUpdate();
        } catch (...) {
            comparar = false; // the first row to update meets the failure (planejarLote)
        }
    }
    // One statement per table and size: a part smaller than the statement repeats its last
    // row's key, which only finds that row again. Conditions of several columns cost a database
    // more to plan than to run: those go in parts of a few hundred rows.
    const int parte = k == 1 ? linhas : std::min(linhas, kLinhasPorTesteComposto);
    const int tamanho = std::max(parte, m_linhasLote);
    if (tamanho != m_linhasLote || comparar != m_compararLote) {
        m_existeLote.setSql(TextoExistenciaLote(
            m_nome, m_chave, comparar ? m_atualizadas : QStringList(), tamanho, m_data));
        if (m_existeLote.paramNames().size() != tamanho * k)
            throw ErroZuk(QStringLiteral("O teste de existência do lote da tabela %1 não tem os "
                                         "parâmetros esperados")
                              .arg(m_nome));
        m_linhasLote = tamanho;
        m_compararLote = comparar;
    }
    const bool conhecidas = procurarChaves(
        m_existeLote, tamanho, linhas, lote.porChave,
        [&lote](int i) -> const db::Row& { return *lote.linhas[i].linha; },
        [&](int i) {
            LinhaLote& l = lote.linhas[i];
            const bool igual = comparar && igualAoDestino(*l.linha);
            l.igual = l.presente ? l.igual && igual : igual;
            l.presente = true;
        });
    if (conhecidas)
        return;
    for (LinhaLote& l : lote.linhas)
        if (!l.presente)
            l.presente = existe(*l.linha);
}

// Runs `teste`, a batch existence statement of `tamanho` rows, over the `n` rows `linha(i)`
// gives, in parts of `tamanho` (a shorter part repeats its last row's key, which only finds that
// row again), and calls achada(i) for each destination row, `teste` standing on it, whose key is
// row i's in `porChave`. False when a destination row matched none: the database compares keys
// otherwise than this side.
template <typename Linha, typename Achada>
bool Copiador::procurarChaves(db::Query& teste, int tamanho, int n,
                              const QHash<QString, int>& porChave, Linha&& linha, Achada&& achada) {
    const int k = static_cast<int>(m_colunasChave.size());
    bool conhecidas = true;
    std::vector<QVariant> chave(k);
    for (int de = 0; de < n; de += tamanho) {
        const int ate = std::min(de + tamanho, n);
        for (int i = 0; i < tamanho; ++i) {
            const db::Row& l = linha(std::min(de + i, ate - 1));
            for (int j = 0; j < k; ++j)
                teste.setValue(i * k + j, valor(m_colunasChave[j], l));
        }
        teste.open();
        for (; !teste.eof(); teste.next()) {
            for (int j = 0; j < k; ++j)
                chave[j] = teste.value(j);
            const auto i = porChave.constFind(ChaveSolta(chave));
            if (i == porChave.constEnd())
                conhecidas = false;
            else
                achada(*i);
        }
        teste.close();
    }
    return conhecidas;
}

// Whether the destination row at hand holds, in every update column, what the update would
// write from `linha`.
bool Copiador::igualAoDestino(const db::Row& linha) const {
    const int k = static_cast<int>(m_colunasChave.size());
    for (size_t i = 0; i < m_colunasUpdate.size(); ++i) {
        const ColunaCopia& c = m_colunasUpdate[i];
        const int coluna = k + static_cast<int>(i);
        // a date-time text compared as the origin holds it, where the data layer can
        if (c.dataHora) {
            const std::optional<bool> igual = m_existeLote.holdsAsIs(
                coluna, db::ParamValue::asDateTimeText(c.kindOrigem, linha, c.origem));
            if (igual) {
                if (!*igual)
                    return false;
                continue;
            }
        }
        if (!m_existeLote.holds(coluna, valor(c, linha)))
            return false;
    }
    return true;
}

// What each row gets, in the row-by-row copy's order: a failure that would end that copy at a
// row (a column the origin lacks, a NULL the insert cannot declare) ends this one there too,
// after the rows before it are written.
void Copiador::planejarLote(Lote& lote) {
    for (int i = 0; i < static_cast<int>(lote.linhas.size()); ++i) {
        LinhaLote& l = lote.linhas[i];
        try {
            if (l.presente && m_atualizar) {
                resolverUpdate();
                l.acao = m_opcoes.pularIguais && l.igual ? LinhaLote::Acao::Igual
                                                         : LinhaLote::Acao::Atualizar;
            } else if (!l.presente && m_inserir) {
                resolverInsert();
                erroNuloInsert(*l.linha);
                l.acao = LinhaLote::Acao::Inserir;
            }
        } catch (...) {
            lote.erro = std::current_exception();
            lote.ate = i;
            return;
        }
    }
}

void Copiador::gravarLote(Lote& lote) {
    std::optional<db::Transaction> transacao;
    if (!m_opcoes.emTransacao)
        transacao.emplace(ConexaoDestino());
    for (int i = 0; i < lote.ate; ++i)
        lote.iguais += lote.linhas[i].acao == LinhaLote::Acao::Igual;
    enviarLote(lote, true);
    enviarLote(lote, false);
    if (transacao && !transacao->open())
        throw db::DbError(
            QStringLiteral("O banco de destino desfez a transação do lote da tabela %1 ao recusar "
                           "uma linha: as linhas do lote não foram gravadas. Replique de novo "
                           "sem o modo rápido.")
                .arg(m_nome),
            QStringLiteral("EDatabaseError"), db::DbError::Scope::Connection);
    for (int i = 0; i < lote.ate; ++i) {
        VerificarParada();
        mostrarLinha(lote.linhas[i].id);
        linhaConcluida();
    }
    if (transacao)
        transacao->commit();
    m_contagem.inseridas += lote.inseridas;
    m_contagem.atualizadas += lote.atualizadas;
    m_contagem.falhas += lote.recusas.falhas;
    m_contagem.retidas += lote.recusas.retidas;
    m_contagem.iguais += lote.iguais;
    if (m_el.observador)
        for (const LinhaRecusada& recusa : lote.recusas.linhas)
            m_el.observador->linhaRecusada(recusa);
    if (lote.erro)
        mostrarLinha(lote.linhas[lote.ate].id); // the row that ends the copy was read
}

// The batch's updates (or inserts) in one statement, every row on its own: a refused row is
// reported and counted, and the others go on.
void Copiador::enviarLote(Lote& lote, bool update) {
    const LinhaLote::Acao acao = update ? LinhaLote::Acao::Atualizar : LinhaLote::Acao::Inserir;
    std::vector<int> quais;
    for (int i = 0; i < lote.ate; ++i)
        if (lote.linhas[i].acao == acao)
            quais.push_back(i);
    if (quais.empty())
        return;
    const auto falha = [&](int i, const QString& classe, const QString& mensagem) {
        const LinhaLote& l = lote.linhas[i];
        if (update)
            falhaUpdate(*l.linha, l.id, classe, mensagem, &lote.recusas);
        else
            falhaInsert(*l.linha, l.id, classe, mensagem, false, &lote.recusas);
    };
    // Refused by the destination: an invoice item may be one it keeps out on purpose, which
    // one question for all of them tells once the batch's rows are sent.
    std::vector<int> recusadas;
    std::vector<db::DbError> erros;
    const auto recusada = [&](int i, const db::DbError& e) {
        recusadas.push_back(i);
        erros.push_back(e);
    };
    const auto informarRecusadas = [&] {
        const std::vector<bool> retidas =
            update ? std::vector<bool>(recusadas.size()) : retidasDoLote(lote, recusadas);
        for (size_t r = 0; r < recusadas.size(); ++r) {
            const LinhaLote& l = lote.linhas[recusadas[r]];
            if (update)
                falhaUpdate(*l.linha, l.id, erros[r].className(), erros[r].message(),
                            &lote.recusas);
            else
                falhaInsert(*l.linha, l.id, erros[r].className(), erros[r].message(), retidas[r],
                            &lote.recusas);
        }
    };
    try {
        if (update)
            prepararUpdate();
        else
            prepararInsert();
    } catch (const db::DbError& e) {
        if (e.connectionFailure())
            throw;
        for (int i : quais)
            recusada(i, e);
        informarRecusadas();
        return;
    } catch (const std::exception&) {
        const QString mensagem = MensagemDaFalha(std::current_exception());
        for (int i : quais)
            falha(i, QStringLiteral("Exception"), mensagem);
        return;
    }
    db::Query& comando = update ? m_update : m_insert;
    const auto parametros = static_cast<size_t>(comando.paramNames().size());
    std::vector<std::vector<db::ParamValue>> valores;
    std::vector<int> enviadas;
    for (int i : quais) {
        try {
            std::vector<db::ParamValue> v(parametros);
            const auto por = [&v](int parametro, db::ParamValue p) { v[parametro] = std::move(p); };
            if (update)
                valoresUpdate(*lote.linhas[i].linha, por);
            else
                valoresInsert(*lote.linhas[i].linha, por);
            valores.push_back(std::move(v));
            enviadas.push_back(i);
        } catch (const std::exception&) {
            falha(i, QStringLiteral("Exception"), MensagemDaFalha(std::current_exception()));
        }
    }
    const db::BatchOutcome resultado = comando.execBatch(valores);
    qint64& gravadas = update ? lote.atualizadas : lote.inseridas;
    for (size_t r = 0; r < resultado.size(); ++r) {
        if (resultado[r])
            recusada(enviadas[r], *resultado[r]);
        else
            ++gravadas;
    }
    informarRecusadas();
}

// Which of a batch's refused inserts of invoice items the destination holds by key (under a
// header that keeps them out): one key-only question for them all, in parts as the existence
// test; the rows a destination key cannot be matched to are asked one by one. A question the
// destination refuses leaves them failures; a lost connection ends the run.
std::vector<bool> Copiador::retidasDoLote(const Lote& lote, const std::vector<int>& recusadas) {
    const int n = static_cast<int>(recusadas.size());
    std::vector<bool> retidas(recusadas.size(), false);
    if (m_textos.existenciaChave.isEmpty() || n == 0)
        return retidas;
    QHash<QString, int> porChave;
    std::vector<QVariant> valores;
    for (int r = 0; r < n; ++r) {
        ValoresChave(*lote.linhas[recusadas[r]].linha, m_colunasChave, valores);
        porChave.insert(ChaveSolta(valores), r);
    }
    bool conhecidas = true;
    try {
        const int parte = m_colunasChave.size() == 1 ? n : std::min(n, kLinhasPorTesteComposto);
        const int tamanho = std::max(parte, m_linhasChaveLote);
        if (tamanho != m_linhasChaveLote) {
            m_existeChaveLote.setSql(
                TextoExistenciaLote(m_nome, m_chave, {}, tamanho, m_data, false));
            m_linhasChaveLote = tamanho;
        }
        conhecidas = procurarChaves(
            m_existeChaveLote, tamanho, n, porChave,
            [&](int r) -> const db::Row& { return *lote.linhas[recusadas[r]].linha; },
            [&retidas](int r) { retidas[r] = true; });
    } catch (const db::DbError& e) {
        if (e.connectionFailure())
            throw;
        m_existeChaveLote.close();
        return std::vector<bool>(recusadas.size(), false);
    }
    if (!conhecidas)
        for (int r = 0; r < n; ++r)
            if (!retidas[r])
                retidas[r] = retida(*lote.linhas[recusadas[r]].linha);
    return retidas;
}

} // namespace zuk
