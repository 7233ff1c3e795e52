// Measures a replication through the window against the same run without it, on fresh copies
// of one demo pair, offscreen. Not a test: run it by hand next to the benchmarks.
//   QT_QPA_PLATFORM=offscreen ZUK_DRIVER=SQLITE build/bench/zuk_medir_janela [escala] [vezes]
#include "apoio/ParDemo.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"
#include "erp/PrepararBanco.h"
#include "plan/MontarListaTabelas.h"
#include "replication/uReplicacaoLogica.h"
#include "ui/ApoioJanela.h"
#include "ui/uFrmPrincipal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace zuk;
using namespace zuk::teste;

namespace {

// Every group switched on: the largest plan a user can ask for.
const char* const kChaves[] = {"chkbxParametrosCadastrosGeraisReplicar",
                               "chkbxParametrosCadastrosGeraisAtualizar",
                               "chkbxParametrosCadastrosGeraisNBMNCMReplicar",
                               "chkbxParametrosCadastrosGeraisNBMNCMAtualizar",
                               "chkbxParametrosClientesReplicar",
                               "chkbxParametrosClientesAtualizar",
                               "chkbxParametrosClientesRegra",
                               "chkbxParametrosProdutosReplicar",
                               "chkbxParametrosProdutosAtualizar",
                               "chkbxParametrosPrecoReplicar",
                               "chkbxParametrosPrecoAtualizar",
                               "chkbxParametrosForProdReplicar",
                               "chkbxParametrosForProdAtualizar",
                               "chkbxParametrosEntrada"};

// Turns on every group listed in kChaves plus the two forced-condition switches, for company
// "001".
EntradasPlano EntradasCompletas() {
    EntradasPlano e;
    for (bool* b :
         {&e.chkbxParametrosCadastrosGeraisReplicar, &e.chkbxParametrosCadastrosGeraisAtualizar,
          &e.chkbxParametrosCadastrosGeraisNBMNCMReplicar,
          &e.chkbxParametrosCadastrosGeraisNBMNCMAtualizar, &e.chkbxParametrosClientesReplicar,
          &e.chkbxParametrosClientesAtualizar, &e.chkbxParametrosClientesRegra,
          &e.chkbxParametrosProdutosReplicar, &e.chkbxParametrosProdutosAtualizar,
          &e.chkbxParametrosPrecoReplicar, &e.chkbxParametrosPrecoAtualizar,
          &e.chkbxParametrosForProdReplicar, &e.chkbxParametrosForProdAtualizar,
          &e.chkbxParametrosEntrada, &e.chkbxConfigForcaCondicaoPagamento,
          &e.chkbxConfigForcaRegraComercial})
        *b = true;
    e.EmpresaContingencia = QStringLiteral("001");
    return e;
}

// CPU seconds of this thread: the machine may be busy with other work, wall time alone would
// measure that too.
double Cpu() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    // Example: 2 s and 500000000 ns give 2.5.
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// Wall time and thread CPU time of one run, both in seconds.
struct Tempo {
    double parede = 0;
    double cpu = 0;
};

// Progress sink that ignores every processed row.
class Mudo : public Progresso {
public:
    void linhaProcessada(const PainelProgresso&) override {}
};

class TelasMudas : public TelasReplicacao {
public:
    void mostrarTelaStatus() override {}
    void mostrarTelaReplicador() override {}
};

// A fresh copy of the pair for one run.
void Copiar(const QString& de, const QString& para) {
    // Each run gets its own folder, and any existing .db files there are removed first because
    // QFile::copy does not overwrite.
    QDir().mkpath(para);
    for (const QString& f : QDir(de).entryList({QStringLiteral("*.db")}, QDir::Files)) {
        QFile::remove(para + '/' + f);
        QFile::copy(de + '/' + f, para + '/' + f);
    }
    // Points the data layer at the copy and records the pair's names before the connections are
    // created and connected, then prepares the origin database.
    qputenv("ZUK_DADOS", QFile::encodeName(para));
    GravarRegistro(QStringLiteral("an"), teste::ParDemo::nomeOrigem());
    GravarRegistro(QStringLiteral("bn"), teste::ParDemo::nomeContingencia());
    CriarConexoes();
    ConectarBancos();
    PrepararBanco(ConexaoOrigem());
}

Tempo SemJanela(qint64& linhas) {
    // Both companies are set to "001", the code that EntradasCompletas gives the plan.
    G().EmpresaOficial = G().EmpresaContingencia = QStringLiteral("001");
    QElapsedTimer relogio;
    // Timing starts before the plan is built, so building the plan counts toward the headless
    // time.
    relogio.start();
    const double cpu = Cpu();
    MontarListaTabelas(EntradasCompletas());
    PainelProgresso painel;
    Mudo progresso;
    CaixaGravadora caixa;
    TelasMudas telas;
    AmbienteReplicacao ambiente{painel, progresso, caixa, telas, true, QStringLiteral("1900-01-01"),
                                {}};
    // r.lidas is handed back through linhas for the final report, and every run overwrites it.
    const ResultadoReplicacao r = ProcessarReplicacao(ambiente);
    linhas = r.lidas;
    return {relogio.nsecsElapsed() / 1e9, Cpu() - cpu};
}

// Logs in and switches on every group in kChaves, then times only the F9 key press; the setup
// before it is not measured.
Tempo ComJanela() {
    CaixaGravadora caixa;
    TfrmTelaPrincipal janela(caixa);
    janela.show();
    // Lets the shown window process its pending events before its fields are filled.
    QCoreApplication::processEvents();
    janela.findChild<QLineEdit*>(QStringLiteral("edtLoginUsuario"))->setText("ZUKGERENTE");
    janela.findChild<QLineEdit*>(QStringLiteral("edtLoginSenha"))->setText("hv3r@KK");
    janela.findChild<QAbstractButton*>(QStringLiteral("btnAcessar"))->click();
    for (const char* c : kChaves)
        janela.findChild<QAbstractButton*>(QLatin1String(c))->setChecked(true);
    QElapsedTimer relogio;
    relogio.start();
    const double cpu = Cpu();
    // The time is read as soon as keyClick returns, so it covers whatever the key press ran.
    QTest::keyClick(&janela, Qt::Key_F9);
    const Tempo t{relogio.nsecsElapsed() / 1e9, Cpu() - cpu};
    // A run from the window is expected to end with exactly one message and no errors; anything
    // else is printed to stderr, but the time is still returned.
    if (caixa.erros.size() || caixa.textos.size() != 1)
        std::fprintf(stderr, "unexpected boxes: %s %s\n", qPrintable(caixa.textos.join('|')),
                     qPrintable(caixa.erros.join('|')));
    return t;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The defaults are scale 0.5 and three runs.
    const double escala = argc > 1 ? std::atof(argv[1]) : 0.5;
    const int vezes = argc > 2 ? std::atoi(argv[2]) : 3;
    QTemporaryDir config;
    // Configuration goes to a temporary folder, so the user's own settings are neither read nor
    // changed.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
    // The demo pair is built once at the given scale and copied fresh for every run, so each run
    // starts from the same data.
    teste::ParDemo par(escala);
    const QString modelo = par.pasta();
    QTemporaryDir execucoes;
    std::vector<double> semParede, comParede, semCpu, comCpu;
    qint64 linhas = 0;
    for (int i = 0; i < vezes; ++i) {
        Copiar(modelo, execucoes.path() + QStringLiteral("/s%1").arg(i));
        const Tempo s = SemJanela(linhas);
        // Connections are released after each run, before Copiar replaces the files and creates
        // new connections.
        LiberarConexoes();
        Copiar(modelo, execucoes.path() + QStringLiteral("/j%1").arg(i));
        const Tempo c = ComJanela();
        LiberarConexoes();
        semParede.push_back(s.parede);
        comParede.push_back(c.parede);
        semCpu.push_back(s.cpu);
        comCpu.push_back(c.cpu);
        std::printf("run %d: headless %.3f s (cpu %.3f), window %.3f s (cpu %.3f)\n", i + 1,
                    s.parede, s.cpu, c.parede, c.cpu);
    }
    // Takes the vector by value, so sorting leaves the caller's samples untouched; for an even
    // count it picks the upper middle, for example the third of four.
    auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    std::printf("scale %.2f, %lld rows read, medians: headless %.3f s, window %.3f s, ratio "
                "%.3f; cpu headless %.3f s, window %.3f s, ratio %.3f\n",
                escala, static_cast<long long>(linhas), mediana(semParede), mediana(comParede),
                mediana(comParede) / mediana(semParede), mediana(semCpu), mediana(comCpu),
                mediana(comCpu) / mediana(semCpu));
    return 0;
}
