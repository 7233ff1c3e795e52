/*
 * Tests the table copier (CopiarRegistros, and once ReplicarTabela) on the demo origin and
 * contingency pair. Each test gets a fresh process state, pair, recorders and connections from
 * init. It seeds or alters rows with SQL, runs a copy through the copiar helper or a direct call,
 * and compares the destination as teste::Conteudo renders it (type and quote per column, keyed by
 * primary key) with what the origin held. The counters in m_contagem and the recorders in m_g
 * (progress lines, panel bars and labels, message texts) are checked against counts each test
 * derives on its own from the same files. G().argumentos decides how refused rows are reported,
 * and PastaDeTrabalho gives each logging test its own working directory.
 */
#include "apoio/EstadoProcesso.h"
#include "apoio/Gravadores.h"
#include "BancoTeste.h"
#include "core/Falhas.h"
#include "core/uConfiguracao.h"
#include "db/DbError.h"
#include "replication/CopiadorTabela.h"
#include "replication/DescobertaColunas.h"
#include "replication/uReplicacaoLogica.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <optional>

using namespace zuk;
using teste::Conteudo;

// The table copier on the demo pair: which rows it writes, with which values, what it shows
// per row, and how it reports the rows the destination refuses.
class TstCopiadorTabela : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void modos_data();
    void modos();
    void semNenhumaOpcaoNadaAcontece();
    void colunaForaDoUpdateFicaComODestino();
    void statusDaEntradaNaInsercao();
    void itensSoExistemSobCabecalhoConferido_data();
    void itensSoExistemSobCabecalhoConferido();
    void valoresChegamIntactos_data();
    void valoresChegamIntactos();
    void segundaCopiaNaoMudaNada_data();
    void segundaCopiaNaoMudaNada();
    void textoDeDataNoUpdate_data();
    void textoDeDataNoUpdate();
    void nuloDeReal_data();
    void nuloDeReal();
    void progressoPorLinha();
    void origemVaziaNaoMexeNosRotulos();
    void chaveNulaAparecaVazia();
    void chaveAusente_data();
    void chaveAusente();
    void falhasDeGravacao_data();
    void falhasDeGravacao();
    void nomeDoLogSemCaminho();
    void logSemPastaEncerraACopia();

private:
    // Recreated by init for each test and reset in cleanup; origem() and destino() dereference it,
    // so they only work between the two.
    std::optional<teste::ParDemo> m_par;
    // Recorders handed to the copier as m_g->elementos; tests read progress lines, panel bars and
    // labels, and message-box texts back from them.
    std::optional<teste::Gravadores> m_g;
    // Overwritten by every copiar call, so after a second copy it holds that copy's counts alone,
    // which segundaCopiaNaoMudaNada relies on.
    ContagemTabela m_contagem;

    // Copies one table with the lists its catalogue gives.
    void copiar(const QString& tabela, bool inserir, bool atualizar, const QString& data = {},
                const OpcoesCopia& opcoes = {}) {
        // The three lists the copier needs (all columns, updated columns, key) come from
        // DescobrirColunas with an empty second argument and are passed on unchanged.
        const ColunasTabela c = DescobrirColunas(tabela, {});
        m_contagem = ContagemTabela{tabela};
        // Any exception from the copier propagates to the calling test; the tests that expect one
        // (nuloDeReal, logSemPastaEncerraACopia) wrap the copiar call themselves.
        CopiarRegistros(tabela, c.todas, c.atualizadas, c.chave, inserir, atualizar, m_g->elementos,
                        data, m_contagem, opcoes);
    }
    QString origem() const { return m_par->origem(); }
    QString destino() const { return m_par->contingencia(); }
};

void TstCopiadorTabela::init() {
    // ReiniciarEstado runs before the pair exists. EstadoInicial then resets the company, record
    // total and arguments that some tests change. Conectar runs last so both connection slots
    // point at this test's pair.
    teste::ReiniciarEstado();
    // Cleared here as well as in copiar, so a test that calls CopiarRegistros directly also starts
    // from zero counts.
    m_contagem = {};
    m_par.emplace();
    m_g.emplace();
    teste::EstadoInicial();
    teste::Conectar();
}

void TstCopiadorTabela::cleanup() {
    // State is reset first, then the recorders and the pair are released in the reverse of the
    // order init created them.
    teste::ReiniciarEstado();
    m_g.reset();
    m_par.reset();
}

void TstCopiadorTabela::modos_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<bool>("inserir");
    QTest::addColumn<bool>("atualizar");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("janela"); // the origin rows the window lets through, as SQL
    // The data column goes to the copier as its window date, and janela must say the same window
    // in SQL, so the expected content is built from the rows the copier reads.
    QTest::newRow("so inserir") << "TBUNICLIFOR" << true << false << ""
                                << "";
    QTest::newRow("so atualizar") << "TBUNICLIFOR" << false << true << ""
                                  << "";
    QTest::newRow("ambos") << "TBUNICLIFOR" << true << true << ""
                           << "";
    QTest::newRow("ambos na janela") << "TBUNICLIFOR" << true << true << "2026-06-01"
                                     << "DATA_ALTERACAO > '2026-06-01'";
    // TBESTPRODUTO_ALMOX has a composite key, so Conteudo's key text joins more than one column
    // and the per-key comparison covers that case.
    QTest::newRow("chave composta") << "TBESTPRODUTO_ALMOX" << true << true << ""
                                    << "";
    // For TBESTENTRADA the window is on DATA_DIGITACAO and includes the date itself, unlike the
    // strict > on DATA_ALTERACAO used for TBUNICLIFOR above.
    QTest::newRow("janela da entrada") << "TBESTENTRADA" << false << true << "2026-05-15"
                                       << "DATA_DIGITACAO >= '2026-05-15'";
}

// Per key: an origin row the destination lacks is inserted only with "insert", an existing
// one takes the origin's values only with "update", a destination row the origin lacks (or
// that the window leaves out) keeps its values. Nothing else changes.
void TstCopiadorTabela::modos() {
    QFETCH(QString, tabela);
    QFETCH(bool, inserir);
    QFETCH(bool, atualizar);
    QFETCH(QString, data);
    QFETCH(QString, janela);
    // With an empty janela Conteudo adds no WHERE, so o is every origin row; otherwise it is only
    // the rows the window lets through.
    const auto o = Conteudo(origem(), tabela, janela);
    const auto antes = Conteudo(destino(), tabela);
    // The expectation starts as the destination's current content and is overwritten key by key
    // according to the two switches.
    QMap<QString, QString> esperado = antes;
    // novas counts origin keys the destination lacks, comuns keys both have, and diferentes common
    // keys whose rendered values differ.
    qint64 novas = 0, comuns = 0, diferentes = 0;
    for (auto it = o.cbegin(); it != o.cend(); ++it) {
        const bool existe = antes.contains(it.key());
        existe ? ++comuns : ++novas;
        if (existe && antes.value(it.key()) != it.value())
            ++diferentes;
        // For example, with inserir true and atualizar false a common key keeps antes's value and
        // only new keys take o's value.
        if ((existe && atualizar) || (!existe && inserir))
            esperado.insert(it.key(), it.value());
    }
    // The pair must offer every case, or the comparison proves nothing.
    QVERIFY(novas > 0 || !inserir);
    QVERIFY(diferentes > 0 || !atualizar);
    QVERIFY(antes.size() > comuns); // rows only the destination has
    if (!janela.isEmpty()) {
        // Some row outside the window would change the destination if it were copied.
        const auto todas = Conteudo(origem(), tabela);
        qint64 deFora = 0;
        for (auto it = todas.cbegin(); it != todas.cend(); ++it)
            if (!o.contains(it.key()) && antes.value(it.key()) != it.value())
                ++deFora;
        QVERIFY(deFora > 0);
    }

    // The copier takes the owner-qualified name, while Conteudo reads the bare table name.
    copiar(QStringLiteral("DBA.") + tabela, inserir, atualizar, data);

    QCOMPARE(Conteudo(destino(), tabela), esperado);
    // lidas counts only the rows the window let through, which is o.size().
    QCOMPARE(m_contagem.lidas, qint64(o.size()));
    QCOMPARE(m_contagem.inseridas, inserir ? novas : 0);
    // atualizadas counts every common key, not only those whose values differed: rewriting an
    // equal row still counts as an update.
    QCOMPARE(m_contagem.atualizadas, atualizar ? comuns : 0);
    QCOMPARE(m_contagem.falhas, qint64(0));
    // One progress line per row read, including rows that a mode neither inserts nor updates.
    QCOMPARE(qint64(m_g->progresso.linhas.size()), qint64(o.size()));
}

// With both switches off the table is skipped before any statement: connections that cannot
// open do not fail, and the progress fields stay as they were.
void TstCopiadorTabela::semNenhumaOpcaoNadaAcontece() {
    // Both slots are repointed at names that do not exist, replacing the connections init opened,
    // so the copy must return before any statement.
    CriarConexao(SlotConexao::Origem, QStringLiteral("NAO_EXISTE"), QString());
    CriarConexao(SlotConexao::Destino, QStringLiteral("TAMBEM_NAO"), QString());
    // Preset bar values show whether the copier touched them; origemVaziaNaoMexeNosRotulos shows
    // that a table that is not skipped does reset the table bar.
    m_g->painel.pbTabela.definirMaximo(7);
    m_g->painel.pbTabela.definirValor(3);
    // Called directly with literal column lists and a window date, both switches false.
    CopiarRegistros(QStringLiteral("DBA.TBUNICLIFOR"), QStringLiteral("CODIGO,NOME"),
                    QStringLiteral("NOME"), QStringLiteral("CODIGO"), false, false, m_g->elementos,
                    QStringLiteral("2026-01-01"), m_contagem);
    QVERIFY(m_g->progresso.tabelas.empty());
    QVERIFY(m_g->progresso.linhas.empty());
    QCOMPARE(m_g->painel.pbTabela.maximo, 7.0);
    QCOMPARE(m_g->painel.pbTabela.valor, 3.0);
    // The table label keeps the text the recorders started with.
    QCOMPARE(m_g->painel.lblRepTabela, QStringLiteral("Tabela"));
    QCOMPARE(m_contagem.lidas, qint64(0));
}

// The item's update list names only NOME, so FANTASIA, though among the columns read, must keep
// the destination's value while NOME takes the origin's.
void TstCopiadorTabela::colunaForaDoUpdateFicaComODestino() {
    // Every destination row gets a known NOME and a FANTASIA tied to its own code, so each outcome
    // can be told apart row by row.
    teste::Executar(destino(), QStringLiteral("UPDATE TBUNICLIFOR SET NOME = 'velho', "
                                              "FANTASIA = 'do destino ' || CODIGO"));
    const auto antes = Conteudo(destino(), QStringLiteral("TBUNICLIFOR"));
    // Initialised in field order: the table name, insert off, update on, then the column lists as
    // strings (all, updated, one left empty, key CODIGO).
    TItemTabela item{QStringLiteral("DBA.TBUNICLIFOR"),
                     false,
                     true,
                     QStringLiteral("CODIGO,NOME,FANTASIA"),
                     QStringLiteral("NOME"),
                     QString(),
                     QStringLiteral("CODIGO")};
    ContagemTabela contagem{item.NomeTabela};
    // The copy runs from the item itself; the assertions below show that its update list, not the
    // catalogue's, decided what was written.
    ReplicarTabela(item, m_g->elementos, QString(), contagem);
    QVERIFY(contagem.atualizadas > 0);
    const auto nomes = teste::Linhas(
        destino(), QStringLiteral("SELECT CODIGO, NOME, FANTASIA FROM TBUNICLIFOR ORDER BY 1"));
    const auto nomesOrigem =
        teste::Linhas(origem(), QStringLiteral("SELECT CODIGO, NOME FROM TBUNICLIFOR"));
    QMap<qint64, QString> nomeNaOrigem;
    for (const auto& l : nomesOrigem)
        nomeNaOrigem.insert(l[0].toLongLong(), l[1].toString());
    qint64 conferidas = 0;
    // Rows found in the origin must carry the origin's NOME, rows only in the destination keep
    // 'velho', and every row keeps its FANTASIA.
    for (const auto& l : nomes) {
        const qint64 codigo = l[0].toLongLong();
        QCOMPARE(l[2].toString(), QStringLiteral("do destino %1").arg(codigo));
        if (nomeNaOrigem.contains(codigo)) {
            QCOMPARE(l[1].toString(), nomeNaOrigem.value(codigo));
            ++conferidas;
        } else {
            QCOMPARE(l[1].toString(), QStringLiteral("velho"));
        }
    }
    // Each destination row that also exists in the origin was counted as updated exactly once.
    QCOMPARE(conferidas, contagem.atualizadas);
    QCOMPARE(qint64(nomes.size()), qint64(antes.size())); // nothing inserted
}

// Every entry header inserted carries status C (NULL stays NULL); an update copies the
// origin's status as it is.
void TstCopiadorTabela::statusDaEntradaNaInsercao() {
    // Invoice numbers of one side as text, sorted, so the first new and the first common number
    // below are the same on every run.
    const auto chaves = [&](const QString& arquivo) {
        QStringList k;
        for (const auto& l : teste::Linhas(arquivo, QStringLiteral("SELECT NUMERO_NF FROM "
                                                                   "TBESTENTRADA ORDER BY 1")))
            k << l[0].toString();
        return k;
    };
    const QStringList naOrigem = chaves(origem());
    const QStringList noDestino = chaves(destino());
    QStringList novas, comuns;
    // Numbers only in the origin go to novas, numbers on both sides to comuns.
    for (const QString& nf : naOrigem)
        (noDestino.contains(nf) ? comuns : novas) << nf;
    // Two new headers are needed, one for the NULL case and one for 'C', plus one common header
    // for the update case.
    QVERIFY(novas.size() >= 2 && comuns.size() >= 1);
    // Setting every origin status to 'A' means a 'C' in the destination can only come from the
    // copier.
    teste::Executar(origem(), QStringLiteral("UPDATE TBESTENTRADA SET STATUS = 'A'"));
    // The first new header gets NULL and the first common header gets 'X'; the loops below start
    // at index 1 to skip them.
    teste::Executar(origem(), QStringLiteral("UPDATE TBESTENTRADA SET STATUS = NULL WHERE "
                                             "NUMERO_NF = %1")
                                  .arg(novas.first()));
    teste::Executar(origem(), QStringLiteral("UPDATE TBESTENTRADA SET STATUS = 'X' WHERE "
                                             "NUMERO_NF = %1")
                                  .arg(comuns.first()));
    copiar(QStringLiteral("DBA.TBESTENTRADA"), true, true);
    // A missing row yields the marker text instead of a status, which fails every comparison
    // below.
    auto status = [&](const QString& nf) {
        return teste::LinhaComoTexto(
                   destino(),
                   QStringLiteral("SELECT STATUS FROM TBESTENTRADA WHERE NUMERO_NF = %1").arg(nf))
            .value(0, QStringLiteral("<sem linha>"));
    };
    QCOMPARE(status(novas.first()), QString());
    // QCOMPARE with QString() also passes for an empty text, so isNull is what tells the copied
    // NULL apart.
    QVERIFY(status(novas.first()).isNull());
    for (qsizetype i = 1; i < novas.size(); ++i)
        QCOMPARE(status(novas[i]), QStringLiteral("C"));
    QCOMPARE(status(comuns.first()), QStringLiteral("X"));
    for (qsizetype i = 1; i < comuns.size(); ++i)
        QCOMPARE(status(comuns[i]), QStringLiteral("A"));
}

void TstCopiadorTabela::itensSoExistemSobCabecalhoConferido_data() {
    QTest::addColumn<bool>("gatilho"); // the destination refuses every insert of an item
    QTest::addColumn<bool>("rapido");
    // Each behaviour is checked both row by row and on the fast path.
    QTest::newRow("the refusals the rule means") << false << false;
    QTest::newRow("new items refused by a trigger") << true << false;
    QTest::newRow("the refusals the rule means, fast path") << false << true;
    QTest::newRow("new items refused by a trigger, fast path") << true << true;
}

// An invoice item counts as present in the destination only when its header there has
// status C and a typing date inside the window; otherwise the copier tries to insert it, and
// the destination refuses the duplicate: the item is retained, not a failure. An item whose
// key the destination lacks and whose insert it refuses (a trigger) is still a failure.
void TstCopiadorTabela::itensSoExistemSobCabecalhoConferido() {
    QFETCH(bool, gatilho);
    QFETCH(bool, rapido);
    // The window date: only origin items under a header typed on or after it are read.
    const QString dia = QStringLiteral("2026-04-01");
    // The %2 slot lets the same condition also demand a confirmed status of the destination's
    // header.
    const QString cabecalhoNaJanela =
        QStringLiteral("EXISTS (SELECT 1 FROM TBESTENTRADA E WHERE E.EMPRESA = I.EMPRESA AND "
                       "E.FORNECEDOR = I.FORNECEDOR AND E.SERIE = I.SERIE AND E.NUMERO_NF = "
                       "I.NUMERO_NF AND E.DATA_DIGITACAO >= '%1'%2)");
    // Headers of the destination: some confirmed (C), some not.
    teste::Executar(destino(), QStringLiteral("UPDATE TBESTENTRADA SET STATUS = CASE WHEN "
                                              "NUMERO_NF % 2 = 0 THEN 'C' ELSE 'A' END"));
    // Items keyed as company/supplier/series/invoice/item text, built the same way on both sides,
    // under a condition written against alias I.
    const auto chaves = [&](const QString& arquivo, const QString& condicao) {
        QSet<QString> k;
        for (const auto& l : teste::Linhas(
                 arquivo, QStringLiteral("SELECT EMPRESA||'/'||FORNECEDOR||'/'||SERIE||'/'||"
                                         "NUMERO_NF||'/'||ITEM FROM TBESTITENSENTRADA I WHERE ") +
                              condicao))
            k.insert(l[0].toString());
        return k;
    };
    // lidas is what the copier is expected to read; noDestino is every item already there;
    // conferidas those under a confirmed header inside the window.
    const QSet<QString> lidas = chaves(origem(), cabecalhoNaJanela.arg(dia, QString()));
    const QSet<QString> noDestino = chaves(destino(), QStringLiteral("1=1"));
    const QSet<QString> conferidas =
        chaves(destino(), cabecalhoNaJanela.arg(dia, QStringLiteral(" AND E.STATUS = 'C'")));
    // presentes are the items expected to be updated, recusadas the present ones under an
    // unconfirmed header (inserted again and refused as duplicates), and novas the rest. For
    // example, 10 read with 4 confirmed and 3 present but unconfirmed leaves 3 new.
    const qint64 presentes = (lidas & conferidas).size();
    const qint64 recusadas = (lidas & (noDestino - conferidas)).size();
    const qint64 novas = qint64(lidas.size()) - presentes - recusadas;
    // All three groups must be non-empty or the counts below prove nothing.
    QVERIFY(presentes > 0 && recusadas > 0 && novas > 0);
    // The trigger refuses every insert: the duplicates must still count as retained, while the new
    // items turn into failures.
    if (gatilho)
        teste::Executar(destino(), QStringLiteral("CREATE TRIGGER RECUSA BEFORE INSERT ON "
                                                  "TBESTITENSENTRADA BEGIN SELECT RAISE(ABORT, "
                                                  "'recusado'); END"));
    // The same condition as a WHERE on the bare table: Conteudo selects from the table without an
    // alias, so the I. prefix becomes the table name.
    const QString naoConferidos =
        QStringLiteral("NOT ") +
        QString(cabecalhoNaJanela.arg(dia, QStringLiteral(" AND E.STATUS = 'C'")))
            .replace(QStringLiteral("I."), QStringLiteral("TBESTITENSENTRADA."));
    const auto total = [&] {
        return teste::Conteudo(destino(), QStringLiteral("TBESTITENSENTRADA")).size();
    };
    const qsizetype antes = total();
    const auto retidasAntes =
        teste::Conteudo(destino(), QStringLiteral("TBESTITENSENTRADA"), naoConferidos);

    OpcoesCopia opcoes;
    opcoes.rapido = rapido;
    opcoes.tamanhoLote = 500;
    // The statement count is read before the copy, so the difference counts only this copy's
    // statements on the destination.
    const quint64 comandosAntes = ConexaoDestino().statementCount();
    copiar(QStringLiteral("DBA.TBESTITENSENTRADA"), true, true, dia, opcoes);
    // the fast path asks the keys of a batch's refused items in one statement
    if (rapido)
        QVERIFY2(ConexaoDestino().statementCount() - comandosAntes < quint64(recusadas),
                 qPrintable(QString::number(ConexaoDestino().statementCount() - comandosAntes)));

    // Retained rows are neither failures nor inserts in any case; without the trigger every new
    // item is inserted, with it every new item fails.
    QCOMPARE(m_contagem.lidas, qint64(lidas.size()));
    QCOMPARE(m_contagem.atualizadas, presentes);
    QCOMPARE(m_contagem.retidas, recusadas);
    QCOMPARE(m_contagem.falhas, gatilho ? novas : 0);
    QCOMPARE(m_contagem.inseridas, gatilho ? 0 : novas);
    // The retained rows are left as they were: only the new items (when taken) are added.
    QCOMPARE(qint64(total()), qint64(antes) + m_contagem.inseridas);
    const auto retidasDepois =
        teste::Conteudo(destino(), QStringLiteral("TBESTITENSENTRADA"), naoConferidos);
    // Each row that was under an unconfirmed header before the copy is compared key by key with
    // its content after it.
    for (auto l = retidasAntes.cbegin(); l != retidasAntes.cend(); ++l)
        QCOMPARE(retidasDepois.value(l.key()), l.value());
}

void TstCopiadorTabela::valoresChegamIntactos_data() {
    QTest::addColumn<bool>("existeNoDestino");
    QTest::newRow("insert") << false;
    QTest::newRow("update") << true;
}

// Texts with accents, quotes and characters beyond the BMP, bytes 0 to 255, 64-bit integers
// past a double's precision, booleans, dates, times, date-times, empty texts and NULLs: the
// destination row equals the origin row in type and in every byte.
void TstCopiadorTabela::valoresChegamIntactos() {
    QFETCH(bool, existeNoDestino);
    // All 256 byte values in order, hex-encoded for the X'' literal below.
    QByteArray bytes;
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    const QString foto = QString::fromLatin1(bytes.toHex());
    // Row 1 gets text beyond the BMP with both kinds of quote, an empty text, a CR LF, an integer
    // of 2^53 + 1, a date before 1900, a time of one second and a blob of every byte.
    teste::Executar(
        origem(),
        QStringLiteral(
            "UPDATE TBUNICLIFOR SET NOME = 'Ação ''aspas'' \"duplas\" 𝄞 😀 ñ', FANTASIA = '', "
            "CPF_CNPJ = NULL, OBSERVACAO = 'linha 1' || char(13) || char(10) || 'linha 2', "
            "LIMITE = 12345.67, DESCONTO = 0.1, PONTUACAO = -1.5e-7, QTD_COMPRAS = 2147483647, "
            "DIAS_ATRASO = -3, ID_EXTERNO = 9007199254740993, BLOQUEADO = 1, "
            "DATA_NASCIMENTO = '1899-12-30', HORA_CONTATO = '00:00:01', FOTO = X'%1', "
            "DATA_ALTERACAO = '2026-06-14 23:59:59', STATUS = NULL WHERE CODIGO = 1")
            .arg(foto));
    // Row 2 gets an empty blob, the smallest 64-bit integer and a false boolean.
    teste::Executar(origem(), QStringLiteral("UPDATE TBUNICLIFOR SET FOTO = X'', BLOQUEADO = 0, "
                                             "ID_EXTERNO = -9223372036854775808, "
                                             "NOME = 'Çñ' WHERE CODIGO = 2"));
    // For the update case each destination row differs from the origin in every touched column,
    // with NULL where the origin has a value and a value where it has NULL; for the insert case
    // the rows are removed.
    for (const char* codigo : {"1", "2"}) {
        if (existeNoDestino)
            teste::Executar(destino(), QStringLiteral("UPDATE TBUNICLIFOR SET NOME = 'x', "
                                                      "FANTASIA = NULL, CPF_CNPJ = 'y', FOTO = "
                                                      "NULL, STATUS = 'Z', ID_EXTERNO = 1, "
                                                      "BLOQUEADO = NULL WHERE CODIGO = %1")
                                           .arg(QLatin1String(codigo)));
        else
            teste::Executar(destino(), QStringLiteral("DELETE FROM TBUNICLIFOR WHERE CODIGO = %1")
                                           .arg(QLatin1String(codigo)));
    }
    copiar(QStringLiteral("DBA.TBUNICLIFOR"), true, true);
    QCOMPARE(m_contagem.falhas, qint64(0));
    const QString condicao = QStringLiteral("CODIGO IN (1, 2)");
    const auto esperado = Conteudo(origem(), QStringLiteral("TBUNICLIFOR"), condicao);
    // Both rows must exist in the origin, so the equality below is not met by two empty maps.
    QCOMPARE(esperado.size(), 2);
    QCOMPARE(Conteudo(destino(), QStringLiteral("TBUNICLIFOR"), condicao), esperado);
}

void TstCopiadorTabela::segundaCopiaNaoMudaNada_data() {
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QString>("naOrigem");  // what the origin holds for the case
    QTest::addColumn<QString>("noDestino"); // and the destination, if anything
    // One column holds fractions of different lengths and none at all across the rows, so inserted
    // and updated rows must each keep their form.
    QTest::newRow("data-hora com milissegundos")
        << "TBUNICLIFOR"
        << "UPDATE TBUNICLIFOR SET DATA_ALTERACAO = CASE CODIGO % 3 WHEN 0 THEN "
           "'2026-06-14 10:20:30.250' WHEN 1 THEN '2026-06-14 10:20:30.001' ELSE "
           "'2026-06-14 10:20:30' END, DATA_CADASTRO = '2025-01-31 23:59:59.999'"
        << "";
    QTest::newRow("data-hora com microssegundos")
        << "TBUNICLIFOR"
        << "UPDATE TBUNICLIFOR SET DATA_ALTERACAO = CASE CODIGO % 2 WHEN 0 THEN "
           "'2026-06-14 10:20:30.123456' ELSE '2026-06-14 10:20:30.120' END, DATA_CADASTRO = "
           "'2025-01-31 00:00:00.000001'"
        << "";
    QTest::newRow("hora com fração")
        << "TBUNICLIFOR"
        << "UPDATE TBUNICLIFOR SET HORA_CONTATO = CASE CODIGO % 3 WHEN 0 THEN '08:09:10.500' "
           "WHEN 1 THEN '23:59:59.999999' ELSE '00:00:00' END"
        << "";
    // Latin-1 bytes an old import left as text, in columns read as text (VARCHAR), as memos
    // (LONG VARCHAR) and as fixed chars (CHAR), and in a key.
    QTest::newRow("texto fora do UTF-8")
        << "TBUNICLIFOR"
        << "UPDATE TBUNICLIFOR SET NOME = CAST(X'43414645E9' AS TEXT), OBSERVACAO = "
           "CAST(X'4FE74F' AS TEXT), UF = CAST(X'C9' AS TEXT) WHERE CODIGO % 2 = 0"
        << "";
    // The key itself is outside UTF-8: one such key already exists in the destination with another
    // NOME (an update), the other is new (an insert).
    QTest::newRow("chave fora do UTF-8")
        << "TBGERESTADO"
        << "INSERT INTO TBGERESTADO (UF, NOME) VALUES (CAST(X'C958' AS TEXT), CAST(X'43414645E9' "
           "AS TEXT)), (CAST(X'C959' AS TEXT), CAST(X'E1' AS TEXT))"
        << "INSERT INTO TBGERESTADO (UF, NOME) VALUES (CAST(X'C958' AS TEXT), 'velho')";
}

// A copy leaves every origin row in the destination as the origin holds it, whether it was
// inserted or updated; a second copy then finds nothing to change.
void TstCopiadorTabela::segundaCopiaNaoMudaNada() {
    QFETCH(QString, tabela);
    QFETCH(QString, naOrigem);
    QFETCH(QString, noDestino);
    teste::Executar(origem(), naOrigem);
    if (!noDestino.isEmpty())
        teste::Executar(destino(), noDestino);
    const auto o = Conteudo(origem(), tabela);
    const auto antes = Conteudo(destino(), tabela);
    qint64 novas = 0;
    // Counts the origin keys the destination does not hold yet.
    for (const QString& k : o.keys())
        novas += antes.contains(k) ? 0 : 1;
    QVERIFY(novas > 0 && novas < o.size()); // both the insert and the update are seen

    copiar(QStringLiteral("DBA.") + tabela, true, true);
    QCOMPARE(m_contagem.falhas, qint64(0));
    QCOMPARE(m_contagem.inseridas, novas);
    const auto depois = Conteudo(destino(), tabela);
    for (auto it = o.cbegin(); it != o.cend(); ++it)
        QCOMPARE(depois.value(it.key(), QStringLiteral("<sem linha>")), it.value());
    QCOMPARE(qint64(depois.size()), qint64(antes.size()) + novas);

    // A second copy over the same pair; copiar resets m_contagem, so the counts below are this
    // pass's alone.
    copiar(QStringLiteral("DBA.") + tabela, true, true);
    QCOMPARE(m_contagem.falhas, qint64(0));
    QCOMPARE(m_contagem.inseridas, qint64(0));
    // Every origin row counts as updated on the second pass, while the content must stay as the
    // first pass left it.
    QCOMPARE(m_contagem.atualizadas, qint64(o.size()));
    QCOMPARE(Conteudo(destino(), tabela), depois);
}

void TstCopiadorTabela::textoDeDataNoUpdate_data() {
    QTest::addColumn<QString>("coluna");
    QTest::addColumn<QString>("valor");
    QTest::addColumn<QString>("enviado");
    QTest::newRow("data") << "D"
                          << "2024-01-02"
                          << "2024-01-02 00:00:00";
    QTest::newRow("hora") << "H"
                          << "08:09:10"
                          << "1899-12-30 08:09:10";
    QTest::newRow("hora com milissegundos") << "H"
                                            << "08:09:10.500"
                                            << "1899-12-30 08:09:10.500";
    QTest::newRow("hora com microssegundos") << "H"
                                             << "08:09:10.000001"
                                             << "1899-12-30 08:09:10.000001";
    QTest::newRow("data-hora") << "DH"
                               << "2024-01-02 03:04:05"
                               << "2024-01-02 03:04:05";
    QTest::newRow("data-hora com milissegundos") << "DH"
                                                 << "2024-01-02 03:04:05.120"
                                                 << "2024-01-02 03:04:05.120";
    QTest::newRow("data-hora com microssegundos") << "DH"
                                                  << "2024-01-02 03:04:05.123456"
                                                  << "2024-01-02 03:04:05.123456";
}

// The text an update sends for a date, a time or a date-time: whole seconds as
// "yyyy-MM-dd HH:mm:ss" (a time on the day zero), a fraction only when the value has one. The
// destination's columns have no type here, so they keep the text as it was sent.
void TstCopiadorTabela::textoDeDataNoUpdate() {
    QFETCH(QString, coluna);
    QFETCH(QString, valor);
    QFETCH(QString, enviado);
    teste::Executar(origem(), QStringLiteral("CREATE TABLE TBTESTEDATAS (ID INTEGER NOT NULL, "
                                             "D DATE, H TIME, DH TIMESTAMP, PRIMARY KEY (ID))"));
    teste::Executar(destino(), QStringLiteral("CREATE TABLE TBTESTEDATAS (ID INTEGER NOT NULL, "
                                              "D, H, DH, PRIMARY KEY (ID))"));
    teste::Executar(
        origem(),
        QStringLiteral("INSERT INTO TBTESTEDATAS (ID, %1) VALUES (1, '%2')").arg(coluna, valor));
    // The destination row exists with NULLs and the copy runs with insert off, so the value only
    // arrives by the update.
    teste::Executar(destino(), QStringLiteral("INSERT INTO TBTESTEDATAS (ID) VALUES (1)"));
    copiar(QStringLiteral("DBA.TBTESTEDATAS"), false, true);
    QCOMPARE(m_contagem.atualizadas, qint64(1));
    // Only the chosen column is read back; the other two stay NULL in both files.
    QCOMPARE(
        teste::LinhaComoTexto(destino(), QStringLiteral("SELECT %1 FROM TBTESTEDATAS").arg(coluna)),
        QStringList{enviado});
}

void TstCopiadorTabela::nuloDeReal_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("existeNoDestino");
    // Each column spelling is copied once by insert and once by update.
    for (const char* tipo : {"REAL", "FLOAT", "FLOAT(24)"}) {
        QTest::addRow("%s, insert", tipo) << tipo << false;
        QTest::addRow("%s, update", tipo) << tipo << true;
    }
}

// A NULL of a single-precision column is copied as a NULL float, by the insert as by the
// update, and the rows after it are copied too; its other values arrive as they are.
void TstCopiadorTabela::nuloDeReal() {
    QFETCH(QString, tipo);
    QFETCH(bool, existeNoDestino);
    const QString criar = QStringLiteral("CREATE TABLE TBTESTEREAL (ID INTEGER NOT NULL, VALOR %1, "
                                         "PRIMARY KEY (ID))")
                              .arg(tipo);
    teste::Executar(origem(), criar);
    teste::Executar(destino(), criar);
    // The NULL sits between rows with values, so a copy that stopped at it would leave rows 3 to 5
    // unchanged and the content comparison would show it.
    teste::Executar(origem(), QStringLiteral("INSERT INTO TBTESTEREAL VALUES (1, 1.5), (2, NULL), "
                                             "(3, 2), (4, 0.1), (5, -3.25e-20)"));
    // Every destination value is 9, so each origin value, NULL included, changes the row on
    // update.
    if (existeNoDestino)
        teste::Executar(destino(), QStringLiteral("INSERT INTO TBTESTEREAL VALUES (1, 9), (2, 9), "
                                                  "(3, 9), (4, 9), (5, 9)"));
    QString erro;
    // A DbError is caught and its message compared, so a failure shows the database's text rather
    // than an unhandled exception.
    try {
        copiar(QStringLiteral("DBA.TBTESTEREAL"), true, true);
    } catch (const db::DbError& e) {
        erro = e.message();
    }
    QCOMPARE(erro, QString());
    QCOMPARE(m_contagem.falhas, qint64(0));
    // Five inserts when the destination was empty, none when all five keys were already there.
    QCOMPARE(m_contagem.inseridas, existeNoDestino ? qint64(0) : qint64(5));
    QCOMPARE(Conteudo(destino(), QStringLiteral("TBTESTEREAL")),
             Conteudo(origem(), QStringLiteral("TBTESTEREAL")));
}

// Per row: the table without its owner in capitals, the first key's text, the table bar and
// its label, the overall bar (held within its maximum) and its label.
void TstCopiadorTabela::progressoPorLinha() {
    // In the origin's own order, as the copier reads them.
    const auto chaves = teste::Linhas(origem(), QStringLiteral("SELECT * FROM TBGERESTADO"));
    const int n = int(chaves.size());
    QVERIFY(n > 5);
    // TotalRegistros is the denominator of the overall label, as in "7 de 1000".
    G().TotalRegistros = 1000;
    // The overall bar starts at 5 of n + 2 and must stop at its maximum. With n = 10 it reads 6,
    // 7, ... 12 for the first seven rows and stays at 12 for the last three.
    m_g->painel.pbGeral.definirMaximo(n + 2);
    m_g->painel.pbGeral.definirValor(5);
    // Update only, with the row keys taken from the first column of SELECT * in the order the
    // origin gives them.
    copiar(QStringLiteral("DBA.TBGERESTADO"), false, true);

    QCOMPARE(int(m_g->progresso.tabelas.size()), 1);
    // The table bar's maximum is the row count, and it is recorded at 0 when the table starts.
    QCOMPARE(m_g->progresso.tabelas[0].pbTabela.maximo, double(n));
    QCOMPARE(m_g->progresso.tabelas[0].pbTabela.valor, 0.0);
    const auto& linhas = m_g->progresso.linhas;
    QCOMPARE(int(linhas.size()), n);
    for (int i = 0; i < n; ++i) {
        const auto& l = linhas[i];
        QCOMPARE(l.tabela, QStringLiteral("TBGERESTADO"));
        QCOMPARE(l.atual, chaves[i][0].toString());
        QCOMPARE(l.pbTabela, double(i + 1));
        QCOMPARE(l.pbTabelaMaximo, double(n));
        // processo counts rows within the table, for example "3 de 10" for the third of ten rows.
        QCOMPARE(l.processo, QStringLiteral("%1 de %2").arg(i + 1).arg(n));
        const int geral = std::min(5 + i + 1, n + 2);
        QCOMPARE(l.pbGeral, double(geral));
        QCOMPARE(l.geral, QStringLiteral("%1 de 1000").arg(geral));
    }
}

// An empty origin: the labels keep what the previous table left, but the table bar drops to 0 of 0
// and no progress line is written.
void TstCopiadorTabela::origemVaziaNaoMexeNosRotulos() {
    m_g->painel.lblRepTabela = QStringLiteral("ANTERIOR");
    m_g->painel.lblRepAtual = QStringLiteral("42");
    m_g->painel.pbTabela.definirMaximo(10);
    m_g->painel.pbTabela.definirValor(10);
    teste::Executar(origem(), QStringLiteral("DELETE FROM TBGERESTADO"));
    const auto antes = Conteudo(destino(), QStringLiteral("TBGERESTADO"));
    copiar(QStringLiteral("DBA.TBGERESTADO"), true, true);
    QCOMPARE(m_g->painel.lblRepTabela, QStringLiteral("ANTERIOR"));
    QCOMPARE(m_g->painel.lblRepAtual, QStringLiteral("42"));
    QCOMPARE(m_g->painel.pbTabela.maximo, 0.0);
    QCOMPARE(m_g->painel.pbTabela.valor, 0.0);
    QVERIFY(m_g->progresso.linhas.empty());
    QCOMPARE(Conteudo(destino(), QStringLiteral("TBGERESTADO")), antes);
}

// A row whose first key is NULL shows an empty current-row label and an empty ID in its
// failure report.
void TstCopiadorTabela::chaveNulaAparecaVazia() {
    // A DEBUG first argument asks for message boxes; an empty second asks for no log file.
    G().argumentos = {QStringLiteral("DEBUG"), QString()};
    // K is the primary key but not INTEGER and not NOT NULL, so SQLite lets the origin hold a NULL
    // key.
    const QString criar =
        QStringLiteral("CREATE TABLE TBCHAVENULA (K VARCHAR(5), V INTEGER, PRIMARY KEY (K))");
    teste::Executar(origem(), criar);
    teste::Executar(destino(), criar);
    teste::Executar(origem(), QStringLiteral("INSERT INTO TBCHAVENULA VALUES (NULL, 1), ('b', 2)"));
    // Only the NULL-key row is refused, so 'b' must still be inserted after the failure.
    teste::Executar(destino(), QStringLiteral("CREATE TRIGGER RECUSA BEFORE INSERT ON TBCHAVENULA "
                                              "WHEN NEW.K IS NULL BEGIN SELECT RAISE(ABORT, "
                                              "'sem chave'); END"));
    copiar(QStringLiteral("DBA.TBCHAVENULA"), true, true);
    QCOMPARE(int(m_g->progresso.linhas.size()), 2);
    QCOMPARE(m_g->progresso.linhas[0].atual, QString());
    QCOMPARE(m_g->progresso.linhas[1].atual, QStringLiteral("b"));
    QCOMPARE(m_contagem.falhas, qint64(1));
    QCOMPARE(m_contagem.inseridas, qint64(1));
    // The report has an empty ID line for the NULL key, then the insert statement with named
    // parameters in column order.
    QCOMPARE(
        m_g->mensagens.textos,
        QStringList{QStringLiteral("Erro no Insert da Tabela: DBA.TBCHAVENULA\r\nID: \r\nINSERT "
                                   "INTO DBA.TBCHAVENULA (K,V) VALUES (:K,:V)\r\n")});
}

void TstCopiadorTabela::chaveAusente_data() {
    QTest::addColumn<QString>("chave");
    QTest::addColumn<bool>("semLinhas");
    QTest::addColumn<bool>("falha");
    // An empty key list fails once there is a row to copy; a key column outside UF,NOME cannot be
    // taken from the row that was read.
    QTest::newRow("lista vazia") << "" << false << true;
    QTest::newRow("lista vazia, origem vazia") << "" << true << false;
    QTest::newRow("coluna fora da leitura") << "CODIGO_IBGE" << false << true;
}

// A key the origin row cannot give ends the copy at the first row (not before: an empty
// origin copies nothing and fails nothing).
void TstCopiadorTabela::chaveAusente() {
    QFETCH(QString, chave);
    QFETCH(bool, semLinhas);
    QFETCH(bool, falha);
    if (semLinhas)
        teste::Executar(origem(), QStringLiteral("DELETE FROM TBGERESTADO"));
    const auto antes = Conteudo(destino(), QStringLiteral("TBGERESTADO"));
    bool falhou = false;
    try {
        // Called directly so the key list can be empty or name a column the reading list lacks.
        CopiarRegistros(QStringLiteral("DBA.TBGERESTADO"), QStringLiteral("UF,NOME"),
                        QStringLiteral("NOME"), chave, true, true, m_g->elementos, QString(),
                        m_contagem);
    } catch (const ErroZuk&) {
        falhou = true;
    }
    QCOMPARE(falhou, falha);
    // No progress line: the failure comes before the first row's step.
    QVERIFY(m_g->progresso.linhas.empty());
    QCOMPARE(Conteudo(destino(), QStringLiteral("TBGERESTADO")), antes);
}

void TstCopiadorTabela::falhasDeGravacao_data() {
    QTest::addColumn<bool>("update");
    QTest::addColumn<QString>("primeiro");
    QTest::addColumn<QString>("segundo");
    QTest::addColumn<bool>("caixa");
    QTest::addColumn<bool>("arquivo");
    QTest::addColumn<bool>("rapido");
    // the fast path refuses, counts and reports a row as the row-by-row copy does, and its
    // batch goes on
    QTest::newRow("update DEBUG LOG, rápido") << true << "DEBUG"
                                              << "LOG" << true << true << true;
    QTest::newRow("insert DEBUG LOG, rápido") << false << "DEBUG"
                                              << "LOG" << true << true << true;
    // For updates DEBUG and LOG match in any case and act independently: the first asks for the
    // message box, the second for the log file.
    QTest::newRow("update DEBUG LOG") << true << "DEBUG"
                                      << "LOG" << true << true << false;
    QTest::newRow("update debug log") << true << "debug"
                                      << "log" << true << true << false;
    QTest::newRow("update so log") << true << "x"
                                   << "Log" << false << true << false;
    QTest::newRow("update so debug") << true << "Debug"
                                     << "" << true << false << false;
    QTest::newRow("update sem nada") << true << ""
                                     << "" << false << false << false;
    // For inserts the box needs DEBUG exactly in capitals, and the log file needs that DEBUG too,
    // with LOG in any case.
    QTest::newRow("insert DEBUG LOG") << false << "DEBUG"
                                      << "LOG" << true << true << false;
    QTest::newRow("insert DEBUG log") << false << "DEBUG"
                                      << "log" << true << true << false;
    QTest::newRow("insert so DEBUG") << false << "DEBUG"
                                     << "" << true << false << false;
    QTest::newRow("insert debug LOG") << false << "debug"
                                      << "LOG" << false << false << false;
    QTest::newRow("insert so LOG") << false << ""
                                   << "LOG" << false << false << false;
}

// A row the destination refuses is counted, reported as the command line asks, and the copy
// goes on with the next row.
void TstCopiadorTabela::falhasDeGravacao() {
    QFETCH(bool, update);
    QFETCH(QString, primeiro);
    QFETCH(QString, segundo);
    QFETCH(bool, caixa);
    QFETCH(bool, arquivo);
    QFETCH(bool, rapido);
    G().argumentos = {primeiro, segundo};
    // A fresh working directory with its own logs folder, so pasta.logs() lists only this test's
    // files.
    teste::PastaDeTrabalho pasta;
    // Two states the destination refuses; SP exists there, AC does not.
    teste::Executar(destino(), QStringLiteral("DELETE FROM TBGERESTADO WHERE UF = 'AC'"));
    QCOMPARE(teste::Contar(destino(), QStringLiteral("TBGERESTADO"), QStringLiteral("UF = 'SP'")),
             1);
    // The trigger fires on the statement the mode runs: SP is refused by the update, AC by the
    // insert. The other state never reaches a statement, since an update skips the missing AC and
    // an insert skips the existing SP, so exactly one row fails.
    teste::Executar(destino(),
                    QStringLiteral("CREATE TRIGGER RECUSA BEFORE %1 ON TBGERESTADO WHEN NEW.UF "
                                   "IN ('SP', 'AC') BEGIN SELECT RAISE(ABORT, 'recusado "
                                   "pelo destino'); END")
                        .arg(update ? QStringLiteral("UPDATE") : QStringLiteral("INSERT")));
    const QString uf = update ? QStringLiteral("SP") : QStringLiteral("AC");
    const auto antes = Conteudo(destino(), QStringLiteral("TBGERESTADO"));
    const qint64 linhasOrigem = teste::Contar(origem(), QStringLiteral("TBGERESTADO"));
    // faltavam counts the origin keys missing from the destination, the rows an insert is to
    // write.
    qint64 faltavam = 0;
    for (const QString& k : Conteudo(origem(), QStringLiteral("TBGERESTADO")).keys())
        faltavam += antes.contains(k) ? 0 : 1;

    OpcoesCopia opcoes;
    opcoes.rapido = rapido;
    // A batch of 4, so on the fast path the refused row shares its batch with other rows that must
    // still be written.
    opcoes.tamanhoLote = 4;
    copiar(QStringLiteral("DBA.TBGERESTADO"), !update, update, {}, opcoes);

    QCOMPARE(m_contagem.falhas, qint64(1));
    QCOMPARE(m_contagem.lidas, linhasOrigem);
    // For example, with 27 origin rows of which 2 are missing, an update counts 27 - 2 - 1 = 24
    // and an insert 2 - 1 = 1.
    if (update)
        QCOMPARE(m_contagem.atualizadas, linhasOrigem - faltavam - 1);
    else
        QCOMPARE(m_contagem.inseridas, faltavam - 1);
    // The refused row is as it was (or still missing).
    const QString chave = QStringLiteral("text:'%1'").arg(uf);
    QMap<QString, QString> comoEra;
    if (antes.contains(chave))
        comoEra.insert(chave, antes.value(chave));
    QCOMPARE(comoEra.size(), update ? 1 : 0);
    QCOMPARE(
        Conteudo(destino(), QStringLiteral("TBGERESTADO"), QStringLiteral("UF = '%1'").arg(uf)),
        comoEra);

    const QStringList& caixas = m_g->mensagens.textos;
    QCOMPARE(caixas.size(), caixa ? 1 : 0);
    // The log name carries the operation (UP or IN), the owner-qualified table and the refused
    // key.
    const QString nomeLog = QStringLiteral("logErro_%1_DBA.TBGERESTADO_%2.txt")
                                .arg(update ? QStringLiteral("UP") : QStringLiteral("IN"), uf);
    QCOMPARE(pasta.logs(), arquivo ? QStringList{nomeLog} : QStringList{});
    if (!caixa && !arquivo)
        return;

    QString relatorio;
    if (caixa)
        relatorio = caixas.first();
    QString log;
    if (arquivo) {
        QFile f(pasta.caminho(QStringLiteral("logs/") + nomeLog));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        // The log is UTF-8 without a byte-order mark.
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
        log = QString::fromUtf8(bytes);
    }
    const QString quebra = QStringLiteral("\r\n");
    if (update) {
        // "25-12-2024 14_30_05", the table, the ID, the error's class and message.
        const QRegularExpression forma(
            QStringLiteral("^(\\d\\d-\\d\\d-\\d{4} \\d\\d_\\d\\d_\\d\\d)\r\nErro no Update da "
                           "Tabela: DBA\\.TBGERESTADO\\. ID: SP\r\n(\\w+)\r\n([^\r\n]*recusado "
                           "pelo destino[^\r\n]*)$"));
        // The box holds the report alone; the log holds the same report followed by the
        // original-message section, so its part before that section must match the same pattern.
        const QString texto = caixa ? relatorio : log.section(quebra + "vv Mensagem", 0, 0);
        const auto m = forma.match(texto);
        QVERIFY2(m.hasMatch(), qPrintable(texto));
        // The log repeats the error's class and message, captured from the report, after the "vv
        // Mensagem Original vv" line.
        if (arquivo)
            QCOMPARE(log, texto + quebra + QStringLiteral("vv Mensagem Original vv") + quebra +
                              m.captured(2) + quebra + m.captured(3));
    } else {
        // An insert's report names the table and the key, then the statement with named parameters
        // in column order, and ends with CR LF.
        QCOMPARE(relatorio, QStringLiteral("Erro no Insert da Tabela: DBA.TBGERESTADO\r\nID: "
                                           "AC\r\nINSERT INTO DBA.TBGERESTADO "
                                           "(UF,NOME,CODIGO_IBGE,ALIQ_ICMS_INTERNA,REGIAO) VALUES "
                                           "(:UF,:NOME,:CODIGO_IBGE,:ALIQ_ICMS_INTERNA,:REGIAO)"
                                           "\r\n"));
        if (arquivo) {
            const QRegularExpression forma(QStringLiteral(
                "^vv Mensagem Original vv\r\n\\w+\r\n[^\r\n]*recusado pelo destino[^\r\n]*$"));
            // The insert's log starts with the same text as the box, then CR LF and the
            // original-message section.
            QVERIFY(log.startsWith(relatorio + quebra));
            QVERIFY2(forma.match(log.mid(relatorio.size() + 2)).hasMatch(), qPrintable(log));
        }
    }
}

// A key value may hold anything: the log file's name keeps to the logs folder, the report
// keeps the value as it is.
void TstCopiadorTabela::nomeDoLogSemCaminho() {
    G().argumentos = {QStringLiteral("DEBUG"), QStringLiteral("LOG")};
    teste::PastaDeTrabalho pasta;
    // A key full of path separators and of characters that Windows bars from file names.
    teste::Executar(origem(), QStringLiteral("INSERT INTO TBGERESTADO (UF, NOME) VALUES "
                                             "('../a:b*?\"<>|\\c', 'Estranho')"));
    teste::Executar(destino(), QStringLiteral("CREATE TRIGGER RECUSA BEFORE INSERT ON TBGERESTADO "
                                              "WHEN NEW.NOME = 'Estranho' BEGIN SELECT "
                                              "RAISE(ABORT, 'recusado'); END"));
    copiar(QStringLiteral("DBA.TBGERESTADO"), true, false);
    QCOMPARE(m_contagem.falhas, qint64(1));
    QCOMPARE(pasta.logs(),
             QStringList{QStringLiteral("logErro_IN_DBA.TBGERESTADO___a_b_______c.txt")});
    // The report keeps the key as the row holds it, separators and all.
    QVERIFY(
        m_g->mensagens.textos.value(0).contains(QStringLiteral("\r\nID: ../a:b*?\"<>|\\c\r\n")));
}

// Without the logs folder the first failure that is to be logged ends the copy.
void TstCopiadorTabela::logSemPastaEncerraACopia() {
    // No message box (empty first argument) but a log file, while PastaDeTrabalho(false) creates
    // no logs folder.
    G().argumentos = {QString(), QStringLiteral("LOG")};
    teste::PastaDeTrabalho pasta(false);
    teste::Executar(destino(), QStringLiteral("CREATE TRIGGER RECUSA BEFORE UPDATE ON TBGERESTADO "
                                              "BEGIN SELECT RAISE(ABORT, 'recusado'); END"));
    bool falhou = false;
    try {
        copiar(QStringLiteral("DBA.TBGERESTADO"), false, true);
    } catch (const ErroArquivo& e) {
        falhou = e.mensagem().contains(QStringLiteral("logErro_UP_DBA.TBGERESTADO_"));
    }
    QVERIFY(falhou);
    // The refused row never reached its progress step.
    QCOMPARE(m_contagem.falhas, qint64(1));
    QCOMPARE(qint64(m_g->progresso.linhas.size()), m_contagem.lidas - 1);
}

// QTEST_GUILESS_MAIN builds the test's main on a QCoreApplication, so no GUI is needed.
QTEST_GUILESS_MAIN(TstCopiadorTabela)
#include "tst_CopiadorTabela.moc"
