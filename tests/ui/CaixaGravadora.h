#pragma once

#include "ui/CaixaMensagens.h"

#include <functional>
#include <QStringList>

// Answers every box of the window at once and keeps what it said, in order. Errors are kept
// apart from the outcomes. `aoMostrar` runs while a box would be open (the window is then
// exactly as the user would see it behind the box).
class CaixaGravadora : public zuk::CaixaMensagens {
public:
    QStringList mensagens;
    QStringList erros;
    std::function<void(const QString&)> aoMostrar;

    void mostrarMensagem(const QString& texto) override {
        mensagens << texto;
        if (aoMostrar)
            aoMostrar(texto);
    }
    void mostrarErro(const QString& texto) override { erros << texto; }
    // Questions are kept with the outcomes and answered with `resposta`.
    bool resposta = false;
    QStringList perguntas;
    bool perguntar(const QString& texto) override {
        perguntas << texto;
        return resposta;
    }
    void limpar() {
        mensagens.clear();
        erros.clear();
    }
};
