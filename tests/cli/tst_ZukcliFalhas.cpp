// zukcli when things go wrong: the destination locked, read-only or deleted during a run, the
// process killed in the middle of a table, a table of the plan missing, and values that must
// travel byte for byte. The run is stopped at a known row by the progress display's test hook.

#include "apoio/EstadoProcesso.h"
#include "cli/ApoioZukcli.h"

#include <QJsonArray>
#include <QtTest>

using namespace zuk::teste;

namespace {

const QStringList kReplicar{QStringLiteral("replicar"), QStringLiteral("--usuario"),
                            QStringLiteral("ZUKGERENTE"), QStringLiteral("--json")};

// The NCM register holds three new rows of the origin and nothing else to copy, so a run of the
// NCM group alone has a known length: the test hook stops it after the second row.
void TresLinhasNcm(ParCli& par) {
    par.ligar(QStringLiteral("CadastrosGerais_NCMReplicar"), QStringLiteral("Entrada_Replicar"));
    Sqlite origem(par.origem());
    origem.executar(QStringLiteral(
        "DELETE FROM TBESTCORREL_NBM_NCM;"
        "INSERT INTO TBESTCORREL_NBM_NCM (NBM, NCM, DESCRICAO) VALUES ('N1', '1', 'um'), "
        "('N2', '2', 'dois'), ('N3', '3', 'três');"));
    Sqlite(par.destino()).executar(QStringLiteral("DELETE FROM TBESTCORREL_NBM_NCM"));
}

QStringList Ncm(const QString& arquivo) {
    return Sqlite(arquivo).conteudo(QStringLiteral("TBESTCORREL_NBM_NCM"));
}

QString OpcaoTriggers(const QString& destino) {
    return Sqlite(destino).valor(QStringLiteral(
        "SELECT VALOR FROM ZUK_OPCOES_LOGIN WHERE LOGIN = 'GRELMO' AND OPCAO = 'FIRE_TRIGGERS'"));
}

QString IntegridadeOk(const QString& arquivo) {
    return Sqlite(arquivo).valor(QStringLiteral("PRAGMA integrity_check"));
}

// The embedded backend, and ODBC on the same files as SQLite data sources: a fault ends the run
// in the same way on both.
void Backends() {
    QTest::addColumn<bool>("odbc");
    QTest::newRow("embutido") << false;
    QTest::newRow("ODBC") << true;
}

} // namespace

class TstZukcliFalhas : public QObject {
    Q_OBJECT

private slots:
    void init() { zuk::teste::ReiniciarEstado(); }
    void cleanup() { zuk::teste::ReiniciarEstado(); }
    void destinoTravadoNoMeio_data() { Backends(); }
    void destinoTravadoNoMeio();
    void destinoSomenteLeitura();
    void destinoApagadoNoMeio_data() { Backends(); }
    void destinoApagadoNoMeio();
    void processoMortoNoMeioDeUmaTabela();
    void tabelaDoPlanoAusente_data();
    void tabelaDoPlanoAusente();
    void tabelaRemovidaDuranteARun();
    void limpezaQueFalhaVaiParaOLog();
    void valoresChegamExatos_data() { Backends(); }
    void valoresChegamExatos();
    void empresaDasLimpezas_data();
    void empresaDasLimpezas();
};

// Another connection holds the destination's write lock from the third row on: the run ends
// with the database's message and exit 1, what was written before stays, the trigger option
// could not be switched back on (the lock holds), and a second run completes and switches it on.
// Through ODBC the driver's SQLSTATE comes with the message.
void TstZukcliFalhas::destinoTravadoNoMeio() {
    QFETCH(bool, odbc);
    ParCli par;
    if (odbc)
        par.usarOdbc();
    TresLinhasNcm(par);
    RunPausado run(par, kReplicar, 2);
    QVERIFY(run.aguardarPausa());
    QCOMPARE(Ncm(par.destino()).size(), 2);
    Execucao e;
    {
        Sqlite trava(par.destino());
        trava.executar(QStringLiteral("BEGIN IMMEDIATE"));
        e = run.continuar();
        trava.executar(QStringLiteral("ROLLBACK"));
    }
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.textoErros().contains(QStringLiteral("database is locked")),
             qPrintable(e.textoErros()));
    QVERIFY(!e.textoErros().contains(QStringLiteral("concluída com sucesso")));
    QCOMPARE(e.json().value("inseridas").toInteger(), 2); // how far it came
    // ... and how it ended
    QCOMPARE(e.json().value("status").toString(), QStringLiteral("falhou"));
    QCOMPARE(e.json().value("codigoSaida").toInt(), 1);
    QVERIFY(e.json().value("erro").toString().contains(QStringLiteral("database is locked")));
    QCOMPARE(e.json().value("erro").toString().contains(QStringLiteral("(SQLSTATE HY000)")), odbc);
    QCOMPARE(Ncm(par.destino()).size(), 2);
    QCOMPARE(OpcaoTriggers(par.destino()), QStringLiteral("OFF"));

    const Execucao segunda = par.rodar(kReplicar);
    QCOMPARE(segunda.codigo, 0);
    QCOMPARE(segunda.json().value("inseridas").toInteger(), 1);
    QCOMPARE(Ncm(par.destino()), Ncm(par.origem()));
    QCOMPARE(OpcaoTriggers(par.destino()), QStringLiteral("ON"));
}

// A destination that cannot be written: the run ends at its first write with the database's
// message and exit 1, and neither database changes.
void TstZukcliFalhas::destinoSomenteLeitura() {
    ParCli par;
    TresLinhasNcm(par);
    const auto origemAntes = Sqlite(par.origem()).tudo();
    const auto destinoAntes = Sqlite(par.destino()).tudo();
    QFile arquivo(par.destino());
    QVERIFY(arquivo.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    bool imutavel = false;
    if (QFile(par.destino()).open(QIODevice::ReadWrite)) {
        // The superuser writes through permissions: mark the file immutable instead.
        imutavel =
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), par.destino()}) == 0;
        if (!imutavel || QFile(par.destino()).open(QIODevice::ReadWrite)) {
            arquivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            QSKIP("cannot make a file read-only for this user here");
        }
    }
    const Execucao e = par.rodar(kReplicar);
    if (imutavel)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), par.destino()});
    arquivo.setPermissions(QFile::ReadOwner | QFile::WriteOwner);

    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.textoErros().contains(QStringLiteral("readonly")), qPrintable(e.textoErros()));
    QCOMPARE(Sqlite(par.destino()).tudo(), destinoAntes);
    QCOMPARE(Sqlite(par.origem()).tudo(), origemAntes);

    const Execucao segunda = par.rodar(kReplicar);
    QCOMPARE(segunda.codigo, 0);
    QCOMPARE(Ncm(par.destino()), Ncm(par.origem()));
}

// The destination's files removed while the run stands still after two rows: the rows that
// follow have nowhere to go, so the run must fail rather than report success (SQLite's ODBC
// driver, too, would write on into the deleted file).
void TstZukcliFalhas::destinoApagadoNoMeio() {
    QFETCH(bool, odbc);
    ParCli par;
    if (odbc)
        par.usarOdbc();
    TresLinhasNcm(par);
    RunPausado run(par, kReplicar, 2);
    QVERIFY(run.aguardarPausa());
    const QString copia = par.pasta() + QStringLiteral("/copia.db");
    { Sqlite(par.destino()).executar(QStringLiteral("VACUUM INTO '%1'").arg(copia)); }
    for (const QString& sufixo : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(par.destino() + sufixo);
    const Execucao e = run.continuar();
    QCOMPARE(e.codigo, 1);
    QVERIFY(!QFile::exists(par.destino()));

    // With the file back, a second run completes.
    QVERIFY(QFile::copy(copia, par.destino()));
    const Execucao segunda = par.rodar(kReplicar);
    QCOMPARE(segunda.codigo, 0);
    QCOMPARE(Ncm(par.destino()), Ncm(par.origem()));
}

// SIGKILL in the middle of a table: both files stay consistent, and a second run leaves the
// same end state as one uninterrupted run over an identical pair.
void TstZukcliFalhas::processoMortoNoMeioDeUmaTabela() {
    ParCli morto, inteiro;
    morto.ligar();
    inteiro.ligar();
    {
        RunPausado run(morto, kReplicar, 600);
        QVERIFY(run.aguardarPausa());
        QCOMPARE(run.matar().codigo, -1);
    }
    QCOMPARE(IntegridadeOk(morto.origem()), QStringLiteral("ok"));
    QCOMPARE(IntegridadeOk(morto.destino()), QStringLiteral("ok"));

    const Execucao segunda = morto.rodar(kReplicar);
    QVERIFY2(segunda.codigo == 0 || segunda.codigo == 4, qPrintable(segunda.textoErros()));
    const Execucao referencia = inteiro.rodar(kReplicar);
    QCOMPARE(segunda.codigo, referencia.codigo);
    QCOMPARE(segunda.json().value("falhas"), referencia.json().value("falhas"));

    // The history tells two runs apart from one by nature; every other table must match.
    const QStringList historico{QStringLiteral("TBZUKEXECUCAO"),
                                QStringLiteral("TBZUKEXECUCAOTABELA"),
                                QStringLiteral("TBZUKEXECUCAOFALHA")};
    const auto fim = Sqlite(morto.destino()).tudo(historico);
    const auto esperado = Sqlite(inteiro.destino()).tudo(historico);
    QCOMPARE(fim.keys(), esperado.keys());
    for (auto it = esperado.cbegin(); it != esperado.cend(); ++it)
        QVERIFY2(fim.value(it.key()) == it.value(), qPrintable(it.key()));
    QCOMPARE(Sqlite(morto.origem()).tudo(), Sqlite(inteiro.origem()).tudo());
}

void TstZukcliFalhas::tabelaDoPlanoAusente_data() {
    QTest::addColumn<bool>("naOrigem");
    QTest::newRow("removida da origem") << true;
    QTest::newRow("removida do destino") << false;
}

// A table of the plan missing on either side: a clear error before anything is written, so the
// clean-ups do not empty the rule tables of a run that cannot happen.
void TstZukcliFalhas::tabelaDoPlanoAusente() {
    QFETCH(bool, naOrigem);
    ParCli par;
    par.ligar(QStringLiteral("CadastrosGerais_Replicar,CadastrosGerais_Atualizar"),
              QStringLiteral("Entrada_Replicar"));
    Sqlite(naOrigem ? par.origem() : par.destino())
        .executar(QStringLiteral("DROP TABLE TBESTMARCA"));
    const auto origemAntes = Sqlite(par.origem()).tudo();
    const auto destinoAntes = Sqlite(par.destino()).tudo();
    QVERIFY(!destinoAntes.value(QStringLiteral("TBESTLIGCONDICAO")).isEmpty());

    const Execucao e = par.rodar(kReplicar);
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.textoErros().contains(
                 QStringLiteral("A tabela DBA.TBESTMARCA do plano não existe no banco de %1")
                     .arg(naOrigem ? QStringLiteral("origem") : QStringLiteral("destino"))),
             qPrintable(e.textoErros()));
    QCOMPARE(Sqlite(par.destino()).tudo(), destinoAntes);
    QCOMPARE(Sqlite(par.origem()).tudo(), origemAntes);
}

// A table of the plan removed from the origin while the run stands still in an earlier table:
// the run ends at that table with the database's message and exit 1, the earlier tables stay
// written, and the trigger option is switched back on.
void TstZukcliFalhas::tabelaRemovidaDuranteARun() {
    ParCli par;
    par.ligar(QStringLiteral("CadastrosGerais_Replicar,CadastrosGerais_Atualizar"),
              QStringLiteral("Entrada_Replicar"));
    RunPausado run(par, kReplicar, 1);
    QVERIFY(run.aguardarPausa());
    Sqlite(par.origem()).executar(QStringLiteral("DROP TABLE TBESTMARCA"));
    const Execucao e = run.continuar();
    QCOMPARE(e.codigo, 1);
    QVERIFY2(e.textoErros().contains(QStringLiteral("TBESTMARCA")), qPrintable(e.textoErros()));
    QVERIFY(!e.textoErros().contains(QStringLiteral("concluída")));
    QCOMPARE(OpcaoTriggers(par.destino()), QStringLiteral("ON"));
    const QStringList cores = Sqlite(par.destino()).conteudo(QStringLiteral("TBESTCOR"));
    for (const QString& linha : Sqlite(par.origem()).conteudo(QStringLiteral("TBESTCOR")))
        QVERIFY2(cores.contains(linha), qPrintable(linha));
    const QJsonArray tabelas = e.json().value("tabelas").toArray();
    QCOMPARE(tabelas.last().toObject().value("NomeTabela").toString(),
             QStringLiteral("DBA.TBESTMARCA"));
}

// A clean-up the destination refuses is a failure of the run (exit 4, named in the summary),
// not its end; with --log each statement is left in a file of its own, even two in one second.
void TstZukcliFalhas::limpezaQueFalhaVaiParaOLog() {
    ParCli par;
    par.ligar(QStringLiteral("CadastrosGerais_Replicar"), QStringLiteral("Entrada_Replicar"));
    Sqlite(par.destino())
        .executar(QStringLiteral(
            "CREATE TRIGGER RECUSA_ALM BEFORE DELETE ON TBVENREGRACOMERCIALALM BEGIN "
            "SELECT RAISE(ABORT, 'apagar recusado'); END;"
            "CREATE TRIGGER RECUSA_CPG BEFORE DELETE ON TBVENREGRACOMERCIALCPG BEGIN "
            "SELECT RAISE(ABORT, 'apagar recusado'); END;"));
    const Execucao e = par.rodar(kReplicar + QStringList{QStringLiteral("--log")});
    QCOMPARE(e.codigo, 4);
    const QJsonObject json = e.json();
    QCOMPARE(json.value("status").toString(), QStringLiteral("concluida_com_falhas"));
    QCOMPARE(json.value("falhas").toInt(), 2);
    QStringList recusadas;
    for (const QJsonValue& l : json.value("limpezas").toArray())
        if (!l.toObject().value("erro").isNull()) {
            QCOMPARE(l.toObject().value("erro").toString(), QStringLiteral("apagar recusado"));
            recusadas << l.toObject().value("NomeTabela").toString();
        }
    QCOMPARE(recusadas, (QStringList{"DBA.TBVENREGRACOMERCIALALM", "DBA.TBVENREGRACOMERCIALCPG"}));

    QDir logs(par.trabalho() + QStringLiteral("/logs"));
    QStringList textos;
    for (const QString& nome : logs.entryList({QStringLiteral("logErro_ForcaCondPagto_*.txt")})) {
        QFile log(logs.filePath(nome));
        QVERIFY(log.open(QIODevice::ReadOnly));
        textos << QString::fromUtf8(log.readAll()).trimmed();
    }
    textos.sort();
    QCOMPARE(textos,
             (QStringList{"DELETE FROM  DBA.TBVENREGRACOMERCIALALM WHERE EMPRESA = '001'",
                          "DELETE FROM  DBA.TBVENREGRACOMERCIALCPG WHERE EMPRESA = '001'"}));
}

// Texts with quotes, semicolons, comments and characters outside ASCII (and outside the Basic
// Multilingual Plane), a 1 MB text, binary data with zero bytes, and a NULL in every nullable
// kind: on insert and on update the destination ends with exactly the origin's values, on both
// backends.
void TstZukcliFalhas::valoresChegamExatos() {
    QFETCH(bool, odbc);
    ParCli par;
    if (odbc)
        par.usarOdbc();
    par.ligar(QStringLiteral("CadastrosGerais_Replicar,CadastrosGerais_Atualizar,"
                             "Produtos_Replicar,Produtos_Atualizar,Produtos_Custo"),
              QStringLiteral("Entrada_Replicar"));
    Sqlite origem(par.origem()), destino(par.destino());
    // A product both databases hold: its origin row turns into NULLs (the update path).
    QString atualizado;
    for (const QStringList& l :
         destino.linhas(QStringLiteral("SELECT CODIGO_INT FROM TBESTPRODUTO")))
        if (origem.valor(QStringLiteral("SELECT count(*) FROM TBESTPRODUTO WHERE CODIGO_INT = %1")
                             .arg(l.value(0))) == QStringLiteral("1")) {
            atualizado = l.value(0);
            break;
        }
    QVERIFY(!atualizado.isEmpty());
    origem.executar(
        QStringLiteral(
            "UPDATE TBESTPRODUTO SET IDPRODUTO = NULL, CODIGO = NULL, DESCRICAO_REDUZIDA = NULL, "
            "UNIDADE = NULL, GRUPO = NULL, SUBGRUPO = NULL, MARCA = NULL, NCM = NULL, "
            "PRECO_VENDA = NULL, PRECO_REPOSICAO = NULL, CUSTO_PRODUTO = NULL, PESO_BRUTO = NULL, "
            "ESTOQUE_MINIMO = NULL, CODIGO_BARRAS = NULL, ATIVO = NULL, DATA_CADASTRO = NULL, "
            "HORA_CADASTRO = NULL, ULTIMA_VENDA = NULL, FOTO = NULL, OBSERVACAO = NULL, "
            "USUARIO = NULL, STATUS = NULL WHERE CODIGO_INT = %1;"
            "INSERT INTO TBESTPRODUTO (CODIGO_INT, EMPRESA, DESCRICAO, FOTO, OBSERVACAO, "
            "PRECO_VENDA, PESO_BRUTO, ATIVO, DATA_CADASTRO, HORA_CADASTRO, ULTIMA_VENDA) VALUES "
            "(987654, '001', 'it''s \"ação\"; DROP TABLE TBESTPRODUTO; -- /* 😀 */', "
            "X'00FF00DE00AD', (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
            "WHERE i < 21000) SELECT group_concat('ç''\"; -- /*x*/ 😀 abcdefghijklmnopqrstuvwxyz"
            "0123456', '') FROM n), -0.01, 1e-300, 0, '2024-02-29', '23:59:59', "
            "'1999-12-31 23:59:59');"
            "INSERT INTO TBESTCOR (CODIGO, DESCRICAO) VALUES ('x''; --', 'Cor ''ç'' /* 𝄞 */');")
            .arg(atualizado));
    QVERIFY(origem
                .valor(QStringLiteral(
                    "SELECT length(OBSERVACAO) FROM TBESTPRODUTO WHERE CODIGO_INT = 987654"))
                .toInt() >= 1000000);

    const Execucao e = par.rodar(kReplicar + QStringList{QStringLiteral("--data"), QString()});
    QCOMPARE(e.codigo, 0);
    const QStringList semId{QStringLiteral("IDPRODUTO")}; // left out by the plan
    for (const QString& chave : {atualizado, QStringLiteral("987654")}) {
        const QString onde = QStringLiteral(" WHERE CODIGO_INT = %1").arg(chave);
        QStringList colunas;
        for (const QString& c : origem.colunas(QStringLiteral("TBESTPRODUTO")))
            if (!semId.contains(c))
                colunas << QStringLiteral("quote(%1), typeof(%1)").arg(c);
        const QString sql =
            QStringLiteral("SELECT %1 FROM TBESTPRODUTO").arg(colunas.join(QLatin1Char(','))) +
            onde;
        QCOMPARE(destino.linhas(sql), origem.linhas(sql));
    }
    QCOMPARE(destino.valor(QStringLiteral("SELECT DESCRICAO FROM TBESTCOR WHERE CODIGO = ?"),
                           {QStringLiteral("x'; --")}),
             QStringLiteral("Cor 'ç' /* 𝄞 */"));
}

void TstZukcliFalhas::empresaDasLimpezas_data() {
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<bool>("apaga");
    QTest::newRow("a empresa da contingência") << "001" << true;
    QTest::newRow("código com aspas") << "0'1" << false;
}

// The clean-ups carry the contingency code as a quoted literal: a code holding a quote (a real
// company of both databases) deletes that company's rows and nobody else's.
void TstZukcliFalhas::empresaDasLimpezas() {
    QFETCH(QString, empresa);
    QFETCH(bool, apaga);
    ParCli par;
    for (const QString& arquivo : {par.origem(), par.destino()})
        Sqlite(arquivo).executar(QStringLiteral(
            "INSERT INTO TBGEREMPRESA (CODIGO, CGC, RAZAO_SOCIAL) VALUES ('0''1', '00.000.000/"
            "0009-09', 'Aspas')"));
    const Execucao cfg = par.rodar({QStringLiteral("configuracao"), QStringLiteral("--usuario"),
                                    QStringLiteral("ZUKGERENTE"),
                                    QStringLiteral("--empresa-contingencia"), empresa});
    QCOMPARE(cfg.codigo, 0);
    par.ligar(QStringLiteral("CadastrosGerais_Replicar"), QStringLiteral("Entrada_Replicar"));
    const Execucao plano = par.rodar({QStringLiteral("plano"), QStringLiteral("--usuario"),
                                      QStringLiteral("ZUKGERENTE"), QStringLiteral("--json")});
    QString literal = empresa;
    literal.replace(QStringLiteral("'"), QStringLiteral("''"));
    QCOMPARE(plano.json().value("limpeza").toArray().first().toString(),
             QStringLiteral("DELETE FROM  DBA.TBESTLIGCONDICAO WHERE EMPRESA = '%1'").arg(literal));

    // The general REPLICAR on, so the links are cleaned; the origin holds none, so the copy
    // puts nothing back and the destination shows the clean-up alone.
    Sqlite(par.origem()).executar(QStringLiteral("DELETE FROM TBESTLIGCONDICAO"));
    Sqlite destino(par.destino());
    const QString contar = QStringLiteral("SELECT count(*) FROM TBESTLIGCONDICAO");
    const int antes = destino.valor(contar).toInt();
    const int da001 = destino.valor(contar + QStringLiteral(" WHERE EMPRESA = '001'")).toInt();
    QVERIFY(da001 > 0 && da001 < antes);
    const Execucao e = par.rodar(kReplicar + QStringList{QStringLiteral("--data"), QString()});
    QCOMPARE(e.codigo, 0);
    QCOMPARE(destino.valor(contar).toInt(), apaga ? antes - da001 : antes);
}

QTEST_GUILESS_MAIN(TstZukcliFalhas)
#include "tst_ZukcliFalhas.moc"
