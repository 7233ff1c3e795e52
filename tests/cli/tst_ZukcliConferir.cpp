// zukcli conferir on demo pairs, as the person responsible for the contingency uses it: after a
// run it names exactly what the run left different, it writes nothing to either file, and its
// exit code tells equal (0), different (6) and failed (1) apart.

#include "apoio/EstadoProcesso.h"
#include "cli/ApoioZukcli.h"

#include <QCryptographicHash>
#include <QJsonArray>
#include <QtTest>

#include <csignal>

using namespace zuk::teste;

namespace {

const QStringList kReplicar{QStringLiteral("replicar"),   QStringLiteral("--usuario"),
                            QStringLiteral("ZUKGERENTE"), QStringLiteral("--json"),
                            QStringLiteral("--data"),     QString()};
// Every row listed, with no change filter: every table is read whole.
const QStringList kConferir{QStringLiteral("conferir"),  QStringLiteral("--json"),
                            QStringLiteral("--mostrar"), QStringLiteral("1000000"),
                            QStringLiteral("--data"),    QString()};
const QString kItens = QStringLiteral("DBA.TBESTITENSENTRADA");
const QString kClientes = QStringLiteral("DBA.TBUNICLIFOR");

// Both files, byte for byte.
QByteArray Impressao(const ParCli& par) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& arquivo : {par.origem(), par.destino()}) {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        hash.addData(f.readAll());
    }
    return hash.result();
}

// conferir, checking that it left both files as they were.
Execucao Conferir(const ParCli& par, const QStringList& extra = {},
                  const QString& usuario = QStringLiteral("ZUKGERENTE"),
                  const QString& senha = kSenhaGerente) {
    const QByteArray antes = Impressao(par);
    const Execucao e =
        par.rodar(kConferir + QStringList{QStringLiteral("--usuario"), usuario} + extra, senha);
    if (Impressao(par) != antes)
        throw std::runtime_error("conferir changed a database file");
    return e;
}

QMap<QString, QJsonObject> PorTabela(const QJsonObject& json) {
    QMap<QString, QJsonObject> tabelas;
    for (const QJsonValue& t : json.value("tabelas").toArray())
        tabelas.insert(t.toObject().value("NomeTabela").toString(), t.toObject());
    return tabelas;
}

// A listed key as SQLite's quote() writes its values, column by column: "'001'|41|'1'".
QString ChaveComoQuote(const QJsonObject& chave, const QJsonArray& colunas) {
    QStringList partes;
    for (const QJsonValue& c : colunas) {
        const QJsonValue v = chave.value(c.toString());
        partes << (v.isString()
                       ? QLatin1Char('\'') + v.toString().replace("'", "''") + QLatin1Char('\'')
                       : QString::number(v.toInteger()));
    }
    return partes.join(QLatin1Char('|'));
}

QStringList Chaves(const QJsonObject& tabela, const char* lista) {
    QStringList chaves;
    for (const QJsonValue& l : tabela.value(QLatin1String(lista)).toArray()) {
        const QJsonObject o = l.toObject();
        chaves << ChaveComoQuote(o.contains("chave") ? o.value("chave").toObject() : o,
                                 tabela.value("chave").toArray());
    }
    return chaves;
}

void EnviarSinal(QProcess& processo, int sinal) {
    // A process already gone has id 0, and kill(0) would signal the whole group: this test too.
    QVERIFY(processo.state() == QProcess::Running && processo.processId() > 0);
    QVERIFY(::kill(static_cast<pid_t>(processo.processId()), sinal) == 0);
}

} // namespace

class TstZukcliConferir : public QObject {
    Q_OBJECT

private slots:
    void init() { zuk::teste::ReiniciarEstado(); }
    void cleanup() { zuk::teste::ReiniciarEstado(); }
    void depoisDaReplicacaoNadaDifere();
    void encontraCadaMudanca_data();
    void encontraCadaMudanca();
    void sinalDeixaSoOQueFaltou();
    void codigosDeSaida_data();
    void codigosDeSaida();
    void duranteUmaReplicacao();
    void registrarNoHistorico();
};

// Right after a complete run, every table holds what the origin holds: nothing is missing or
// different, and conferir ends with 0. The inbound-invoice items the contingency holds under a
// header it has not closed (the run retains them) are counted apart as retained, exactly those,
// and they are what the next run retains again.
void TstZukcliConferir::depoisDaReplicacaoNadaDifere() {
    ParCli par;
    par.ligar();
    const Execucao run = par.rodar(kReplicar);
    QCOMPARE(run.codigo, 0);

    const Execucao e = Conferir(par);
    QCOMPARE(e.codigo, 0);
    const QJsonObject json = e.json();
    QCOMPARE(json.value("status").toString(), QStringLiteral("iguais"));
    QCOMPARE(json.value("codigoSaida").toInt(), 0);
    const auto tabelas = PorTabela(json);
    QVERIFY(tabelas.size() > 80);
    for (const QJsonObject& t : tabelas) {
        const QString nome = t.value("NomeTabela").toString();
        QVERIFY2(t.value("erro").isNull(), qPrintable(nome));
        QVERIFY2(t.value("diferentes").toInt() == 0, qPrintable(nome));
        QVERIFY2(t.value("ausentes").toInt() == 0, qPrintable(nome));
        if (nome != kItens)
            QVERIFY2(t.value("retidas").toInt() == 0, qPrintable(nome));
    }

    // The items the contingency holds, but under no header it has closed.
    Sqlite destino(par.destino());
    destino.executar(QStringLiteral("ATTACH DATABASE '%1' AS o").arg(par.origem()));
    const qint64 retidas =
        destino
            .valor(QStringLiteral(
                "SELECT count(*) FROM o.TBESTITENSENTRADA i JOIN main.TBESTITENSENTRADA d ON "
                "d.EMPRESA = i.EMPRESA AND d.FORNECEDOR = i.FORNECEDOR AND d.SERIE = i.SERIE AND "
                "d.NUMERO_NF = i.NUMERO_NF AND d.ITEM = i.ITEM WHERE NOT EXISTS (SELECT 1 FROM "
                "main.TBESTENTRADA c WHERE c.EMPRESA = d.EMPRESA AND c.FORNECEDOR = d.FORNECEDOR "
                "AND c.SERIE = d.SERIE AND c.NUMERO_NF = d.NUMERO_NF AND c.STATUS = 'C')"))
            .toLongLong();
    QVERIFY(retidas > 0);
    const QJsonObject itens = tabelas.value(kItens);
    QCOMPARE(itens.value("retidas").toInteger(), retidas);
    QCOMPARE(json.value("retidas").toInteger(), retidas);
    QCOMPARE(itens.value("iguais").toInteger() + retidas, itens.value("lidasOrigem").toInteger());

    // The same for people: a line per table, the retained rows said apart.
    const QByteArray arquivos = Impressao(par);
    const Execucao texto = par.rodar({QStringLiteral("conferir"), QStringLiteral("--usuario"),
                                      QStringLiteral("ZUKGERENTE"), QStringLiteral("--data"),
                                      QString(), QStringLiteral("--mostrar"), QStringLiteral("2")});
    QCOMPARE(texto.codigo, 0);
    QCOMPARE(Impressao(par), arquivos);
    const QString saida = texto.textoSaida();
    QVERIFY2(saida.contains(QStringLiteral("%1: %2 linha(s) retida(s)").arg(kItens).arg(retidas)) &&
                 saida.contains(QStringLiteral("Resultado: o destino confere com a origem")),
             qPrintable(saida));

    const Execucao segunda = par.rodar(kReplicar);
    QCOMPARE(segunda.codigo, 0);
    for (const QJsonValue& t : segunda.json().value("tabelas").toArray())
        if (t.toObject().value("NomeTabela").toString() == kItens) {
            QCOMPARE(t.toObject().value("retidas").toInteger(), retidas);
            QCOMPARE(t.toObject().value("falhas").toInteger(), 0);
            QCOMPARE(t.toObject().value("inseridas").toInteger(), 0);
        }
}

void TstZukcliConferir::encontraCadaMudanca_data() {
    QTest::addColumn<QString>("escolha"); // the CODIGO of the row to change, asked of the origin
    QTest::addColumn<QString>("mudanca"); // made in the contingency; %1: that CODIGO
    QTest::addColumn<QString>("lista");   // where the row shows
    QTest::addColumn<QStringList>("colunas");
    QTest::newRow("valor alterado")
        << "SELECT min(CODIGO) FROM TBUNICLIFOR WHERE LIMITE IS NOT NULL"
        << "UPDATE TBUNICLIFOR SET LIMITE = LIMITE + 1 WHERE CODIGO = %1"
        << "listaDiferentes" << QStringList{"LIMITE"};
    QTest::newRow("linha apagada") << "SELECT max(CODIGO) FROM TBUNICLIFOR"
                                   << "DELETE FROM TBUNICLIFOR WHERE CODIGO = %1"
                                   << "listaAusentes" << QStringList{};
    QTest::newRow("texto so na caixa")
        << "SELECT min(CODIGO) FROM TBUNICLIFOR WHERE NOME COLLATE BINARY <> upper(NOME)"
        << "UPDATE TBUNICLIFOR SET NOME = upper(NOME) WHERE CODIGO = %1"
        << "listaDiferentes" << QStringList{"NOME"};
    QTest::newRow("um byte do blob")
        << "SELECT min(CODIGO) FROM TBUNICLIFOR WHERE length(FOTO) > 1 AND "
           "substr(FOTO, 1, 1) <> X'00'"
        << "UPDATE TBUNICLIFOR SET FOTO = X'00' || substr(FOTO, 2) WHERE CODIGO = %1"
        << "listaDiferentes" << QStringList{"FOTO"};
    QTest::newRow("fracao de segundo")
        << "SELECT min(CODIGO) FROM TBUNICLIFOR WHERE DATA_ALTERACAO NOT LIKE '%.%'"
        << "UPDATE TBUNICLIFOR SET DATA_ALTERACAO = DATA_ALTERACAO || '.5' WHERE CODIGO = %1"
        << "listaDiferentes" << QStringList{"DATA_ALTERACAO"};
    QTest::newRow("linha so no destino")
        << "SELECT max(CODIGO) + 1000 FROM TBUNICLIFOR"
        << "INSERT INTO TBUNICLIFOR (CODIGO, EMPRESA, TIPO, NOME) VALUES (%1, '001', 'F', 'X')"
        << "listaSoNoDestino" << QStringList{};
}

// After a complete run, one change in the contingency is found, in its row and column, and
// nothing else: the texts are compared exactly (the database's own comparison ignores case),
// blobs byte by byte, date-times with their fraction of a second. A row only in the
// contingency is shown but is no difference: nothing deletes it.
void TstZukcliConferir::encontraCadaMudanca() {
    QFETCH(QString, escolha);
    QFETCH(QString, mudanca);
    QFETCH(QString, lista);
    QFETCH(QStringList, colunas);
    ParCli par;
    par.ligar();
    QCOMPARE(par.rodar(kReplicar).codigo, 0);
    const QStringList soClientes{QStringLiteral("--tabela"), QStringLiteral("tbuniclifor")};
    const Execucao antes = Conferir(par, soClientes);
    QCOMPARE(antes.codigo, 0);
    const QString codigo = Sqlite(par.origem()).valor(escolha);
    QVERIFY(!codigo.isEmpty() && codigo != QLatin1String("<NULL>"));
    Sqlite(par.destino()).executar(mudanca.arg(codigo));

    const Execucao e = Conferir(par, soClientes);
    QCOMPARE(e.codigo, lista == QLatin1String("listaSoNoDestino") ? 0 : 6);
    const QJsonObject t = PorTabela(e.json()).value(kClientes);
    const QJsonObject t0 = PorTabela(antes.json()).value(kClientes);
    for (const char* l : {"listaAusentes", "listaDiferentes", "listaSoNoDestino"}) {
        QStringList novas = Chaves(t, l);
        for (const QString& chave : Chaves(t0, l))
            QVERIFY(novas.removeOne(chave)); // what was there before is still there
        QCOMPARE(novas, lista == QLatin1String(l) ? QStringList{codigo} : QStringList{});
    }
    if (!colunas.isEmpty()) {
        const QJsonObject linha = t.value("listaDiferentes").toArray().at(0).toObject();
        QCOMPARE(linha.value("colunas").toArray(), QJsonArray::fromStringList(colunas));
        QCOMPARE(t.value("diferencasPorColuna").toObject().value(colunas.at(0)).toInt(), 1);
    }
}

// A run stopped by a signal in the middle of the customers: the tables before it are equal,
// the customers differ exactly in the rows the run did not reach, the tables after it as
// before the run.
void TstZukcliConferir::sinalDeixaSoOQueFaltou() {
    ParCli par;
    par.ligar();
    const auto antes = PorTabela(Conferir(par).json());
    const int linhas = 30;
    RunPausado run(par, kReplicar, linhas, kClientes);
    QVERIFY(run.aguardarPausa());
    EnviarSinal(run.processo(), SIGINT);
    const Execucao parada = run.continuar();
    QCOMPARE(parada.codigo, 130);
    const QJsonArray copiadas = parada.json().value("tabelas").toArray();
    QCOMPARE(copiadas.last().toObject().value("NomeTabela").toString(), kClientes);
    QCOMPARE(copiadas.last().toObject().value("lidas").toInt(), linhas);

    const auto depois = PorTabela(Conferir(par).json());
    QCOMPARE(depois.keys(), antes.keys());
    QStringList jaCopiadas;
    for (const QJsonValue& t : copiadas)
        jaCopiadas << t.toObject().value("NomeTabela").toString();
    // The copy reads the customers in their key's order (a table scan in rowid order): the
    // rows it reached are those up to the N-th code.
    const qint64 limite =
        Sqlite(par.origem())
            .valor(QStringLiteral("SELECT CODIGO FROM TBUNICLIFOR ORDER BY CODIGO LIMIT 1 "
                                  "OFFSET %1")
                       .arg(linhas - 1))
            .toLongLong();
    for (auto it = depois.cbegin(); it != depois.cend(); ++it) {
        const QJsonObject& t = it.value();
        if (it.key() == kClientes) {
            for (const char* lista : {"listaAusentes", "listaDiferentes"}) {
                QJsonArray faltou;
                for (const QJsonValue& l : antes.value(kClientes).value(lista).toArray()) {
                    const QJsonObject o = l.toObject();
                    const QJsonObject chave = o.contains("chave") ? o.value("chave").toObject() : o;
                    if (chave.value("CODIGO").toInteger() > limite)
                        faltou.append(l);
                }
                QCOMPARE(t.value(lista).toArray(), faltou);
            }
            QCOMPARE(t.value("listaSoNoDestino"), antes.value(kClientes).value("listaSoNoDestino"));
        } else if (jaCopiadas.contains(it.key())) {
            QVERIFY2(t.value("ausentes").toInt() == 0 && t.value("diferentes").toInt() == 0,
                     qPrintable(it.key()));
        } else {
            QCOMPARE(t, antes.value(it.key()));
        }
    }
}

void TstZukcliConferir::codigosDeSaida_data() {
    QTest::addColumn<QString>("preparo"); // nada, ligar, replicar, semTabela
    QTest::addColumn<QStringList>("argumentos");
    QTest::addColumn<QString>("usuario");
    QTest::addColumn<QString>("senha");
    QTest::addColumn<int>("codigo");
    QTest::addColumn<QString>("texto"); // in stdout or stderr
    const QString g = QStringLiteral("ZUKGERENTE");
    const QString senha = kSenhaGerente;
    QTest::newRow("igual") << "replicar" << QStringList{"--tabela", "DBA.TBGERESTADO"} << g << senha
                           << 0 << "\"status\": \"iguais\"";
    QTest::newRow("diferente") << "ligar" << QStringList{"--tabela", "TBUNICLIFOR"} << g << senha
                               << 6 << "ausente";
    // A user who never logged in has no parameters row: the plan of a first login (the inbound
    // invoices only), and no row created for him.
    QTest::newRow("usuario sem parametros")
        << "ligar" << QStringList{} << "ZUKUSUARIO" << QString(kSenhaUsuario) << 6
        << "\"NomeTabela\": \"DBA.TBESTITENSENTRADA\"";
    QTest::newRow("tabela do plano faltando no destino")
        << "semTabela" << QStringList{} << g << senha << 1 << "não existe no banco de destino";
    QTest::newRow("ZUK ainda nao preparado")
        << "nada" << QStringList{} << g << senha << 1 << "O ZUK ainda não foi preparado";
    QTest::newRow("tabela fora do plano")
        << "ligar" << QStringList{"--tabela", "TBNADA"} << g << senha << 2 << "não está no plano";
    QTest::newRow("tabela que o plano nao copia")
        << "ligar" << QStringList{"--tabela", "TBGERSENHA"} << g << senha << 2 << "não copia";
    QTest::newRow("opcao de outro comando") << "ligar" << QStringList{"--esperar", "5"} << g
                                            << senha << 2 << "não se aplica ao comando conferir";
    QTest::newRow("senha errada") << "ligar" << QStringList{} << g << "errada" << 3
                                  << "Usuário ou senha inválidos";
}

// Equal, different, failed, wrong usage, refused: each its exit code, and never a byte
// written, not even ZUK's own tables in a database where nobody has logged in yet.
void TstZukcliConferir::codigosDeSaida() {
    QFETCH(QString, preparo);
    QFETCH(QStringList, argumentos);
    QFETCH(QString, usuario);
    QFETCH(QString, senha);
    QFETCH(int, codigo);
    QFETCH(QString, texto);
    ParCli par;
    if (preparo != QLatin1String("nada"))
        par.ligar();
    if (preparo == QLatin1String("replicar"))
        QCOMPARE(par.rodar(kReplicar).codigo, 0);
    if (preparo == QLatin1String("semTabela"))
        Sqlite(par.destino()).executar(QStringLiteral("DROP TABLE TBGERESTADO"));
    const Execucao e = Conferir(par, argumentos, usuario, senha);
    QCOMPARE(e.codigo, codigo);
    const QString saida = e.textoSaida() + e.textoErros();
    QVERIFY2(saida.contains(texto), qPrintable(saida));
    if (preparo == QLatin1String("nada"))
        QVERIFY(!Sqlite(par.origem()).tabelas().contains(QStringLiteral("TBZUKCONFIG")));
    if (usuario == QLatin1String("ZUKUSUARIO")) {
        QCOMPARE(PorTabela(e.json()).keys(),
                 (QStringList{"DBA.TBESTENTRADA", "DBA.TBESTITENSENTRADA"}));
        QCOMPARE(Sqlite(par.origem())
                     .valor(QStringLiteral(
                         "SELECT count(*) FROM TBZUKPARAMETROS WHERE Usuario = 'ZUKUSUARIO'")),
                 QStringLiteral("0"));
    }
}

// A check needs no lock: while a run holds the destination it reads on, says that a run is in
// progress, and leaves the run's lock alone.
void TstZukcliConferir::duranteUmaReplicacao() {
    ParCli par;
    par.ligar();
    RunPausado run(par, kReplicar, 3);
    QVERIFY(run.aguardarPausa());
    const Execucao e =
        Conferir(par, {QStringLiteral("--tabela"), QStringLiteral("DBA.TBGERESTADO")});
    QVERIFY2(e.codigo == 0 || e.codigo == 6, qPrintable(e.textoErros()));
    QVERIFY2(e.textoErros().contains(QStringLiteral("Replicação em andamento")),
             qPrintable(e.textoErros()));
    QCOMPARE(Sqlite(par.destino()).valor(QStringLiteral("SELECT count(*) FROM TBZUKTRAVA")),
             QStringLiteral("1"));
    QCOMPARE(run.continuar().codigo, 0);
}

// With --registrar the check is recorded in the destination's history, where `historico` shows
// it: its kind, status and counts per table. That record is the only write, and only to the
// destination.
void TstZukcliConferir::registrarNoHistorico() {
    ParCli par;
    par.ligar();
    QCOMPARE(par.rodar(kReplicar).codigo, 0);
    QFile origem(par.origem());
    QVERIFY(origem.open(QIODevice::ReadOnly));
    const QByteArray antes = origem.readAll();
    origem.close();
    Sqlite(par.destino())
        .executar(QStringLiteral("UPDATE TBGERESTADO SET NOME = NOME || ' x' WHERE rowid = 1"));
    const Execucao e =
        par.rodar(kConferir + QStringList{QStringLiteral("--usuario"), QStringLiteral("ZUKGERENTE"),
                                          QStringLiteral("--registrar")});
    QCOMPARE(e.codigo, 6); // the changed row
    const qint64 id = e.json().value(QStringLiteral("execucao")).toInteger();
    QVERIFY(id > 0);
    QVERIFY(origem.open(QIODevice::ReadOnly));
    QVERIFY(origem.readAll() == antes);

    const Execucao h = par.rodar({QStringLiteral("historico"), QStringLiteral("--json")});
    QCOMPARE(h.codigo, 0);
    const QJsonObject ultima =
        h.json().value(QStringLiteral("execucoes")).toArray().first().toObject();
    QCOMPARE(ultima.value(QStringLiteral("execucao")).toInteger(), id);
    QCOMPARE(ultima.value(QStringLiteral("tipo")).toString(), QStringLiteral("conferencia"));
    QCOMPARE(ultima.value(QStringLiteral("status")).toString(), QStringLiteral("diferencas"));
    QCOMPARE(ultima.value(QStringLiteral("falhas")),
             e.json().value(QStringLiteral("ausentes")).toInteger() +
                 e.json().value(QStringLiteral("diferentes")).toInteger());
    // per table: the origin rows read and the differences found
    const QMap<QString, QJsonObject> conferidas = PorTabela(e.json());
    const QJsonArray tabelas = ultima.value(QStringLiteral("tabelas")).toArray();
    QCOMPARE(tabelas.size(), conferidas.size());
    for (const QJsonValue& v : tabelas) {
        const QJsonObject t = v.toObject();
        const QJsonObject c = conferidas.value(t.value(QStringLiteral("NomeTabela")).toString());
        QCOMPARE(t.value(QStringLiteral("lidas")), c.value(QStringLiteral("lidasOrigem")));
        QCOMPARE(t.value(QStringLiteral("falhas")).toInteger(),
                 c.value(QStringLiteral("ausentes")).toInteger() +
                     c.value(QStringLiteral("diferentes")).toInteger());
    }
}

QTEST_GUILESS_MAIN(TstZukcliConferir)
#include "tst_ZukcliConferir.moc"
