#pragma once

#include "core/Progresso.h"
#include "erp/ConfiguracaoSistema.h"
#include "erp/Parametros.h"
#include "execucao/DesdeUltima.h"
#include "OpcoesCli.h"

#include <QString>

#include <optional>

namespace zuk::cli {

// A refusal the system has already told on stderr in its own words (login refused, access
// denied, databases that do not match): exit code 3.
struct Recusa {};

// A failure of zukcli's own making (a database that does not open, a table missing from the
// plan's databases, a destination held by another run): its message goes to stderr, exit code
// 1 or the one given.
class FalhaCli : public ErroZuk {
public:
    explicit FalhaCli(const QString& mensagem, int codigo = 1)
        : ErroZuk(mensagem), m_codigo(codigo) {}
    int codigo() const { return m_codigo; } // the exit code, 1 unless said otherwise

private:
    int m_codigo;
};

// The window's command line in zukcli's words: --debug is its first argument "DEBUG", --log its
// second argument "LOG" (with "logs" of the working directory made and checked as the window
// does at start: a folder that cannot be used is an ErroArquivo).
void PrepararArgumentos(const OpcoesCli& opcoes);

// Defines the two connections from the settings, each address replaced by its option when
// given, and opens both (with `somenteLeitura`, as connections that run SELECTs only). A
// database that does not open is a FalhaCli naming it; one database given as both is told on
// stderr and throws Recusa.
void AbrirBancos(const OpcoesCli& opcoes, bool somenteLeitura = false);

// The destination alone (its address from the option or the settings), for the commands that
// read its history: the official database may be out of reach, and is not needed.
void AbrirDestino(const OpcoesCli& opcoes);

// What a login leaves for the commands: the working copy of the configuration and of the
// user's switches, as the window's controls hold them after a login, and the date text.
struct SessaoCli {
    QString usuario; // upper case, as the login field forces it
    TConfiguracao configuracao;
    TParametros parametros;
    QString data;                           // yyyy-mm-dd, or empty
    std::optional<DesdeUltima> desdeUltima; // with --desde-ultima: how `data` was chosen
};

// The login preparation and the login exactly as the window does them: ZUK's tables and
// accounts settled in the origin, the pre-flight checks, password and access, then the
// configuration, the user's switches and the date filter loaded, and the user remembered.
// --filtro and --data stand for the date filter's box and the hidden date field; --desde-ultima
// takes the date from the destination's history for the plan of this user (a history that
// cannot be read is a FalhaCli). A refusal is told through `mensagens` and throws Recusa.
SessaoCli Entrar(const OpcoesCli& opcoes, const QString& senha, Mensagens& mensagens);

// The same login for a command that writes nothing: ZUK must already be settled in the origin
// (else an ErroEsquema), a run left behind is only described on `mensagens`, a user without a
// parameters row keeps the initial switches, and nobody is remembered.
SessaoCli EntrarSemGravar(const OpcoesCli& opcoes, const QString& senha, Mensagens& mensagens);

} // namespace zuk::cli
