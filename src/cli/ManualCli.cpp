/*
 * Writes the zukcli(1) man page in roff, built from the same tables the help reads: options,
 * commands, date-filter entries, environment variables and exit codes. Text taken from the tables
 * goes through Roff for escaping, while the roff written literally here is already escaped by
 * hand. Entries the tables lack (help, --version, --) are added as fixed paragraphs.
 */
#include "ManualCli.h"

#include "AjudaCli.h"
#include "core/uGlobals.h"
#include "erp/FiltroData.h"
#include "TabelaOpcoes.h"

namespace zuk::cli {

namespace {

// Text as roff reads it: a backslash is written \e, a hyphen \- (so that options copied from
// the page work), and a line may not start with a control character.
QString Roff(const QString& texto) {
    QString s = texto;
    // Backslashes are replaced before hyphens; the other order would turn each new \- into \e-.
    s.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    s.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    // The zero-width \& stops a leading dot or apostrophe from being read as a roff request.
    if (s.startsWith(QLatin1Char('.')) || s.startsWith(QLatin1Char('\'')))
        s.prepend(QStringLiteral("\\&"));
    return s;
}

QString Roff(const char* texto) {
    return Roff(QString::fromUtf8(texto));
}

QString Paragrafo(const QString& titulo, const QString& corpo) {
    // A .TP paragraph: the tag on one line, the indented body on the next.
    return QStringLiteral(".TP\n%1\n%2\n").arg(titulo, corpo);
}

// Each group is rendered by SinopseGrupo, and the joined line is escaped once as a whole.
QString SinopseComando(const DefinicaoComando& c) {
    QStringList pecas;
    for (const QStringList& grupo : c.grupos)
        pecas << SinopseGrupo(grupo);
    return Roff(pecas.join(QLatin1Char(' ')));
}

} // namespace

QString TextoManual() {
    // The .TH date field is left empty; the footer carries the version from VersaoArquivo.
    QString t = QStringLiteral(".TH ZUKCLI 1 \"\" \"ZUK %1\" \"Comandos do usuário\"\n")
                    .arg(VersaoArquivo());
    t += QStringLiteral(".SH NOME\nzukcli \\- replica o banco oficial do ERP para o de "
                        "contingência, sem janela\n");
    t += QStringLiteral(".SH SINOPSE\n.B zukcli\n");
    QStringList globais;
    for (const DefinicaoOpcao& d : Opcoes())
        if (d.papel == Papel::Endereco || d.papel == Papel::Global)
            globais << QLatin1Char('[') + Sinopse(d) + QLatin1Char(']');
    t += Roff(globais.join(QLatin1Char(' '))) + QStringLiteral("\n.I COMANDO\n[opções]\n.br\n");
    t += QStringLiteral(".B zukcli help\n.RI [ COMANDO ]\n.br\n.B zukcli \\-\\-version\n");
    t += QStringLiteral(
        ".SH DESCRIÇÃO\n.B zukcli\nfaz o mesmo que a janela\n.BR zuk (1),\n"
        "para tarefas noturnas e terminais: entra com um usuário do ERP, monta o plano de "
        "replicação e copia as linhas alteradas do banco oficial (origem) para o de "
        "contingência (destino). O progresso e as mensagens vão para a saída de erros; o "
        "resultado, para a saída padrão (\\fB\\-\\-json\\fR: um objeto JSON).\n"
        ".PP\nSem \\-\\-origem/\\-\\-destino valem os endereços gravados pela tela de conexão "
        "da janela. A senha vem de \\-\\-senha\\-arquivo, da variável ZUK_SENHA ou é pedida no "
        "terminal, sem eco; nunca da linha de comando.\n");
    t += QStringLiteral(".SH COMANDOS\n");
    for (const DefinicaoComando& c : Comandos())
        t += Paragrafo(QStringLiteral("\\fB%1\\fR %2").arg(c.nome, SinopseComando(c)).trimmed(),
                       Roff(c.ajuda) + QLatin1Char('.'));
    t += Paragrafo(QStringLiteral("\\fBhelp\\fR [COMANDO]"),
                   QStringLiteral("a ajuda geral, ou a de um comando com as suas opções."));
    t += QStringLiteral(".SH OPÇÕES\n");
    for (const DefinicaoOpcao& d : Opcoes())
        t += Paragrafo(QStringLiteral(".B %1").arg(Roff(Sinopse(d))), Roff(d.ajuda) + '.');
    // --help, --version and -- are handled by the parser and are not in the table, so they are
    // written here.
    t += Paragrafo(QStringLiteral(".B \\-\\-help"),
                   QStringLiteral("a ajuda; depois de um comando, a desse comando."));
    t += Paragrafo(QStringLiteral(".B \\-\\-version"), QStringLiteral("mostra a versão."));
    t += Paragrafo(QStringLiteral(".B \\-\\-"),
                   QStringLiteral("termina as opções: o que vem depois não é lido como opção."));
    t += QStringLiteral(".SH FILTRO DE DATA\nAs posições de \\-\\-filtro, como na lista da "
                        "janela:\n");
    const QStringList& entradas = EntradasFiltroData();
    // Entries are numbered from 0 in list order, which are the numbers that --filtro accepts.
    for (qsizetype i = 0; i < entradas.size(); ++i)
        t += QStringLiteral(".TP 4\n%1\n%2\n").arg(i).arg(Roff(entradas.at(i)));
    t += QStringLiteral(".SH AMBIENTE\n");
    for (const DefinicaoVariavel& v : VariaveisAmbiente())
        t += Paragrafo(QStringLiteral(".B %1").arg(QString::fromUtf8(v.nome)),
                       Roff(v.texto) + QLatin1Char('.'));
    t += QStringLiteral(".SH CÓDIGOS DE SAÍDA\n");
    for (const DefinicaoCodigoSaida& c : CodigosDocumentados())
        t += QStringLiteral(".TP 5\n%1\n%2.\n").arg(c.codigo).arg(Roff(c.texto));
    t += QStringLiteral(
        ".SH EXEMPLOS\nO plano de um usuário, sem executar nada:\n.PP\n.nf\n"
        "ZUK_DADOS=/tmp/demo zukcli \\-\\-origem ORIGEM \\-\\-destino CONTINGENCIA plano "
        "\\-\\-usuario ZUKGERENTE\n.fi\n.PP\nUma execução noturna, com a senha num arquivo:\n"
        ".PP\n.nf\nzukcli \\-\\-origem ERP \\-\\-origem\\-host oficial \\-\\-destino ERP "
        "\\-\\-destino\\-host contingencia \\e\n    replicar \\-\\-usuario REPLICADOR "
        "\\-\\-senha\\-arquivo /etc/zuk/senha \\-\\-json\n.fi\n.PP\nExemplos de unidades do "
        "systemd: /usr/share/doc/zuk/exemplos.\n");
    t += QStringLiteral(".SH VEJA TAMBÉM\n.BR zuk (1),\n.BR zukdemo (1)\n");
    return t;
}

} // namespace zuk::cli
