// zukcli's progress display on its own, fed as the run feeds it: the order of table lines and
// messages in a log file, and a terminal line that never leaves a bar under a message.

#include "apoio/EstadoProcesso.h"
#include "cli/MensagensTerminal.h"
#include "cli/ProgressoTerminal.h"

#include <QtTest>

#include <cstdio>

using namespace zuk;
using namespace zuk::cli;

namespace {

// A file standing in for stderr, read back as text.
class Captura {
public:
    Captura() : m_arquivo(std::tmpfile()) {}
    ~Captura() { std::fclose(m_arquivo); }
    std::FILE* arquivo() const { return m_arquivo; }
    QString texto() const {
        std::fflush(m_arquivo);
        const long tamanho = std::ftell(m_arquivo);
        QByteArray bytes(tamanho, '\0');
        std::rewind(m_arquivo);
        const size_t lidos = std::fread(bytes.data(), 1, size_t(tamanho), m_arquivo);
        std::fseek(m_arquivo, 0, SEEK_END);
        return QString::fromUtf8(bytes.left(qsizetype(lidos)));
    }

private:
    std::FILE* m_arquivo;
};

// One table as the run reports it: started (the result gains its entry first), its rows, each
// counted in the result as the copier counts it.
void Tabela(ProgressoTerminal& p, PainelProgresso& painel, ResultadoReplicacao& r,
            const QString& nome, int linhas, int falhas = 0) {
    r.tabelas.push_back(ContagemTabela{nome});
    painel.pbTabela.definirMaximo(linhas);
    painel.pbTabela.definirValor(0);
    p.tabelaIniciada(painel);
    for (int n = 1; n <= linhas; ++n) {
        ContagemTabela& c = r.tabelas.back();
        ++c.lidas;
        if (n <= falhas)
            ++c.falhas;
        else
            ++c.inseridas;
        painel.pbTabela.definirValor(n);
        painel.pbGeral.definirValor(painel.pbGeral.valor + 1);
        painel.temLinha = true;
        painel.linhaTabela = n;
        painel.totalTabela = linhas;
        p.linhaProcessada(painel);
    }
}

} // namespace

class TstProgressoTerminal : public QObject {
    Q_OBJECT

private slots:
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }
    void semTerminalUmaLinhaPorTabela();
    void terminalLimpaABarraAntesDasMensagens();
    void verbosidade_data();
    void verbosidade();
};

// Not a terminal (a nightly job's log): each table's line comes when its rows are done, with the
// table's own figures, before the closing message, and tables are told apart by the plan's
// names even when two share one; every line carries its moment.
void TstProgressoTerminal::semTerminalUmaLinhaPorTabela() {
    Captura erros;
    ProgressoTerminal p(erros.arquivo(), false);
    MensagensTerminal m(erros.arquivo());
    ResultadoReplicacao r;
    PainelProgresso painel;
    painel.totalRegistros = 7;
    painel.pbGeral.definirMaximo(7);
    p.iniciar(&r);
    m.antesDeMostrar([&p] { p.antesDeMensagem(); });
    Tabela(p, painel, r, QStringLiteral("DBA.TBESTTIPOCOMISSIONADO"), 3, 1);
    m.mostrarMensagem(QStringLiteral("Erro no Insert da Tabela: X")); // a report mid-table
    Tabela(p, painel, r, QStringLiteral("DBA.TBESTTIPOCOMISSIONADO"), 4);
    m.mostrarMensagem(QStringLiteral("Replicação concluída com 1 falha(s) de gravação."));
    p.concluir();

    // Each line starts with the moment it was written, so that the log reads on its own.
    QStringList linhas = erros.texto().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(linhas.size(), 4);
    for (QString& linha : linhas) {
        const qsizetype espaco = linha.indexOf(QLatin1Char(' '));
        QVERIFY2(QDateTime::fromString(linha.left(espaco), Qt::ISODateWithMs).isValid(),
                 qPrintable(linha));
        linha.remove(0, espaco + 1);
    }
    QVERIFY2(linhas[0].startsWith(QStringLiteral(
                 "TBESTTIPOCOMISSIONADO: 3 de 3 lidas, 2 inseridas, 0 atualizadas, 1 falhas, ")),
             qPrintable(linhas[0]));
    QCOMPARE(linhas[1], QStringLiteral("Erro no Insert da Tabela: X"));
    QVERIFY2(linhas[2].startsWith(QStringLiteral(
                 "TBESTTIPOCOMISSIONADO: 4 de 4 lidas, 4 inseridas, 0 atualizadas, 0 falhas, ")),
             qPrintable(linhas[2]));
    QCOMPARE(linhas[3], QStringLiteral("Replicação concluída com 1 falha(s) de gravação."));
}

// On a terminal: one line redrawn in place (bar, table, rows, speed, remaining time), cleared
// before a message is printed and at the end.
void TstProgressoTerminal::terminalLimpaABarraAntesDasMensagens() {
    Captura erros;
    ProgressoTerminal p(erros.arquivo(), true);
    MensagensTerminal m(erros.arquivo(), true);
    ResultadoReplicacao r;
    PainelProgresso painel;
    painel.totalRegistros = 2;
    painel.pbGeral.definirMaximo(2);
    p.iniciar(&r);
    m.antesDeMostrar([&p] { p.antesDeMensagem(); });
    Tabela(p, painel, r, QStringLiteral("DBA.TBESTMARCA"), 2);
    m.mostrarMensagem(QStringLiteral("Replicação concluída com sucesso!"));
    p.concluir();

    const QString texto = erros.texto();
    const QString limpa = QStringLiteral("\r\033[K");
    QVERIFY2(texto.startsWith(limpa + QStringLiteral("[----------------] 0 de 2  ")),
             qPrintable(texto));
    QVERIFY(texto.contains(QStringLiteral(" TBESTMARCA 0 de 2")));
    QVERIFY(texto.contains(QStringLiteral(" linhas/s  restante ")));
    // The message stands on a clean line of its own, and nothing is drawn after it.
    QVERIFY2(texto.endsWith(limpa + QStringLiteral("Replicação concluída com sucesso!\n")),
             qPrintable(texto));
}

void TstProgressoTerminal::verbosidade_data() {
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<int>("verbosidade");
    QTest::addColumn<bool>("barra");
    QTest::addColumn<bool>("linhaPorTabela");
    QTest::newRow("terminal") << true << int(Verbosidade::Normal) << true << false;
    QTest::newRow("terminal --verbose") << true << int(Verbosidade::Detalhada) << true << true;
    QTest::newRow("terminal --quiet") << true << int(Verbosidade::Silenciosa) << false << false;
    QTest::newRow("arquivo") << false << int(Verbosidade::Normal) << false << true;
    QTest::newRow("arquivo --verbose") << false << int(Verbosidade::Detalhada) << false << true;
    QTest::newRow("arquivo --quiet") << false << int(Verbosidade::Silenciosa) << false << false;
}

// --quiet shows no progress at all; --verbose adds the table lines to a terminal's bar, each on
// a clean line of its own. Messages are shown whatever the verbosity.
void TstProgressoTerminal::verbosidade() {
    QFETCH(bool, terminal);
    QFETCH(int, verbosidade);
    QFETCH(bool, barra);
    QFETCH(bool, linhaPorTabela);
    Captura erros;
    ProgressoTerminal p(erros.arquivo(), terminal, Verbosidade(verbosidade));
    MensagensTerminal m(erros.arquivo());
    ResultadoReplicacao r;
    PainelProgresso painel;
    painel.totalRegistros = 5;
    painel.pbGeral.definirMaximo(5);
    p.iniciar(&r);
    m.antesDeMostrar([&p] { p.antesDeMensagem(); });
    Tabela(p, painel, r, QStringLiteral("DBA.TBESTMARCA"), 2);
    Tabela(p, painel, r, QStringLiteral("DBA.TBESTGRUPO"), 3);
    m.mostrarMensagem(QStringLiteral("Replicação concluída com sucesso!"));
    p.concluir();

    const QString texto = erros.texto();
    QCOMPARE(texto.contains(QStringLiteral("[----------------]")), barra);
    QCOMPARE(texto.contains(QStringLiteral("TBESTGRUPO: 3 de 3 lidas")), linhaPorTabela);
    QCOMPARE(texto.count(QStringLiteral(" de 2 lidas, ")) +
                 texto.count(QStringLiteral(" de 3 lidas, ")),
             linhaPorTabela ? 2 : 0);
    QVERIFY2(texto.endsWith(QStringLiteral("Replicação concluída com sucesso!\n")),
             qPrintable(texto));
}

QTEST_GUILESS_MAIN(TstProgressoTerminal)
#include "tst_ProgressoTerminal.moc"
