/*
 * Builds zukcli's help texts from the program's tables: options from Opcoes(), commands from
 * Comandos(), the date filter's positions from EntradasFiltroData() and the exit codes from
 * CodigosDocumentados(). Synopsis pieces come from Sinopse and SinopseGrupo. Quebrar wraps the
 * pieces into lines of a given width, and Recuado lines later lines up under the first one's text.
 * UsoGeral, UsoComando and UsoOpcoes build the sections that TextoUso joins for the general help.
 * TextoAjudaComando joins the same kinds of section for a single command.
 */
#include "AjudaCli.h"

#include "core/uGlobals.h"
#include "erp/FiltroData.h"

#include <algorithm>

namespace zuk::cli {

namespace {

// Width of a synopsis line. In the general help a command's synopsis starts at column 17, so it
// wraps at 92 - 17 = 75 characters.
constexpr int kLarguraUso = 92;
constexpr int kColunaAjudaComando = 17;

// The pieces joined by spaces into lines of at most `largura` characters.
QStringList Quebrar(const QStringList& pecas, qsizetype largura) {
    QStringList linhas;
    QString linha;
    for (const QString& peca : pecas) {
        // A piece starts a new line only when the line already holds something, so a piece wider
        // than `largura` stands alone and overflows. Example with width 10 and pieces "ab",
        // "cdefgh", "ij": "ab cdefgh" fits (2+1+6 = 9), then 9+1+2 = 12 > 10 pushes "ij" to a
        // second line. No pieces give no lines.
        if (!linha.isEmpty() && linha.size() + 1 + peca.size() > largura) {
            linhas << linha;
            linha.clear();
        }
        linha += (linha.isEmpty() ? QString() : QStringLiteral(" ")) + peca;
    }
    if (!linha.isEmpty())
        linhas << linha;
    return linhas;
}

// Lines after the first one start at the column where the first one's text starts.
QString Recuado(const QString& inicio, const QStringList& linhas) {
    // The indent is as long as `inicio`. Every line ends in '\n', and an empty list gives an empty
    // text.
    const QString recuo(inicio.size(), QLatin1Char(' '));
    QString texto;
    for (qsizetype k = 0; k < linhas.size(); ++k)
        texto += (k ? recuo : inicio) + linhas.at(k) + QLatin1Char('\n');
    return texto;
}

// "[--origem NOME] ... [--quiet] [--verbose]": what every command accepts.
QStringList PecasGlobais() {
    QStringList pecas;
    // Only Endereco and Global options, in the table's order, each in brackets.
    for (const DefinicaoOpcao& d : Opcoes())
        if (d.papel == Papel::Endereco || d.papel == Papel::Global)
            pecas << QLatin1Char('[') + Sinopse(d) + QLatin1Char(']');
    return pecas;
}

// One piece per option group of the command, in the command's order.
QStringList PecasComando(const DefinicaoComando& c) {
    QStringList pecas;
    for (const QStringList& grupo : c.grupos)
        pecas << SinopseGrupo(grupo);
    return pecas;
}

QString UsoGeral() {
    const QString inicio = QStringLiteral("Uso: zukcli ");
    // With "Uso: zukcli " (12 characters) the pieces wrap at 80. The next line's five spaces match
    // "Uso: ", so its "zukcli" sits under the first one.
    return Recuado(inicio, Quebrar(PecasGlobais() << QStringLiteral("COMANDO [opções]"),
                                   kLarguraUso - inicio.size())) +
           QStringLiteral("     zukcli help [COMANDO] | --help | --version\n");
}

QString UsoComando(const DefinicaoComando& c) {
    QStringList linhas = Quebrar(PecasComando(c), kLarguraUso - kColunaAjudaComando);
    // The command's help sentence goes last, on its own line, and is never wrapped.
    linhas << QString::fromUtf8(c.ajuda);
    // Padded to column 17 and, because truncation is on, cut when "  " plus the name is longer.
    // Names of more than 15 characters lose their end so that the synopsis column stays fixed.
    const QString inicio =
        (QStringLiteral("  ") + c.nome).leftJustified(kColunaAjudaComando, QLatin1Char(' '), true);
    return Recuado(inicio, linhas);
}

// The options' lines, aligned; the general help adds --help and --version.
QString UsoOpcoes(const QList<const DefinicaoOpcao*>& opcoes, bool comAjudaEVersao) {
    QList<QPair<QString, QString>> linhas;
    for (const DefinicaoOpcao* d : opcoes)
        linhas.append({Sinopse(*d), QString::fromUtf8(d->ajuda)});
    if (comAjudaEVersao) {
        linhas.append({QStringLiteral("--help"),
                       QStringLiteral("esta ajuda; zukcli COMANDO --help: a de um comando")});
        linhas.append({QStringLiteral("--version"), QStringLiteral("mostra a versão")});
    }
    // The widest synopsis sets the column: each help text starts two spaces after it. Example: if
    // "--usuario U" (11) is the widest, every help starts at 2 + 13 = column 15.
    qsizetype coluna = 0;
    for (const auto& l : linhas)
        coluna = std::max(coluna, l.first.size());
    QString texto;
    for (const auto& [sinopse, ajuda] : linhas)
        texto +=
            QStringLiteral("  ") + sinopse.leftJustified(coluna + 2) + ajuda + QLatin1Char('\n');
    return texto;
}

QString Filtros() {
    QString texto = QStringLiteral("\nPosições do filtro de data (--filtro):\n");
    const QStringList& entradas = EntradasFiltroData();
    // A position is the entry's index in EntradasFiltroData, counted from 0.
    for (qsizetype i = 0; i < entradas.size(); ++i)
        texto += QStringLiteral("  %1  %2\n").arg(i).arg(entradas.at(i));
    return texto;
}

QString Rodape() {
    QString texto = QStringLiteral(
        "\nSem --origem/--destino valem os endereços gravados pela janela. A senha vem de\n"
        "--senha-arquivo, da variável ZUK_SENHA ou é pedida no terminal; nunca da linha de "
        "comando.\n\nCódigos de saída:\n");
    // The code is right-aligned in three columns, so "  0" and "130" line up.
    for (const DefinicaoCodigoSaida& c : CodigosDocumentados())
        texto += QStringLiteral("  %1  %2\n").arg(c.codigo, 3).arg(QString::fromUtf8(c.texto));
    return texto;
}

} // namespace

QString Sinopse(const DefinicaoOpcao& d) {
    QString s = QStringLiteral("--") + d.nome;
    // The marker is added only for options that take a value, which gives "--usuario U" but plain
    // "--json".
    if (d.recebeValor())
        s += QLatin1Char(' ') + d.marcador;
    return s;
}

QString SinopseGrupo(const QStringList& grupo) {
    QStringList partes;
    for (const QString& nome : grupo)
        partes << Sinopse(Opcao(nome));
    const QString texto = partes.join(QStringLiteral(" | "));
    // Only a single-option group whose option is Obrigatoria goes unbracketed. Alternatives joined
    // by " | " are always bracketed.
    const bool obrigatoria = grupo.size() == 1 && Opcao(grupo.first()).papel == Papel::Obrigatoria;
    return obrigatoria ? texto : QLatin1Char('[') + texto + QLatin1Char(']');
}

QString TextoUso() {
    QString texto = UsoGeral() + QStringLiteral("\nComandos:\n");
    for (const DefinicaoComando& c : Comandos())
        texto += UsoComando(c);
    // Built like a UsoComando entry, but by hand, since "help" is not in the command table.
    texto += Recuado(QStringLiteral("  help").leftJustified(kColunaAjudaComando),
                     {QStringLiteral("[COMANDO]"),
                      QStringLiteral("esta ajuda, ou a de um comando com as suas opções")});
    // Every option of the table, in its order, followed by --help and --version.
    QList<const DefinicaoOpcao*> todas;
    for (const DefinicaoOpcao& d : Opcoes())
        todas << &d;
    texto += QStringLiteral("\nOpções:\n") + UsoOpcoes(todas, true);
    return texto + Filtros() + Rodape();
}

QString TextoAjudaComando(const QString& nome) {
    // `nome` must name a command of the table, because AcharComando's result is dereferenced
    // unchecked.
    const DefinicaoComando& c = *AcharComando(nome);
    const QString inicio = QStringLiteral("Uso: zukcli ");
    QString texto = Recuado(
        inicio, Quebrar(PecasGlobais() << c.nome << PecasComando(c), kLarguraUso - inicio.size()));
    texto += QLatin1Char('\n') + QString::fromUtf8(c.ajuda) + QStringLiteral(".\n");
    // The command's own options first, then what every command accepts.
    QList<const DefinicaoOpcao*> opcoes;
    // Options in the order of the command's groups; --help and --version are not listed here.
    for (const QStringList& grupo : c.grupos)
        for (const QString& n : grupo)
            opcoes << &Opcao(n);
    for (const DefinicaoOpcao& d : Opcoes())
        if (d.papel == Papel::Endereco || d.papel == Papel::Global)
            opcoes << &d;
    texto += QStringLiteral("\nOpções:\n") + UsoOpcoes(opcoes, false);
    // Only commands that take --filtro get the table of filter positions.
    if (UsaFiltro(c))
        texto += Filtros();
    return texto + Rodape();
}

QString TextoVersao() {
    return QStringLiteral("zukcli %1\n").arg(VersaoArquivo());
}

} // namespace zuk::cli
