#pragma once

#include "MensagensTerminal.h"
#include "OpcoesCli.h"

#include <QString>

namespace zuk::cli {

// The commands, each after the command line was read, the arguments set and (for the ones
// that log in) the password read. Each gives its exit code; failures of the databases go on to
// the caller as exceptions.
int ComandoVerificar(const OpcoesCli& opcoes, MensagensTerminal& mensagens);
int ComandoPlano(const OpcoesCli& opcoes, const QString& senha, MensagensTerminal& mensagens);
int ComandoReplicar(const OpcoesCli& opcoes, const QString& senha, MensagensTerminal& mensagens);
int ComandoConferir(const OpcoesCli& opcoes, const QString& senha, MensagensTerminal& mensagens);
int ComandoParametros(const OpcoesCli& opcoes, const QString& senha, MensagensTerminal& mensagens);
int ComandoConfiguracao(const OpcoesCli& opcoes, const QString& senha,
                        MensagensTerminal& mensagens);
// Read the destination's history; they log in to nothing.
int ComandoHistorico(const OpcoesCli& opcoes);
int ComandoFalhas(const OpcoesCli& opcoes);

// Checks the column names of --ligar/--desligar for the command before anything is opened;
// an unknown name is an ErroUso.
void ValidarColunas(const OpcoesCli& opcoes);

// Standard output, as UTF-8.
void Escrever(const QString& texto);
void Escrever(const QByteArray& bytes);

} // namespace zuk::cli
