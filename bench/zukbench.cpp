// zukbench [--escala N] [--execucoes R] [--metodos ABCOHDEPKL] [--lote N]: the engine (B)
// against a bare SQLite loop doing the same statements (A) and a bulk copy (C), the engine through
// the ODBC backend (O, the demo files as SQLite data sources of unixODBC's SQLite driver) and the
// engine recording its run in the history (H) against B; the fast path (D) and the fast path
// leaving equal rows alone (E) against the bulk copy and against the peer a user would pick
// instead (P: sqldiff and the sqlite3 shell); the check (K) against the bare ordered reads it
// makes (L). Each on fresh copies of one demo pair, each in a process of its own so that its peak
// memory is its own.
#include "core/uConfiguracao.h"
#include "execucao/TabelasHistorico.h"
#include "GeradorDemo.h"
#include "Medicoes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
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

// The processes a method started (the peer's sqldiff and sqlite3): their processor time and the
// largest of their peaks.
double SegundosCpuFilhos() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return u.ru_utime.tv_sec + u.ru_utime.tv_usec / 1e6 + u.ru_stime.tv_sec +
           u.ru_stime.tv_usec / 1e6;
}

double PicoMemoriaFilhosKiB() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_maxrss);
}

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
int Medir(const QString& metodo, const QString& pasta, int lote) {
    const QString origem = pasta + QStringLiteral("/ORIGEM.db");
    const QString destino = pasta + QStringLiteral("/CONTINGENCIA.db");
    const auto inicio = std::chrono::steady_clock::now();
    const double cpuInicio = SegundosCpu();
    zuk::OpcoesCopia rapido;
    rapido.rapido = true;
    rapido.tamanhoLote = lote;
    Medida m;
    if (metodo == QLatin1String("A"))
        m = MedirLaco(origem, destino);
    else if (metodo == QLatin1String("B"))
        m = MedirMotor(pasta, "SQLITE");
    else if (metodo == QLatin1String("O"))
        m = MedirMotor(pasta, "ODBC");
    else if (metodo == QLatin1String("H"))
        m = MedirMotor(pasta, "SQLITE", {}, true);
    else if (metodo == QLatin1String("C"))
        m = MedirEmBloco(origem, destino);
    else if (metodo == QLatin1String("D"))
        m = MedirMotor(pasta, "SQLITE", rapido);
    else if (metodo == QLatin1String("E")) {
        rapido.pularIguais = true;
        m = MedirMotor(pasta, "SQLITE", rapido);
    } else if (metodo == QLatin1String("P"))
        m = MedirPar(origem, destino);
    else if (metodo == QLatin1String("K"))
        m = MedirConferencia(pasta);
    else
        m = MedirLeituraOrdenada(origem, destino);
    const double cpu = SegundosCpu() - cpuInicio + SegundosCpuFilhos();
    const double s =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    std::printf("%lld %lld %lld %lld %.6f %.6f %.1f %lld %lld %lld %lld\n",
                static_cast<long long>(m.linhas), static_cast<long long>(m.escritas),
                static_cast<long long>(m.falhas), static_cast<long long>(m.lidasDestino), s, cpu,
                std::max(PicoMemoriaKiB(), PicoMemoriaFilhosKiB()),
                static_cast<long long>(m.comandosOrigem), static_cast<long long>(m.comandosDestino),
                static_cast<long long>(m.iguais), static_cast<long long>(m.retidas));
    return 0;
}

Execucao Filho(const char* programa, const QString& metodo, const QString& pasta, int lote) {
    int canal[2];
    if (pipe(canal) != 0)
        throw std::runtime_error("pipe");
    const QByteArray m = metodo.toUtf8(), p = pasta.toUtf8(), l = QByteArray::number(lote);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(canal[1], STDOUT_FILENO);
        close(canal[0]);
        close(canal[1]);
        execl(programa, programa, "--medir", m.constData(), "--pasta", p.constData(), "--lote",
              l.constData(), nullptr);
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
    long long linhas = 0, escritas = 0, falhas = 0, destino = 0, comandosOrigem = -1,
              comandosDestino = -1, iguais = 0, retidas = 0;
    double picoKiB = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
        std::sscanf(saida.constData(), "%lld %lld %lld %lld %lf %lf %lf %lld %lld %lld %lld",
                    &linhas, &escritas, &falhas, &destino, &e.segundos, &e.cpu, &picoKiB,
                    &comandosOrigem, &comandosDestino, &iguais, &retidas) != 11)
        throw std::runtime_error(
            ("a medição " + metodo + " falhou: " + QString::fromUtf8(saida)).toStdString());
    e.medida = {linhas,  escritas,       falhas,          retidas,
                destino, comandosOrigem, comandosDestino, iguais};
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
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h")) ||
        args.contains(QStringLiteral("--ajuda"))) {
        std::printf(
            "Uso: zukbench [--escala N] [--execucoes R] [--metodos ABCODEPKL] [--lote N]\n"
            "Mede cada método numa cópia nova de um par de demonstração, num processo próprio,\n"
            "e mostra as medianas, o tempo de processador, o pico de memória, os comandos por\n"
            "1.000 linhas e a carga da máquina.\n"
            "  --escala N      tamanho do par (padrão 10: cerca de 500.000 linhas na origem,\n"
            "                  175.000 delas lidas pelo plano)\n"
            "  --execucoes R   execuções de cada método (padrão 3)\n"
            "  --metodos M     os métodos, por letra (padrão: todos):\n"
            "                  A laço SQLite puro, B motor, C cópia em bloco, O motor pelo ODBC,\n"
            "                  D caminho rápido, E caminho rápido pulando as linhas iguais,\n"
            "                  P sqldiff + sqlite3, K conferência, L leituras da conferência\n"
            "  --lote N        linhas por lote de D e E (padrão %d)\n",
            zuk::kTamanhoLotePadrao);
        return 0;
    }
    try {
        if (args.contains(QStringLiteral("--medir")))
            return Medir(valor("--medir", {}), valor("--pasta", {}),
                         valor("--lote", QString::number(zuk::kTamanhoLotePadrao)).toInt());

        const double escala = valor("--escala", QStringLiteral("10")).toDouble();
        const int execucoes = std::max(1, valor("--execucoes", QStringLiteral("3")).toInt());
        const int lote = valor("--lote", QString::number(zuk::kTamanhoLotePadrao)).toInt();
        QTemporaryDir base;
        const QString par = base.filePath(QStringLiteral("par"));
        std::printf("zukbench: escala %g, %d execuções, lotes de %d linhas\n", escala, execucoes,
                    lote);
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

        const QString letras = QStringLiteral("ABCOHDEPKL");
        const QString nomes =
            QStringLiteral("A  laço SQLite puro (existência + UPDATE/INSERT)\n"
                           "B  motor (ProcessarReplicacao, sem janela)\n"
                           "C  INSERT OR REPLACE ... SELECT via ATTACH\n"
                           "O  motor pelo ODBC (driver SQLite do unixODBC)\n"
                           "H  motor com o histórico da execução no destino\n"
                           "D  motor, caminho rápido (--rapido)\n"
                           "E  motor, caminho rápido pulando as linhas iguais (--pular-iguais)\n"
                           "P  sqldiff --primarykey por tabela + sqlite3 numa transação\n"
                           "K  conferência (ConferirPlano, só leitura)\n"
                           "L  leituras ordenadas da conferência em SQLite puro, sem comparar");
        QStringList metodos;
        for (const QChar c : valor("--metodos", letras).toUpper())
            if (letras.contains(c) && !metodos.contains(c))
                metodos << QString(c);
        std::vector<std::vector<Execucao>> medidas(metodos.size());
        for (int r = 0; r < execucoes; ++r)
            for (qsizetype i = 0; i < metodos.size(); ++i) {
                const QString pasta = base.filePath(QStringLiteral("r%1%2").arg(r).arg(metodos[i]));
                CopiarPar(par, pasta);
                // The copy's pages go to the disk now, not during the measured run.
                ::sync();
                medidas[i].push_back(Filho(argv[0], metodos[i], pasta, lote));
                QDir(pasta).removeRecursively();
            }

        QMap<QString, double> taxa, taxaCpu;
        for (qsizetype i = 0; i < metodos.size(); ++i) {
            std::vector<double> t, tc, mem;
            for (const Execucao& e : medidas[i]) {
                t.push_back(e.medida.linhas / std::max(e.segundos, 1e-9));
                tc.push_back(e.medida.linhas / std::max(e.cpu, 1e-9));
                mem.push_back(e.picoMiB);
            }
            taxa[metodos[i]] = Mediana(t);
            taxaCpu[metodos[i]] = Mediana(tc);
            const Medida& m = medidas[i].front().medida;
            const QString nome =
                nomes.split(QLatin1Char('\n')).value(int(letras.indexOf(metodos[i])));
            std::printf("%s\n   %10.0f linhas/s (mediana)  %10.0f linhas por segundo de CPU  "
                        "pico de memória %.1f MiB\n   linhas %lld  escritas %lld  %s %lld\n",
                        nome.toUtf8().constData(), taxa[metodos[i]], taxaCpu[metodos[i]],
                        Mediana(mem), static_cast<long long>(m.linhas),
                        static_cast<long long>(m.escritas),
                        metodos[i] == QLatin1String("K") ? "diferenças" : "falhas",
                        static_cast<long long>(m.falhas));
            if (m.iguais > 0)
                std::printf("   iguais (não gravadas) %lld\n", static_cast<long long>(m.iguais));
            if (m.retidas > 0)
                std::printf("   retidas %lld\n", static_cast<long long>(m.retidas));
            // What decides the cost on a network: one round trip per statement.
            if (m.comandosDestino >= 0 && m.linhas > 0)
                std::printf("   %.1f comandos por 1.000 linhas lidas (origem %.1f, destino %.1f)\n",
                            1000.0 * (m.comandosOrigem + m.comandosDestino) / m.linhas,
                            1000.0 * m.comandosOrigem / m.linhas,
                            1000.0 * m.comandosDestino / m.linhas);
            // A check reads both sides: its rate over the rows of both.
            if (m.lidasDestino > 0) {
                std::vector<double> ambos;
                for (const Execucao& e : medidas[i])
                    ambos.push_back((e.medida.linhas + e.medida.lidasDestino) /
                                    std::max(e.segundos, 1e-9));
                std::printf("   linhas do destino %lld; origem e destino juntas: %.0f linhas/s "
                            "(mediana)\n",
                            static_cast<long long>(m.lidasDestino), Mediana(ambos));
            }
        }
        // Each ratio when both of its methods ran.
        for (const auto& [a, b] :
             {std::pair{"B", "A"}, std::pair{"B", "C"}, std::pair{"O", "B"}, std::pair{"H", "B"},
              std::pair{"D", "C"}, std::pair{"E", "C"}, std::pair{"K", "L"}})
            if (taxa.contains(QLatin1String(a)) && taxa.contains(QLatin1String(b)))
                std::printf("%s/%s = %.3f   (por segundo de CPU: %.3f)\n", a, b,
                            taxa[QLatin1String(a)] / taxa[QLatin1String(b)],
                            taxaCpu[QLatin1String(a)] / taxaCpu[QLatin1String(b)]);
        // The same rows: how many times longer the peer takes.
        for (const char* rapido : {"D", "E"})
            if (taxa.contains(QStringLiteral("P")) && taxa.contains(QLatin1String(rapido)))
                std::printf("tempo P/tempo %s = %.2f   (tempo de CPU: %.2f)\n", rapido,
                            taxa[QLatin1String(rapido)] / taxa[QStringLiteral("P")],
                            taxaCpu[QLatin1String(rapido)] / taxaCpu[QStringLiteral("P")]);
        double carga[3] = {};
        if (getloadavg(carga, 3) == 3)
            std::printf("carga da máquina (1, 5, 15 min): %.2f %.2f %.2f\n", carga[0], carga[1],
                        carga[2]);
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zukbench: %s\n", e.what());
        return 1;
    }
}
