#pragma once

#include "CopiadorTabela.h"
#include "core/Progresso.h"
#include "Limpeza.h"
#include "TItemTabela.h"

#include <QString>

#include <vector>

namespace zuk {

// The two screens a run switches between; the window shows its layouts, zukcli and the tests
// record the calls.
class TelasReplicacao {
public:
    virtual ~TelasReplicacao() = default;
    virtual void mostrarTelaStatus() = 0;     // the progress screen
    virtual void mostrarTelaReplicador() = 0; // back to the replication screen
};

// The outcome of a run: one entry per planned table that had a switch on, in plan order, the
// clean-ups with what became of each, and the totals (`falhas` counts refused rows and failed
// clean-ups; `retidas` the invoice items kept out by their header's status, not failures). Filled
// as the run goes, so a failed run still tells how far it came.
struct ResultadoReplicacao : ContagemLinhas {
    std::vector<ContagemTabela> tabelas;
    Limpezas limpezas;
};

// Everything a run needs from whoever drives it (the window, zukcli, a test).
struct AmbienteReplicacao {
    PainelProgresso& painel;
    Progresso& progresso;
    Mensagens& mensagens;
    TelasReplicacao& telas;
    bool desabilitaTriggers = true; // chkbxDesabilitaTriggers
    QString data;                   // edtData: yyyy-mm-dd, or empty for no date
    Limpezas limpezas = {};         // the plan's clean-ups, applied with their tables' copies
    OpcoesCopia copia = {};         // row by row (the default) or the fast path
    ResultadoReplicacao resultado = {};
    // True from the moment the run starts switching the triggers off until they are on again:
    // after a failure, whoever drives the run knows whether the option may be left OFF.
    bool triggersPendentes = false;
    // Who keeps a record of the run's tables and refused rows (none: nobody).
    ObservadorReplicacao* observador = nullptr;
};

// The messages that close a run.
inline const QString kMensagemSucesso = QStringLiteral("Replicação concluída com sucesso!");
// "Replicação concluída com %d falha(s) de gravação." when rows could not be written.
QString MensagemConclusao(qint64 falhas);

// A whole run over ListaTabelas(): progress screen, triggers off (when configured), count pass,
// copy pass, the closing message; then, in every case, bars and TotalRegistros back to 0, the
// replication screen and the triggers on again. A failure is rethrown after that clean-up
// (a failure to switch the triggers on again takes its place). Returns ambiente.resultado.
ResultadoReplicacao ProcessarReplicacao(AmbienteReplicacao& ambiente);

// The run proper: counts every entry into TotalRegistros, sets the overall maximum, then copies
// entry by entry, adding to `resultado`. A table with clean-ups to run has them applied right
// before its copy, in one transaction with it: both take effect, or neither. A stop request
// (core/Parada.h) ends the run between tables and between rows. `copia` says how the tables are
// copied. The observer of `elementos` hears of each table's start and end (after its transaction
// is over) and of each refused row and clean-up.
void ExecutarReplicacao(ElementosProgresso& elementos, const QString& data,
                        ResultadoReplicacao& resultado, const Limpezas& limpezas = {},
                        const OpcoesCopia& copia = {});

// Adds the origin's row count of one table under its change filter to TotalRegistros (nothing
// for an entry with both switches off).
void ContarRegistros(const QString& NomeTabela, bool ApenasInserir, bool ApenasAtualizar,
                     const QString& data);

// One entry: settles its column lists (given, or discovered from the origin's catalogue minus
// CamposIgnorar) and copies the table.
void ReplicarTabela(const TItemTabela& item, ElementosProgresso& elementos, const QString& data,
                    ContagemTabela& contagem, const OpcoesCopia& copia = {});

// The trigger option of the destination's login, off and back on.
void DesabilitarTriggers();
void HabilitarTriggers();

} // namespace zuk
