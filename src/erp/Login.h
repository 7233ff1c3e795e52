#pragma once

#include "core/Progresso.h"
#include "db/Connection.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace zuk {

inline const QString kProgramaGerente = QStringLiteral("ZUK999E");
inline const QString kProgramaUsuario = QStringLiteral("ZUK000E");

inline const QString kMensagemLoginInvalido = QStringLiteral("Usuário ou senha inválidos");
inline const QString kMensagemAcessoNegadoLogin =
    QStringLiteral("Acesso negado. Usuário não tem permissão para acessar o programa.");
inline const QString kMensagemAcessoNegado = QStringLiteral("Acesso Negado");

// Two upper-case hexadecimal digits a byte, in order, no separators.
QString BytesParaHex(const QByteArray& bytes);

// The password's digest as the ERP stores it: each UTF-16 unit below 128 becomes its own
// byte, any other becomes '?' (63); MD5 of those bytes; 32 upper-case hexadecimal digits.
QString DigestoSenha(const QString& senha);

// The user name field forces capital letters, so every name sent or stored is upper case.
QString UsuarioDigitado(const QString& texto);

enum class DesfechoLogin {
    Recusado,         // empty field, unknown user or wrong password: told, focus to the user
    BancosDiferentes, // the pre-flight checks failed: told, and the application asked to end
    Negado,           // right password without either program code: told
    Aceito,           // ProgramaAcesso set; the caller goes on loading the screens
};

struct ResultadoLogin {
    DesfechoLogin desfecho = DesfechoLogin::Recusado;
    QString programa; // the code that let the user in (Aceito only)
};

// The login up to the access decision: fields filled, pre-flight checks, password, access
// row, `ProgramaAcesso`. The user name and password are taken as the fields hold them (no
// trimming). The refusal and denial boxes are shown here; database errors go on to the
// caller, and the checks run before the password is looked at.
ResultadoLogin Acessar(db::Connection& origem, db::Connection& destino, const QString& usuario,
                       const QString& senha, Mensagens& mensagens,
                       const std::function<void()>& terminar);

// Enter (key code 13) in the password field logs in only when the password is not blank.
bool EnterAcessa(int tecla, const QString& senha);

// The configuration screen is the manager's: true for `ZUK999E`, otherwise "Acesso Negado"
// is shown and the answer is false.
bool PodeAbrirConfiguracao(Mensagens& mensagens);

// The user name of the last successful login, kept in the settings value "User".
QString UsuarioLembrado();
void LembrarUsuario(const QString& usuario);

} // namespace zuk
