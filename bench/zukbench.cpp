// zukbench [--escala N] [--execucoes R]: the engine (B) against a bare SQLite loop doing the
// same statements (A) and a bulk copy (C), and the engine recording its run in the history (D)
// against B, each on fresh copies of one demo pair, each in a process of its own so that its
// peak memory is its own.
#include "core/uConfiguracao.h"
#include "execucao/TabelasHistorico.h"
#include "GeradorDemo.h"
#include "Medicoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

using namespace zuk::bench;

namespace {

struct Execucao {
    Medida medida;
    double segundos = 0; // wall clock
    double cpu = 0;      // this process's processor time (user and system)
    double picoMiB = 0;
};

// Processor time is what the methods spend themselves; on a busy machine the wall clock also
// counts the time others had the processors.
double SegundosCpu() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// This process's own peak resident memory. A child's rusage would also count the pages it
// shared with the parent (which holds the freshly generated pair) before exec.
double PicoMemoriaKiB() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& linha : status.readAll().split('\n'))
        if (linha.startsWith("VmHWM:"))
            return linha.mid(6).trimmed().split(' ').value(0).toDouble();
    return 0;
}

// Inside the child: run one method and print what it did.
int Medir(const QString& metodo, const QString& pasta) {
    const QString origem = pasta + QStringLiteral("/ORIGEM.db");
    const QString destino = pasta + QStringLiteral("/CONTINGENCIA.db");
    const auto inicio = std::chrono::steady_clock::now();
    const double cpuInicio = SegundosCpu();
    Medida m;
    if (metodo == QLatin1String("A"))
        m = MedirLaco(origem, destino);
    else if (metodo == QLatin1String("B"))
        m = MedirMotor(pasta, false);
    else if (metodo == QLatin1String("D"))
        m = MedirMotor(pasta, true);
    else
        m = MedirEmBloco(origem, destino);
    const double cpu = SegundosCpu() - cpuInicio;
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    std::printf("%lld %lld %lld %.6f %.6f %.1f\n", static_cast<long long>(m.linhas),
                static_cast<long long>(m.escritas), static_cast<long long>(m.falhas), s, cpu,
                PicoMemoriaKiB());
    return 0;
}

Execucao Filho(const char* programa, const QString& metodo, const QString& pasta) {
    int canal[2];
    if (pipe(canal) != 0)
        throw std::runtime_error("pipe");
    const QByteArray m = metodo.toUtf8(), p = pasta.toUtf8();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(canal[1], STDOUT_FILENO);
        close(canal[0]);
        close(canal[1]);
        execl(programa, programa, "--medir", m.constData(), "--pasta", p.constData(), nullptr);
        _exit(127);
    }
    close(canal[1]);
    QByteArray saida;
    char buffer[256];
    for (ssize_t n; (n = read(canal[0], buffer, sizeof buffer)) > 0;)
        saida.append(buffer, n);
    close(canal[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    Execucao e;
    long long linhas = 0, escritas = 0, falhas = 0;
    double picoKiB = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(saida.constData(), "%lld %lld %lld %lf %lf %lf", &linhas, &escritas, &falhas,
                    &e.segundos, &e.cpu, &picoKiB) != 6)
        throw std::runtime_error(
            ("a medição " + metodo + " falhou: " + QString::fromUtf8(saida)).toStdString());
    e.medida = {linhas, escritas, falhas};
    e.picoMiB = picoKiB / 1024.0;
    return e;
}

void CopiarPar(const QString& de, const QString& para) {
    QDir().mkpath(para);
    for (const char* nome : {"ORIGEM.db", "CONTINGENCIA.db"}) {
        QFile::remove(para + QLatin1Char('/') + QLatin1String(nome));
        if (!QFile::copy(de + QLatin1Char('/') + QLatin1String(nome),
                         para + QLatin1Char('/') + QLatin1String(nome)))
            throw std::runtime_error(std::string("não foi possível copiar ") + nome);
    }
}

double Mediana(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    auto valor = [&](const char* nome, const QString& padrao) {
        const qsizetype i = args.indexOf(QLatin1String(nome));
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : padrao;
    };
    try {
        if (args.contains(QStringLiteral("--medir")))
            return Medir(valor("--medir", {}), valor("--pasta", {}));

        const double escala = valor("--escala", QStringLiteral("10")).toDouble();
        const int execucoes = std::max(1, valor("--execucoes", QStringLiteral("3")).toInt());
        QTemporaryDir base;
        const QString par = base.filePath(QStringLiteral("par"));
        std::printf("zukbench: escala %g, %d execuções\n", escala, execucoes);
        std::fflush(stdout);
        zuk::demo::OpcoesDemo opcoes;
        opcoes.escala = escala;
        opcoes.semente = 20240601;
        opcoes.hoje = QDate(2026, 6, 15);
        const zuk::demo::ResultadoDemo gerado = zuk::demo::CriarParDemo(par, opcoes);
        std::printf("par de demonstração gerado em %.1f s\n", gerado.segundos);
        // A nightly job's destination holds its history already: D measures such a night, not
        // the first one, which also creates the tables.
        qputenv("ZUK_DADOS", QFile::encodeName(par));
        {
            zuk::db::Connection destino(
                zuk::DefinicaoConexao(QStringLiteral("CONTINGENCIA"), QString()));
            zuk::CriarTabelasHistorico(destino);
        }

        const QStringList metodos = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"),
                                     QStringLiteral("D")};
        std::vector<std::vector<Execucao>> medidas(metodos.size());
        for (int r = 0; r < execucoes; ++r)
            for (qsizetype i = 0; i < metodos.size(); ++i) {
                const QString pasta = base.filePath(QStringLiteral("r%1%2").arg(r).arg(metodos[i]));
                CopiarPar(par, pasta);
                // The copy's pages go to the disk now, not during the measured run.
                ::sync();
                medidas[i].push_back(Filho(argv[0], metodos[i], pasta));
                QDir(pasta).removeRecursively();
            }

        const char* nomes[] = {"A  laço SQLite puro (existência + UPDATE/INSERT)",
                               "B  motor (ProcessarReplicacao, sem janela)",
                               "C  INSERT OR REPLACE ... SELECT via ATTACH",
                               "D  motor com o histórico da execução no destino"};
        std::vector<double> taxa(metodos.size()), taxaCpu(metodos.size());
        for (size_t i = 0; i < medidas.size(); ++i) {
            std::vector<double> t, tc, mem;
            for (const Execucao& e : medidas[i]) {
                t.push_back(e.medida.linhas / std::max(e.segundos, 1e-9));
                tc.push_back(e.medida.linhas / std::max(e.cpu, 1e-9));
                mem.push_back(e.picoMiB);
            }
            taxa[i] = Mediana(t);
            taxaCpu[i] = Mediana(tc);
            const Medida& m = medidas[i].front().medida;
            std::printf("%s\n   %10.0f linhas/s (mediana)  %10.0f linhas por segundo de CPU  "
                        "pico de memória %.1f MiB\n   linhas %lld  escritas %lld  falhas %lld\n",
                        nomes[i], taxa[i], taxaCpu[i], Mediana(mem),
                        static_cast<long long>(m.linhas), static_cast<long long>(m.escritas),
                        static_cast<long long>(m.falhas));
        }
        std::printf("B/A = %.3f   B/C = %.3f   (por segundo de CPU: B/A = %.3f   B/C = %.3f)\n",
                    taxa[1] / taxa[0], taxa[1] / taxa[2], taxaCpu[1] / taxaCpu[0],
                    taxaCpu[1] / taxaCpu[2]);
        // The history's cost: how much slower the run is with it (the goal: at most 3 %).
        std::printf("D/B (tempo) = %.3f   (tempo de CPU: %.3f)\n", taxa[1] / taxa[3],
                    taxaCpu[1] / taxaCpu[3]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zukbench: %s\n", e.what());
        return 1;
    }
}
