#pragma once

#include "ConfiguracaoSistema.h"
#include "db/Connection.h"
#include "Parametros.h"

#include <QDateTime>
#include <QString>

namespace zuk {

// The working copy a logged-in user works with: what the configuration and parameters screens
// show, which optional rows are visible, and the start date of the change window. It starts
// as the screens' own initial states.
struct TSessao {
    TConfiguracao configuracao;
    TParametros parametros = ParametrosIniciaisTela();
    TVisibilidadeLinhas visiveis = CalcularLinhasVisiveis(TConfiguracao());
    QString dataFiltro = QStringLiteral("2024-01-01");
};

// What follows an accepted login, in its order: the configuration (kept as it is when the
// table is empty), the optional rows, the user's parameters (at a first login the row is
// created and the working copy keeps its states), the date of the filter relative to `agora`,
// and the user name remembered for the next start. Database errors go on to the caller.
void CarregarSessao(db::Connection& origem, const QString& usuario, TSessao& sessao,
                    const QDateTime& agora);

// The same, reading only: a user without a row keeps the working copy's switches (what a first
// login shows) and the user is not remembered. For a check that must write nothing.
void LerSessao(db::Connection& origem, const QString& usuario, TSessao& sessao,
               const QDateTime& agora);

} // namespace zuk
