#pragma once

#include "CopiadorTabela.h"
#include "db/FieldKind.h"
#include "db/Query.h"
#include "TextosCopia.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <exception>
#include <memory>
#include <vector>

namespace zuk {

// One column of an existence test, an UPDATE or an INSERT: where its value comes from and how it
// is bound.
struct ColunaCopia {
    QString nome;
    int origem = -1;    // in the origin row
    int parametro = -1; // in the statement
    db::FieldKind kindOrigem = db::FieldKind::ftUnknown;
    db::CopyRule regra{db::FieldKind::ftString, db::CopyBinding::Value};
    db::FieldKind declaradoNulo = db::FieldKind::ftString;
    bool nuloSuportado = true;
    bool statusC = false;
    // The rule binds the origin's value as it is (LigarValor changes nothing), declared as
    // `declaradoDireto`: the parameter takes it straight from the origin row.
    bool direto = false;
    db::FieldKind declaradoDireto = db::FieldKind::ftString;
    // The rule writes the value's date-time text: taken straight from the origin row where the
    // data layer can tell that it writes the origin's own text (Query::bindsAsIs).
    bool dataHora = false;
};

// The copy of one table (CopiarRegistros). Both ways of copying share the statements, the
// binding of values, the reports of refused rows and the progress of each row; the row-by-row
// way is CopiadorLinhaALinha.cpp, the fast path CopiadorLotes.cpp.
class Copiador {
public:
    Copiador(const QString& NomeTabela, const QString& colunas, const QString& atualizadas,
             const QString& chave, bool ApenasInserir, bool ApenasAtualizar,
             ElementosProgresso& elementos, const QString& data, ContagemTabela& contagem,
             const OpcoesCopia& opcoes);

    void copiarLinhaALinha();
    void copiarEmLotes();

private:
    struct LinhaLote;
    struct Lote;
    // Refused rows of a batch, counted and told to the observer once the batch is committed.
    struct Recusas {
        qint64 falhas = 0;
        qint64 retidas = 0;
        std::vector<LinhaRecusada> linhas;
    };

    // Shared.
    int abrirOrigem(); // the count and the select, and the table's progress started
    void prepararChave();
    void resolverOrigem(std::vector<ColunaCopia>& colunas);
    void resolverUpdate();
    void resolverInsert();
    void prepararUpdate(); // the statement, once; its failure is each row's
    void prepararInsert();
    // With the statement and the parameter the value is for, a date-time text may come straight
    // from the row too.
    db::ParamValue valor(const ColunaCopia& c, const db::Row& linha, db::Query* comando = nullptr,
                         int parametro = -1) const;
    // Each parameter of the UPDATE (update columns, then the key) and of the INSERT (an entry
    // header's STATUS as "C"), with what the origin row gives it: f(index, ParamValue).
    template <typename F> void valoresUpdate(const db::Row& linha, F&& f) {
        for (const ColunaCopia& c : m_colunasUpdate)
            f(c.parametro, valor(c, linha, &m_update, c.parametro));
        for (size_t i = 0; i < m_colunasChave.size(); ++i)
            f(m_chaveNoUpdate[i], valor(m_colunasChave[i], linha));
    }
    template <typename F> void valoresInsert(const db::Row& linha, F&& f) const {
        for (const ColunaCopia& c : m_colunasInsert) {
            if (c.statusC && !linha.isNull(c.origem))
                f(c.parametro, db::ParamValue{db::FieldKind::ftString, QStringLiteral("C")});
            else
                f(c.parametro, valor(c, linha));
        }
    }
    void erroNuloInsert(const db::Row& linha) const; // a NULL the insert cannot declare
    QString idDaLinha(const db::Row& linha) const;
    void mostrarLinha(const QString& id);
    void linhaConcluida();
    // A refused row: counted and told to the observer now, or kept in `adiadas` (a batch's).
    void falhaUpdate(const db::Row& linha, const QString& id, const QString& classe,
                     const QString& mensagem, Recusas* adiadas);
    void falhaInsert(const db::Row& linha, const QString& id, const QString& classe,
                     const QString& mensagem, bool retida, Recusas* adiadas);
    void recusada(const db::Row& linha, const QString& operacao, const QString& mensagem,
                  bool retida, Recusas* adiadas);
    bool retida(const db::Row& linha);

    // Row by row.
    bool existe(const db::Row& linha);
    void gravar(const QString& id, const db::Row& linha, bool update);

    // Batches.
    bool lerLote(Lote& lote);
    void verificarLote(Lote& lote);
    template <typename Linha, typename Achada>
    bool procurarChaves(db::Query& teste, int tamanho, int n, const QHash<QString, int>& porChave,
                        Linha&& linha, Achada&& achada);
    std::vector<bool> retidasDoLote(const Lote& lote, const std::vector<int>& recusadas);
    bool igualAoDestino(const db::Row& linha) const;
    void planejarLote(Lote& lote);
    void gravarLote(Lote& lote);
    void enviarLote(Lote& lote, bool update);

    const QString m_nome;
    const QString m_nomeExibido;
    const QStringList m_colunas;
    const QStringList m_atualizadas;
    const QStringList m_chave;
    const bool m_inserir;
    const bool m_atualizar;
    ElementosProgresso& m_el;
    const QDate m_data;
    ContagemTabela& m_contagem;
    const OpcoesCopia m_opcoes;
    const TextosCopia m_textos;

    db::Query m_origem;
    db::Query m_existe;
    db::Query m_update;
    db::Query m_insert;
    db::Query m_existeLote;
    db::Query m_existeChave; // prepared at the first refused insert of an invoice item

    int m_total = 0; // origin rows counted
    int m_linha = 0; // origin rows processed
    std::vector<ColunaCopia> m_colunasChave;
    std::vector<ColunaCopia> m_colunasUpdate;
    std::vector<ColunaCopia> m_colunasInsert;
    std::vector<const ColunaCopia*> m_semNuloInsert; // kinds whose NULL cannot be inserted
    std::vector<int> m_chaveNoUpdate;                // parameter of each key column in the UPDATE
    std::vector<int> m_chaveNaExistencia;            // ... and in the key-only existence test
    int m_totalExiste = -1;
    bool m_origemResolvidaUpdate = false;
    bool m_origemResolvidaInsert = false;
    bool m_updatePreparado = false;
    bool m_insertPreparado = false;
    std::unique_ptr<db::Row> m_proximaLinha; // read, and left for the next batch
    int m_linhasLote = 0;                    // rows of the batch existence test prepared
    bool m_compararLote = false;             // ... and whether it reads the update columns
    db::Query m_existeChaveLote;             // the key-only question of a batch's refused items
    int m_linhasChaveLote = 0;               // ... and its rows
};

} // namespace zuk
