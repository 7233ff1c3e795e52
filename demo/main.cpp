// zukdemo: writes the demo pair of ERP databases (origin and contingency) into a folder.
#include "GeradorDemo.h"

#include <QCoreApplication>
#include <QTextStream>

#include <exception>

namespace {

// Printed to stderr after each argument error, below the specific message.
constexpr const char* kUso =
    "Uso: zukdemo criar --pasta DIR [--escala N] [--semente S] [--hoje AAAA-MM-DD] "
    "[--substituir]\n"
    "  --escala N      1 gera cerca de 50.000 linhas na origem (frações são aceitas)\n"
    "  --semente S     mesma semente, escala e data: mesmo conteúdo\n"
    "  --hoje DATA     dia de referência das datas de alteração (padrão: hoje)\n"
    "  --substituir    recria ORIGEM.db e CONTINGENCIA.db se já existirem\n";

// Options not given keep the defaults of OpcoesDemo; only the folder has no default and must be
// supplied.
struct Argumentos {
    QString pasta;
    zuk::demo::OpcoesDemo opcoes;
};

// Returns an error text, empty when the arguments are fine.
QString LerArgumentos(const QStringList& args, Argumentos& a) {
    // args[0] is the program name, so the command word must come first, before any option.
    if (args.size() < 2 || args[1] != QLatin1String("criar"))
        return QStringLiteral("comando desconhecido");
    for (int i = 2; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String("--substituir")) {
            a.opcoes.substituir = true;
            continue;
        }
        // Every option except --substituir takes the next argument as its value, consumed by ++i;
        // when an option is repeated, its last value wins.
        if (i + 1 >= args.size())
            return QStringLiteral("falta o valor de %1").arg(arg);
        const QString valor = args[++i];
        bool ok = true;
        if (arg == QLatin1String("--pasta"))
            a.pasta = valor;
        else if (arg == QLatin1String("--escala"))
            a.opcoes.escala = valor.toDouble(&ok);
        else if (arg == QLatin1String("--semente"))
            a.opcoes.semente = valor.toULongLong(&ok);
        else if (arg == QLatin1String("--hoje")) {
            // An impossible date such as 2023-02-30, or any other format, gives an invalid QDate,
            // which is reported as a bad value.
            a.opcoes.hoje = QDate::fromString(valor, QStringLiteral("yyyy-MM-dd"));
            ok = a.opcoes.hoje.isValid();
        } else
            return QStringLiteral("opção desconhecida: %1").arg(arg);
        if (!ok)
            return QStringLiteral("valor inválido para %1: %2").arg(arg, valor);
    }
    if (a.pasta.isEmpty())
        return QStringLiteral("informe --pasta");
    return {};
}

// Lists rows per table in the map's sorted order, with names left-aligned in 40 columns and counts
// right-aligned in 9, then a TOTAL line summed over the same map.
void Imprimir(QTextStream& out, const QString& titulo, const std::map<QString, qint64>& linhas) {
    qint64 total = 0;
    out << titulo << "\n";
    for (const auto& [tabela, n] : linhas) {
        out << QStringLiteral("  %1 %2\n").arg(tabela, -40).arg(n, 9);
        total += n;
    }
    out << QStringLiteral("  %1 %2\n").arg(QStringLiteral("TOTAL"), -40).arg(total, 9);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    Argumentos a;
    // Exit status is 2 for bad arguments, 1 when generation throws and 0 on success.
    if (const QString erro = LerArgumentos(app.arguments(), a); !erro.isEmpty()) {
        err << "zukdemo: " << erro << "\n" << kUso;
        return 2;
    }
    try {
        // A std::exception from generation is reported by its message; nothing goes to stdout
        // until CriarParDemo has returned.
        const auto r = zuk::demo::CriarParDemo(a.pasta, a.opcoes);
        Imprimir(out, QStringLiteral("Origem: %1").arg(r.origem), r.linhasOrigem);
        Imprimir(out, QStringLiteral("Contingência: %1").arg(r.contingencia), r.linhasContingencia);
        out << QStringLiteral("Tempo: %1 s\n").arg(r.segundos, 0, 'f', 2);
    } catch (const std::exception& e) {
        err << "zukdemo: " << QString::fromUtf8(e.what()) << "\n";
        return 1;
    }
    return 0;
}
