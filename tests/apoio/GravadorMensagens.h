#pragma once

#include "core/Progresso.h"

#include <QStringList>

#include <functional>

namespace zuk::teste {

// Answers every message box at once and keeps what it said, in order. `Caixa` is the box the
// code under test takes: the engine's Mensagens, or the window's CaixaMensagens, whose error
// boxes and questions are then recorded too (errors kept apart from the outcomes; questions
// answered with `resposta`). `aoMostrar` runs while a box would be open, so a test sees the
// program as the user would behind the box.
template <class Caixa = Mensagens> class GravadorMensagens : public Caixa {
public:
    QStringList textos;
    QStringList erros;
    QStringList perguntas;
    bool resposta = false;
    std::function<void(const QString&)> aoMostrar;

    void mostrarMensagem(const QString& texto) override {
        textos << texto;
        if (aoMostrar)
            aoMostrar(texto);
    }
    // These two replace the window's boxes when `Caixa` has them.
    void mostrarErro(const QString& texto) { erros << texto; }
    bool perguntar(const QString& texto) {
        perguntas << texto;
        return resposta;
    }
    void limpar() {
        textos.clear();
        erros.clear();
        perguntas.clear();
    }
};

} // namespace zuk::teste
