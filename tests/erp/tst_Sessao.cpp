#include "apoio/EstadoProcesso.h"
#include "ApoioErp.h"
#include "erp/Login.h"
#include "erp/PrepararBanco.h"
#include "erp/Sessao.h"

#include <QTest>

using namespace zuk;
using namespace zuk::teste;

class TstSessao : public QObject {
    Q_OBJECT

private slots:
    void init() { teste::ReiniciarEstado(); }
    void cleanup() { teste::ReiniciarEstado(); }
    // At a first login the configuration comes from the table, while the parameters keep the
    // screen's states (only inbound invoices on, "Geral"), though the row is created all off.
    // The next login, a day later, shows what was stored since.
    void primeiroESegundoLogin() {
        ParErp par;
        PrepararBanco(par.origem());
        TConfiguracao configuracao;
        configuracao.Config_Custo = true;
        configuracao.Config_EmpOficial = QStringLiteral("002");
        GravadorMensagens<> caixa;
        GravarConfiguracao(par.origem(), configuracao, caixa);

        TSessao sessao;
        const QDateTime agora(QDate(2025, 3, 1), QTime(8, 30));
        CarregarSessao(par.origem(), QStringLiteral("ZUKUSUARIO"), sessao, agora);
        QCOMPARE(sessao.configuracao, configuracao);
        QCOMPARE(sessao.visiveis, (TVisibilidadeLinhas{false, false, true, false}));
        QCOMPARE(sessao.parametros, ParametrosIniciaisTela());
        QCOMPARE(sessao.dataFiltro, QStringLiteral("1900-01-01"));
        QCOMPARE(UsuarioLembrado(), QStringLiteral("ZUKUSUARIO"));
        QCOMPARE(par.coluna(Lado::Origem, "SELECT Entrada_Replicar || '|' || ComboBoxID FROM "
                                          "TBZUKPARAMETROS WHERE Usuario = 'ZUKUSUARIO'"),
                 QStringList{"0|9"});

        TParametros guardados;
        guardados.Produtos_Custo = true;
        guardados.Clientes_Regra = true;
        QVERIFY(GravarParametros(par.origem(), QStringLiteral("ZUKUSUARIO"), guardados, caixa));
        QVERIFY(GravarFiltro(par.origem(), QStringLiteral("ZUKUSUARIO"), 1, caixa));

        par.reiniciar();
        TSessao seguinte;
        CarregarSessao(par.origem(), QStringLiteral("ZUKUSUARIO"), seguinte, agora.addDays(1));
        guardados.ComboBoxID = 1;
        QCOMPARE(seguinte.parametros, guardados);
        QCOMPARE(seguinte.dataFiltro, QStringLiteral("2025-03-01"));
    }

    // Without a configuration row the working copy keeps what it shows.
    void semConfiguracaoNadaMuda() {
        ParErp par;
        PrepararBanco(par.origem());
        par.executar(Lado::Origem, "DELETE FROM TBZUKCONFIG");
        TSessao sessao;
        sessao.configuracao.Config_Almox = true;
        CarregarSessao(par.origem(), QStringLiteral("ZUKGERENTE"), sessao,
                       QDateTime::currentDateTime());
        QVERIFY(sessao.configuracao.Config_Almox);
        QVERIFY(sessao.visiveis.layAlmox);
    }
};

QTEST_GUILESS_MAIN(TstSessao)
#include "tst_Sessao.moc"
