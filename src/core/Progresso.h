#pragma once

#include <QString>
#include <QVariant>

namespace zuk {

// A progress bar as the screen keeps it: minimum 0, a maximum (100 until first set) and a
// value held within that range.
struct BarraProgresso {
    double maximo = 100;
    double valor = 0;

    void definirMaximo(double m) {
        maximo = m;
        definirValor(valor);
    }
    void definirValor(double v) { valor = v < 0 ? 0 : (v > maximo ? maximo : v); }
};

// The exact values of the progress screen's fields that the engine writes. Texts that change
// every row are kept as their parts and formatted on demand, so the per-row path stays cheap.
struct PainelProgresso {
    BarraProgresso pbTabela;
    BarraProgresso pbGeral;
    QString lblRepTabela = QStringLiteral("Tabela");
    QString lblRepAtual = QStringLiteral("ID");
    // lblRepProcesso = "%d de %d" (linhaTabela, totalTabela); lblRepGeral = "%d de %d"
    // (pbGeral rounded, TotalRegistros). Until the first row they show their initial texts.
    bool temLinha = false;
    int linhaTabela = 0;
    int totalTabela = 0;
    qint32 totalRegistros = 0;

    QString lblRepProcesso() const;
    QString lblRepGeral() const;
};

// Where the engine reports its progress. The window paints (coalesced) and processes its
// pending events; the command line draws a terminal bar; tests record.
class Progresso {
public:
    virtual ~Progresso() = default;
    // A table's copy begins: pbTabela now has the table's count as maximum and value 0.
    virtual void tabelaIniciada(const PainelProgresso& painel) { (void)painel; }
    // A row was processed and its fields written; then the window processes its messages.
    virtual void linhaProcessada(const PainelProgresso& painel) = 0;
    // Bars or totals changed outside the row loop (overall maximum, the end-of-run reset).
    virtual void painelAlterado(const PainelProgresso& painel) { (void)painel; }
};

// Message boxes and screen switches that the run needs from whoever drives it.
class Mensagens {
public:
    virtual ~Mensagens() = default;
    // A modal box; returns when the user closed it.
    virtual void mostrarMensagem(const QString& texto) = 0;
};

// Raised by a handler that has already told the user; the edge of an event handler ends it
// quietly.
struct AbortoSilencioso {};

} // namespace zuk
