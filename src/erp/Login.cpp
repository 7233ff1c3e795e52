/*
 * Checks a login and decides access. Acessar runs its steps in a fixed order: empty fields,
 * ValidarBancos, the password digest against TBGERSENHA, then the program code from TBGERACESSO;
 * each refusal returns its outcome at once, and only acceptance writes G().ProgramaAcesso.
 * PodeAbrirConfiguracao later reads that value to gate the configuration screen, and the last user
 * name is kept in the settings value "User".
 */
#include "Login.h"

#include "Consulta.h"
#include "core/uGlobals.h"
#include "db/Query.h"
#include "ValidacaoBancos.h"

#include <QCryptographicHash>

namespace zuk {

// Example: byte 0xA5 gives b >> 4 = 10, "A", and b & 0x0F = 5, "5", so "A5"; an empty array gives
// an empty string.
QString BytesParaHex(const QByteArray& bytes) {
    static const char digitos[] = "0123456789ABCDEF";
    QString texto;
    texto.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        // Without the cast a byte of 0x80 or more is negative as char and would index outside
        // digitos.
        const auto b = static_cast<unsigned char>(c);
        texto.append(QLatin1Char(digitos[b >> 4]));
        texto.append(QLatin1Char(digitos[b & 0x0F]));
    }
    return texto;
}

QString DigestoSenha(const QString& senha) {
    QByteArray bytes;
    bytes.reserve(senha.size());
    for (const QChar c : senha)
        bytes.append(c.unicode() < 128 ? static_cast<char>(c.unicode()) : '?');
    return BytesParaHex(QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
}

QString UsuarioDigitado(const QString& texto) {
    return texto.toUpper();
}

namespace {

// Sets no program and no focus field.
ResultadoLogin Recusar(Mensagens& mensagens) {
    mensagens.mostrarMensagem(kMensagemLoginInvalido);
    return {DesfechoLogin::Recusado, {}};
}

// The name and digest travel as bound values: whatever was typed cannot change the statement.
bool SenhaConfere(db::Connection& origem, const QString& usuario, const QString& digesto) {
    db::Query consulta(
        origem,
        QStringLiteral("SELECT 1 FROM DBA.TBGERSENHA WHERE NOME = :NOME AND SENHA = :SENHA"));
    consulta.setValue(QStringLiteral("NOME"), db::FieldKind::ftString, usuario);
    consulta.setValue(QStringLiteral("SENHA"), db::FieldKind::ftString, digesto);
    return RetornaLinha(consulta);
}

// The first access row with either code; empty when there is none. Which row comes first
// when a user holds both codes is the database's choice.
QString ProgramaConcedido(db::Connection& origem, const QString& usuario) {
    db::Query consulta(origem, QStringLiteral("SELECT PROGRAMA FROM DBA.TBGERACESSO WHERE USUARIO "
                                              "= :USUARIO AND (PROGRAMA = 'ZUK999E' OR PROGRAMA "
                                              "= 'ZUK000E')"));
    consulta.setValue(QStringLiteral("USUARIO"), db::FieldKind::ftString, usuario);
    // The result is not closed here; it goes with the local query at return.
    consulta.open();
    if (consulta.eof())
        return {};
    // Only the exact manager code makes a manager; anything the filter let through otherwise
    // (another letter case, say) is an ordinary user.
    return consulta.field(QStringLiteral("PROGRAMA")).asString() == kProgramaGerente
               ? kProgramaGerente
               : kProgramaUsuario;
}

} // namespace

ResultadoLogin Acessar(db::Connection& origem, db::Connection& destino, const QString& usuario,
                       const QString& senha, Mensagens& mensagens,
                       const std::function<void()>& terminar) {
    // isEmpty does not trim, so a password of spaces passes this check, unlike EnterAcessa.
    if (usuario.isEmpty() || senha.isEmpty())
        return Recusar(mensagens);
    // No message is shown here; ValidarBancos receives mensagens and terminar itself.
    if (!ValidarBancos(origem, destino, mensagens, terminar))
        return {DesfechoLogin::BancosDiferentes, {}};
    if (!SenhaConfere(origem, usuario, DigestoSenha(senha)))
        return Recusar(mensagens);
    const QString programa = ProgramaConcedido(origem, usuario);
    if (programa.isEmpty()) {
        mensagens.mostrarMensagem(kMensagemAcessoNegadoLogin);
        return {DesfechoLogin::Negado, {}};
    }
    // On every other outcome ProgramaAcesso keeps whatever value it had before.
    G().ProgramaAcesso = programa;
    return {DesfechoLogin::Aceito, programa};
}

bool EnterAcessa(int tecla, const QString& senha) {
    // Key 13 is carriage return; trimmed() means a password of only spaces does not log in from
    // Enter.
    return tecla == 13 && !senha.trimmed().isEmpty();
}

bool PodeAbrirConfiguracao(Mensagens& mensagens) {
    // An exact, case-sensitive comparison with "ZUK999E".
    if (G().ProgramaAcesso == kProgramaGerente)
        return true;
    mensagens.mostrarMensagem(kMensagemAcessoNegado);
    return false;
}

QString UsuarioLembrado() {
    return LerRegistro(kChaveRegistro, QStringLiteral("User"));
}

void LembrarUsuario(const QString& usuario) {
    GravarRegistro(QStringLiteral("User"), usuario);
}

} // namespace zuk
