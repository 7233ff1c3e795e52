#include "apoio/EstadoProcesso.h"
#include "apoio/Gravadores.h"
#include "BancoTeste.h"
#include "db/DbError.h"
#include "db/SqliteBackend.h"
#include "replication/uReplicacaoLogica.h"

#include <QFile>
#include <QTest>

#include <optional>
#include <sqlite3.h>

using namespace zuk;

// A whole run: screens, trigger switch, count pass, copy pass, the closing message and the
// clean-up that follows in every case.
class TstReplicacaoLogica : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void execucaoCompleta();
    void gatilhos_data();
    void gatilhos();
    void falhaNaUltimaTabela();
    void nenhumaOpcaoNenhumComando();
    void falhasDeGravacaoNaMensagem();
    void segundaExecucaoNaoMudaNada();
    void falhaAoReligarGatilhos_data();
    void falhaAoReligarGatilhos();
    void destinoFalhaNoMeio_data();
    void destinoFalhaNoMeio();

private:
    std::optional<teste::ParDemo> m_par;
    std::optional<teste::Gravadores> m_g;

    QString origem() const { return m_par->origem(); }
    QString destino() const { return m_par->contingencia(); }
    QString opcaoGatilhos() const {
        return teste::LinhaComoTexto(destino(), QStringLiteral("SELECT VALOR FROM "
                                                               "ZUK_OPCOES_LOGIN WHERE LOGIN = "
                                                               "'GRELMO' AND OPCAO = "
                                                               "'FIRE_TRIGGERS'"))
            .value(0, QStringLiteral("<nenhuma>"));
    }
    static TItemTabela entrada(const QString& tabela, bool inserir = true, bool atualizar = true) {
        TItemTabela item;
        item.NomeTabela = QStringLiteral("DBA.") + tabela;
        item.ApenasInserir = inserir;
        item.ApenasAtualizar = atualizar;
        return item;
    }
    // A last table whose NULL REAL value ends the copy.
    // A table the destination lacks: the existence test of its first row fails.
    void tabelaQueFalha() {
        teste::Executar(origem(), QStringLiteral("CREATE TABLE TBSOORIGEM (ID INTEGER NOT NULL, "
                                                 "VALOR REAL, PRIMARY KEY (ID))"));
        teste::Executar(origem(), QStringLiteral("INSERT INTO TBSOORIGEM VALUES (1, NULL)"));
    }
};

void TstReplicacaoLogica::init() {
    teste::ReiniciarEstado();
    m_par.emplace();
    m_g.emplace();
    teste::EstadoInicial();
    teste::Conectar();
}

void TstReplicacaoLogica::cleanup() {
    teste::ReiniciarEstado();
    m_g.reset();
    m_par.reset();
}

// Counts under the window add up into TotalRegistros and the overall maximum before the first
// row; the closing box shows while the progress screen and the figures are still up; then
// everything goes back to 0 and the replication screen returns.
void TstReplicacaoLogica::execucaoCompleta() {
    const QString dia = QStringLiteral("2026-06-01");
    const qint64 estados = teste::Contar(origem(), QStringLiteral("TBGERESTADO"));
    const qint64 clientes = teste::Contar(origem(), QStringLiteral("TBUNICLIFOR"),
                                          QStringLiteral("DATA_ALTERACAO > '%1'").arg(dia));
    const qint64 entradas = teste::Contar(origem(), QStringLiteral("TBESTENTRADA"),
                                          QStringLiteral("DATA_DIGITACAO >= '%1'").arg(dia));
    const qint64 total = estados + clientes + entradas;
    QVERIFY(clientes > 0 && entradas > 0 && clientes < 100);
    ListaTabelas() = {entrada(QStringLiteral("TBGERESTADO")),
                      entrada(QStringLiteral("TBUNICLIFOR"), false, false),
                      entrada(QStringLiteral("TBUNICLIFOR")),
                      entrada(QStringLiteral("TBESTENTRADA"), false, true)};

    qint64 totalNasLinhas = -1;
    double maximoNasLinhas = -1;
    m_g->progresso.aCadaLinha = [&] {
        totalNasLinhas = G().TotalRegistros;
        maximoNasLinhas = m_g->painel.pbGeral.maximo;
    };
    QStringList telasNaMensagem;
    double geralNaMensagem = -1;
    m_g->mensagens.aoMostrar = [&](const QString&) {
        telasNaMensagem = m_g->telas.chamadas;
        geralNaMensagem = m_g->painel.pbGeral.valor;
    };
    G().formatos = Formatos{}; // as the progress timer leaves them: "/" between date parts
    AmbienteReplicacao ambiente = m_g->ambiente(dia);
    const ResultadoReplicacao r = ProcessarReplicacao(ambiente);
    // The replication's formats stay set after the run.
    QCOMPARE(G().formatos.separadorData, QLatin1Char('-'));
    QCOMPARE(G().formatos.separadorDecimal, QLatin1Char('.'));
    QCOMPARE(G().formatos.formatoData, QStringLiteral("yyyy-mm-dd"));

    QCOMPARE(totalNasLinhas, total);
    QCOMPARE(maximoNasLinhas, double(total));
    QCOMPARE(qint64(m_g->progresso.linhas.size()), total);
    QCOMPARE(m_g->progresso.linhas.back().geral, QStringLiteral("%1 de %1").arg(total));
    QCOMPARE(m_g->mensagens.textos, QStringList{kMensagemSucesso});
    QCOMPARE(telasNaMensagem, QStringList{QStringLiteral("status")});
    QCOMPARE(geralNaMensagem, double(total));
    QCOMPARE(m_g->telas.chamadas,
             (QStringList{QStringLiteral("status"), QStringLiteral("replicador")}));
    QCOMPARE(G().TotalRegistros, 0);
    QCOMPARE(m_g->painel.pbTabela.valor, 0.0);
    QCOMPARE(m_g->painel.pbGeral.valor, 0.0);
    QVERIFY(!m_g->progresso.alteracoes.empty());
    QCOMPARE(m_g->progresso.alteracoes.back().pbGeral.valor, 0.0);

    QCOMPARE(int(r.tabelas.size()), 3); // the entry with both switches off is not copied
    QCOMPARE(r.tabelas[0].nomeTabela, QStringLiteral("DBA.TBGERESTADO"));
    QCOMPARE(r.tabelas[0].lidas, estados);
    QCOMPARE(r.tabelas[1].lidas, clientes);
    QCOMPARE(r.tabelas[2].lidas, entradas);
    QCOMPARE(r.tabelas[2].inseridas, qint64(0));
    QCOMPARE(r.lidas, total);
    QCOMPARE(r.inseridas + r.atualizadas + r.falhas <= total, true);
    QCOMPARE(r.falhas, qint64(0));
    QVERIFY(r.inseridas > 0 && r.atualizadas > 0);
}

void TstReplicacaoLogica::gatilhos_data() {
    QTest::addColumn<bool>("desabilita");
    QTest::newRow("desabilitados na copia") << true;
    QTest::newRow("caixa desmarcada") << false;
}

// With the box checked the destination's triggers are off for every copied row (so no audit
// row is written) and on again afterwards; unchecked, no option statement is sent at all.
void TstReplicacaoLogica::gatilhos() {
    QFETCH(bool, desabilita);
    QCOMPARE(opcaoGatilhos(), QStringLiteral("<nenhuma>"));
    const qint64 auditoriaAntes = teste::Contar(destino(), QStringLiteral("TBGERLOGAUDITORIA"));
    ListaTabelas() = {entrada(QStringLiteral("TBUNICLIFOR"))};
    QStringList opcoesNasLinhas;
    m_g->progresso.aCadaLinha = [&] {
        const QString agora = opcaoGatilhos();
        if (opcoesNasLinhas.isEmpty() || opcoesNasLinhas.back() != agora)
            opcoesNasLinhas << agora;
    };
    AmbienteReplicacao ambiente = m_g->ambiente(QString(), desabilita);
    ProcessarReplicacao(ambiente);
    QVERIFY(ambiente.resultado.inseridas > 0 && ambiente.resultado.atualizadas > 0);
    const qint64 auditoria =
        teste::Contar(destino(), QStringLiteral("TBGERLOGAUDITORIA")) - auditoriaAntes;
    if (desabilita) {
        QCOMPARE(opcoesNasLinhas, QStringList{QStringLiteral("OFF")});
        QCOMPARE(opcaoGatilhos(), QStringLiteral("ON"));
        QCOMPARE(auditoria, qint64(0));
    } else {
        QCOMPARE(opcoesNasLinhas, QStringList{QStringLiteral("<nenhuma>")});
        QCOMPARE(opcaoGatilhos(), QStringLiteral("<nenhuma>"));
        QCOMPARE(auditoria, ambiente.resultado.inseridas + ambiente.resultado.atualizadas);
    }
}

// A failure in the last table ends the run: the earlier tables stay written, no closing
// message, bars and total back to 0, the replication screen back, triggers on again. The next
// run counts from 0.
void TstReplicacaoLogica::falhaNaUltimaTabela() {
    tabelaQueFalha();
    ListaTabelas() = {entrada(QStringLiteral("TBGERESTADO")),
                      entrada(QStringLiteral("TBUNICLIFOR")),
                      entrada(QStringLiteral("TBSOORIGEM"))};
    AmbienteReplicacao ambiente = m_g->ambiente(QString());
    QString erro;
    try {
        ProcessarReplicacao(ambiente);
    } catch (const db::DbError& e) {
        erro = e.message();
    }
    QVERIFY2(erro.contains(QStringLiteral("TBSOORIGEM")), qPrintable(erro));
    for (const char* tabela : {"TBGERESTADO", "TBUNICLIFOR"}) {
        const auto o = teste::Conteudo(origem(), QLatin1String(tabela));
        const auto d = teste::Conteudo(destino(), QLatin1String(tabela));
        for (auto it = o.cbegin(); it != o.cend(); ++it)
            QCOMPARE(d.value(it.key()), it.value());
    }
    QVERIFY(m_g->mensagens.textos.isEmpty());
    QCOMPARE(m_g->telas.chamadas,
             (QStringList{QStringLiteral("status"), QStringLiteral("replicador")}));
    QCOMPARE(G().TotalRegistros, 0);
    QCOMPARE(m_g->painel.pbTabela.valor, 0.0);
    QCOMPARE(m_g->painel.pbGeral.valor, 0.0);
    QCOMPARE(opcaoGatilhos(), QStringLiteral("ON"));
    QCOMPARE(int(ambiente.resultado.tabelas.size()), 3);
    QCOMPARE(ambiente.resultado.lidas, teste::Contar(origem(), QStringLiteral("TBGERESTADO")) +
                                           teste::Contar(origem(), QStringLiteral("TBUNICLIFOR")) +
                                           1);

    // The next run starts from 0.
    ListaTabelas().pop_back();
    m_g->progresso.linhas.clear();
    qint32 totalNaPrimeiraLinha = -1;
    m_g->progresso.aCadaLinha = [&] {
        if (totalNaPrimeiraLinha < 0)
            totalNaPrimeiraLinha = G().TotalRegistros;
    };
    AmbienteReplicacao outra = m_g->ambiente(QString());
    ProcessarReplicacao(outra);
    QCOMPARE(qint64(totalNaPrimeiraLinha), outra.resultado.lidas);
    QCOMPARE(m_g->progresso.linhas.front().pbGeral, 1.0);
    QCOMPARE(m_g->mensagens.textos, QStringList{kMensagemSucesso});
}

// Entries with both switches off: no statement on the origin (which cannot even open here),
// only the trigger switch on the destination; the overall maximum is 0 and the run succeeds.
void TstReplicacaoLogica::nenhumaOpcaoNenhumComando() {
    CriarConexao(SlotConexao::Origem, QStringLiteral("NAO_EXISTE"), QString());
    ListaTabelas() = {entrada(QStringLiteral("TBGERESTADO"), false, false),
                      entrada(QStringLiteral("TBNAOEXISTE"), false, false)};
    const auto antes = teste::Conteudo(destino(), QStringLiteral("TBGERESTADO"));
    AmbienteReplicacao ambiente = m_g->ambiente(QStringLiteral("2026-01-01"));
    ProcessarReplicacao(ambiente);
    QCOMPARE(m_g->painel.pbGeral.maximo, 0.0);
    QVERIFY(m_g->progresso.linhas.empty());
    QVERIFY(ambiente.resultado.tabelas.empty());
    QCOMPARE(m_g->mensagens.textos, QStringList{kMensagemSucesso});
    QCOMPARE(opcaoGatilhos(), QStringLiteral("ON"));
    QCOMPARE(teste::Conteudo(destino(), QStringLiteral("TBGERESTADO")), antes);
}

// Rows the destination refused are counted per table and in all, and the closing message
// says so instead of announcing success.
void TstReplicacaoLogica::falhasDeGravacaoNaMensagem() {
    teste::Executar(destino(), QStringLiteral("CREATE TRIGGER RECUSA BEFORE UPDATE ON TBGERESTADO "
                                              "WHEN NEW.UF IN ('SP', 'RJ') BEGIN SELECT "
                                              "RAISE(ABORT, 'recusado'); END"));
    teste::Executar(destino(), QStringLiteral("CREATE TRIGGER RECUSA2 BEFORE INSERT ON "
                                              "TBUNICLIFOR BEGIN SELECT RAISE(ABORT, "
                                              "'recusado'); END"));
    const qint64 faltam = [&] {
        const auto d = teste::Conteudo(destino(), QStringLiteral("TBUNICLIFOR"));
        qint64 n = 0;
        for (const QString& k : teste::Conteudo(origem(), QStringLiteral("TBUNICLIFOR")).keys())
            n += d.contains(k) ? 0 : 1;
        return n;
    }();
    QVERIFY(faltam > 0);
    ListaTabelas() = {entrada(QStringLiteral("TBGERESTADO")),
                      entrada(QStringLiteral("TBUNICLIFOR"))};
    AmbienteReplicacao ambiente = m_g->ambiente(QString());
    const ResultadoReplicacao r = ProcessarReplicacao(ambiente);
    QCOMPARE(r.tabelas[0].falhas, qint64(2));
    QCOMPARE(r.tabelas[1].falhas, faltam);
    QCOMPARE(r.tabelas[1].inseridas, qint64(0));
    QCOMPARE(r.falhas, 2 + faltam);
    QCOMPARE(
        m_g->mensagens.textos,
        QStringList{
            QStringLiteral("Replicação concluída com %1 falha(s) de gravação.").arg(2 + faltam)});
    QCOMPARE(MensagemConclusao(1),
             QStringLiteral("Replicação concluída com 1 falha(s) de gravação."));
}

// Every table of the demo ERP copied twice, with both switches on (inbound invoices: insert
// only, as always): the second run writes the same values again and leaves every table's
// content exactly as the first left it.
void TstReplicacaoLogica::segundaExecucaoNaoMudaNada() {
    QStringList tabelas;
    for (const auto& l : teste::Linhas(origem(), QStringLiteral("SELECT name FROM sqlite_master "
                                                                "WHERE type = 'table' AND name "
                                                                "NOT LIKE 'ZUK%' AND name NOT "
                                                                "LIKE 'TBZUK%' ORDER BY name")))
        tabelas << l[0].toString();
    QVERIFY(tabelas.size() > 90);
    // Inbound invoices are only ever inserted, as the plan has them.
    const QStringList soInserir = {QStringLiteral("TBESTENTRADA"),
                                   QStringLiteral("TBESTITENSENTRADA")};
    for (const QString& t : tabelas)
        ListaTabelas().push_back(entrada(t, true, !soInserir.contains(t)));
    auto fotografia = [&] {
        QMap<QString, QMap<QString, QString>> f;
        for (const QString& t : tabelas)
            f.insert(t, teste::Conteudo(destino(), t));
        return f;
    };
    AmbienteReplicacao primeira = m_g->ambiente(QString());
    ProcessarReplicacao(primeira);
    QVERIFY(primeira.resultado.inseridas > 0);
    const auto depoisDaPrimeira = fotografia();
    AmbienteReplicacao segunda = m_g->ambiente(QString());
    ProcessarReplicacao(segunda);
    QCOMPARE(segunda.resultado.inseridas, qint64(0));
    QCOMPARE(segunda.resultado.lidas, primeira.resultado.lidas);
    // Items under a destination header that is not confirmed count as missing, so their insert
    // is refused (again, or now that the first run put them there); nothing else fails anew.
    for (size_t i = 0; i < segunda.resultado.tabelas.size(); ++i) {
        const ContagemTabela& t = segunda.resultado.tabelas[i];
        if (t.nomeTabela != QLatin1String("DBA.TBESTITENSENTRADA"))
            QVERIFY2(t.falhas == primeira.resultado.tabelas[i].falhas, qPrintable(t.nomeTabela));
    }
    const auto depoisDaSegunda = fotografia();
    for (const QString& t : tabelas)
        QVERIFY2(depoisDaSegunda.value(t) == depoisDaPrimeira.value(t), qPrintable(t));
}

void TstReplicacaoLogica::falhaAoReligarGatilhos_data() {
    QTest::addColumn<bool>("falhaNaCopia");
    QTest::newRow("copia boa") << false;
    QTest::newRow("copia falhou antes") << true;
}

// When switching the triggers back on fails, that failure is what reaches the caller, after
// the rest of the clean-up.
void TstReplicacaoLogica::falhaAoReligarGatilhos() {
    QFETCH(bool, falhaNaCopia);
    ListaTabelas() = {entrada(QStringLiteral("TBGERESTADO"))};
    if (falhaNaCopia) {
        tabelaQueFalha();
        ListaTabelas().push_back(entrada(QStringLiteral("TBSOORIGEM")));
    }
    m_g->telas.aoVoltar = [] {
        CriarConexao(SlotConexao::Destino, QStringLiteral("NAO_EXISTE"), QString());
    };
    AmbienteReplicacao ambiente = m_g->ambiente(QString());
    QString erro;
    try {
        ProcessarReplicacao(ambiente);
    } catch (const db::DbError& e) {
        erro = e.message();
    }
    QVERIFY2(erro.contains(QStringLiteral("NAO_EXISTE")), qPrintable(erro));
    QCOMPARE(G().TotalRegistros, 0);
    QCOMPARE(m_g->mensagens.textos.size(), falhaNaCopia ? 0 : 1);
    QCOMPARE(opcaoGatilhos(), QStringLiteral("OFF")); // stays in the database for the login
}

namespace {

enum class Falha { Recusa, Travado, SomenteLeitura, Apagado };

// The program's own connection to the destination, for what only it can be told.
sqlite3* ConexaoDoPrograma() {
    return static_cast<db::SqliteBackend&>(ConexaoDestino().backend()).handle();
}

void Executar(sqlite3* db, const char* sql) {
    char* erro = nullptr;
    const int rc = sqlite3_exec(db, sql, nullptr, nullptr, &erro);
    const QString texto = erro ? QString::fromUtf8(erro) : QString();
    sqlite3_free(erro);
    QVERIFY2(rc == SQLITE_OK, qPrintable(texto));
}

// Another program holding the destination's write lock.
class Trava {
public:
    explicit Trava(const QString& arquivo) {
        sqlite3_open_v2(QFile::encodeName(arquivo).constData(), &m_db, SQLITE_OPEN_READWRITE,
                        nullptr);
        Executar(m_db, "BEGIN IMMEDIATE");
    }
    ~Trava() { sqlite3_close(m_db); } // an open transaction ends with the connection
    Trava(const Trava&) = delete;
    Trava& operator=(const Trava&) = delete;

private:
    sqlite3* m_db = nullptr;
};

} // namespace

Q_DECLARE_METATYPE(Falha)

void TstReplicacaoLogica::destinoFalhaNoMeio_data() {
    QTest::addColumn<Falha>("falha");
    QTest::addColumn<QString>("erro");
    QTest::newRow("uma linha recusada") << Falha::Recusa << QString();
    QTest::newRow("travado por outra conexao") << Falha::Travado << "database is locked";
    QTest::newRow("somente leitura")
        << Falha::SomenteLeitura << "attempt to write a readonly database";
    QTest::newRow("arquivo apagado")
        << Falha::Apagado << "O arquivo do banco de dados foi removido ou substituído: ";
}

// After three rows written, the destination fails. A row it refuses is that row's failure and
// the run goes on; a destination that is locked, read-only or gone ends the run at the next
// write, without trying the rows after it: the database's message reaches the caller, the rows
// written before stay, the bars and the total go back to 0 and the triggers are switched back
// on once the destination takes writes again.
void TstReplicacaoLogica::destinoFalhaNoMeio() {
    QFETCH(Falha, falha);
    QFETCH(QString, erro);
    teste::Executar(destino(), QStringLiteral("DELETE FROM TBGERESTADO"));
    const qint64 linhasOrigem = teste::Contar(origem(), QStringLiteral("TBGERESTADO"));
    QVERIFY(linhasOrigem > 5);
    ListaTabelas() = {entrada(QStringLiteral("TBGERESTADO")),
                      entrada(QStringLiteral("TBUNICLIFOR"))};
    // a lock is waited for briefly here; the program waits 5 s
    sqlite3_busy_timeout(ConexaoDoPrograma(), 20);

    std::optional<Trava> trava;
    m_g->progresso.aCadaLinha = [&] {
        if (m_g->progresso.linhas.size() != 3)
            return;
        switch (falha) {
        case Falha::Recusa:
            break;
        case Falha::Travado:
            trava.emplace(destino());
            break;
        case Falha::SomenteLeitura:
            Executar(ConexaoDoPrograma(), "PRAGMA query_only = 1");
            break;
        case Falha::Apagado:
            for (const char* sufixo : {"", "-wal", "-shm"})
                QVERIFY(QFile::remove(destino() + QLatin1String(sufixo)));
            break;
        }
    };
    if (falha == Falha::Recusa)
        teste::Executar(destino(), QStringLiteral("CREATE TRIGGER RECUSA BEFORE INSERT ON "
                                                  "TBGERESTADO WHEN NEW.UF = 'SP' BEGIN SELECT "
                                                  "RAISE(ABORT, 'recusada'); END"));
    // Back on the replication screen the lock is gone and writes are allowed again.
    m_g->telas.aoVoltar = [&] {
        trava.reset();
        if (falha == Falha::SomenteLeitura)
            Executar(ConexaoDoPrograma(), "PRAGMA query_only = 0");
    };

    AmbienteReplicacao ambiente = m_g->ambiente(QString());
    QString mensagem;
    bool conexao = false;
    try {
        ProcessarReplicacao(ambiente);
    } catch (const db::DbError& e) {
        mensagem = e.message();
        conexao = e.connectionFailure();
    }

    QCOMPARE(G().TotalRegistros, 0);
    QCOMPARE(m_g->painel.pbTabela.valor, 0.0);
    QCOMPARE(m_g->painel.pbGeral.valor, 0.0);
    QCOMPARE(m_g->telas.chamadas,
             (QStringList{QStringLiteral("status"), QStringLiteral("replicador")}));
    const ResultadoReplicacao& r = ambiente.resultado;
    if (falha == Falha::Recusa) {
        QCOMPARE(mensagem, QString());
        QCOMPARE(r.falhas, qint64(1));
        QCOMPARE(teste::Contar(destino(), QStringLiteral("TBGERESTADO")), linhasOrigem - 1);
        QCOMPARE(int(r.tabelas.size()), 2);
        QCOMPARE(m_g->mensagens.textos.size(), 1);
        QCOMPARE(opcaoGatilhos(), QStringLiteral("ON"));
        return;
    }
    QVERIFY2(mensagem.startsWith(erro), qPrintable(mensagem));
    QVERIFY(conexao);
    if (falha == Falha::Apagado)
        QVERIFY2(mensagem.endsWith(QFileInfo(destino()).fileName()), qPrintable(mensagem));
    // The fourth row was read and its write failed; nothing after it was tried.
    QCOMPARE(r.lidas, qint64(4));
    QCOMPARE(r.inseridas, qint64(3));
    QCOMPARE(r.falhas, qint64(0));
    QCOMPARE(int(m_g->progresso.linhas.size()), 3);
    QCOMPARE(int(r.tabelas.size()), 1);
    QVERIFY(m_g->mensagens.textos.isEmpty());
    if (falha == Falha::Apagado) {
        QVERIFY(!QFile::exists(destino()));
        return;
    }
    QCOMPARE(teste::Contar(destino(), QStringLiteral("TBGERESTADO")), qint64(3));
    QCOMPARE(opcaoGatilhos(), QStringLiteral("ON"));
}

QTEST_GUILESS_MAIN(TstReplicacaoLogica)
#include "tst_uReplicacaoLogica.moc"
