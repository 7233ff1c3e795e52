#pragma once

#include "core/Progresso.h"
#include "GravadorMensagens.h"
#include "replication/uReplicacaoLogica.h"

#include <QStringList>

#include <functional>
#include <vector>

namespace zuk::teste {

// What the engine told its driver, in order, for the tests to read back.
struct GravadorProgresso : zuk::Progresso {
    struct Linha {
        QString tabela;
        QString atual;
        double pbTabela = 0;
        double pbTabelaMaximo = 0;
        double pbGeral = 0;
        QString processo;
        QString geral;
    };
    std::vector<zuk::PainelProgresso> tabelas; // at each tabelaIniciada
    std::vector<Linha> linhas;                 // at each linhaProcessada
    std::vector<zuk::PainelProgresso> alteracoes;
    std::function<void()> aCadaLinha; // runs inside linhaProcessada (the window's events)

    void tabelaIniciada(const zuk::PainelProgresso& p) override { tabelas.push_back(p); }
    void linhaProcessada(const zuk::PainelProgresso& p) override {
        linhas.push_back({p.lblRepTabela, p.lblRepAtual, p.pbTabela.valor, p.pbTabela.maximo,
                          p.pbGeral.valor, p.lblRepProcesso(), p.lblRepGeral()});
        if (aCadaLinha)
            aCadaLinha();
    }
    void painelAlterado(const zuk::PainelProgresso& p) override { alteracoes.push_back(p); }
};

struct GravadorTelas : zuk::TelasReplicacao {
    QStringList chamadas;
    std::function<void()> aoVoltar; // runs when the replication screen is shown again
    void mostrarTelaStatus() override { chamadas << QStringLiteral("status"); }
    void mostrarTelaReplicador() override {
        chamadas << QStringLiteral("replicador");
        if (aoVoltar)
            aoVoltar();
    }
};

// The three recorders and the copier's view of them.
struct Gravadores {
    zuk::PainelProgresso painel;
    GravadorProgresso progresso;
    GravadorMensagens<> mensagens;
    GravadorTelas telas;
    zuk::ElementosProgresso elementos{painel, progresso, mensagens};

    zuk::AmbienteReplicacao ambiente(const QString& data, bool desabilitaTriggers = true) {
        return zuk::AmbienteReplicacao{painel, progresso,          mensagens,
                                       telas,  desabilitaTriggers, data};
    }
};

} // namespace zuk::teste
