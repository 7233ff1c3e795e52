#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace zuk {

// The settings key every caller passes.
inline const QString kChaveRegistro = QStringLiteral("\\Software\\Orvane\\ZUK");

// The settings live in the current user's native store: the registry key
// HKEY_CURRENT_USER\Software\Orvane\ZUK on Windows, Qt's per-user settings file of
// organisation "Orvane" and application "ZUK" elsewhere.

// Reads one text value of the settings key without creating the key; a missing key or value
// reads as empty text, a value that is not text throws an ErroZuk. Nothing is cached:
// every read goes to the store.
QString LerRegistro(const QString& chave, const QString& nome);
// Writes one text value, creating the key when missing; a failure to write is silent.
void GravarRegistro(const QString& nome, const QString& valor);

// The program's file version, four numbers joined by "." (from the CMake project version).
QString VersaoArquivo();

// Writes the Qt resource ":/<recurso>" to `arquivo` in 1 MiB blocks when no such file exists;
// an existing file, even a damaged one, is never touched. Throws an ErroZuk when the resource
// is missing, an ErroArquivo when the file cannot be written.
void ExtrairRecurso(const QString& recurso, const QString& arquivo);
// Places the database client files in the working directory when the build embedded them.
void ExtrairBibliotecas();

// Formats that govern the replication's conversions of values to text. The engine sets the
// replication formats at every table; each tick of the progress timer sets the date
// separator back to "/".
struct Formatos {
    QChar separadorDecimal = QLatin1Char(',');
    QChar separadorData = QLatin1Char('/');
    QString formatoData = QStringLiteral("dd/mm/yyyy");
    QChar separadorHora = QLatin1Char(':');
    QString formatoHora = QStringLiteral("hh:mm:ss");
};
void DefinirFormatosReplicacao(); // ".", "-", "yyyy-mm-dd", ":", "hh:mm:ss"
void RestaurarSeparadorData();    // "/" again, as every tick of the progress timer does

// The command line as the system reads it: only the first two arguments mean something.
struct Argumentos {
    QString primeiro; // "DEBUG" shows row failures
    QString segundo;  // "LOG" writes log files

    bool debugExato() const { return primeiro == QLatin1String("DEBUG"); }
    bool debugMaiusculo() const { return primeiro.toUpper() == QLatin1String("DEBUG"); }
    bool logExato() const { return segundo == QLatin1String("LOG"); }
    bool logMaiusculo() const { return segundo.toUpper() == QLatin1String("LOG"); }
    // Some log file can be written: the copier's with "LOG" in any case of letters (the
    // clean-ups' only with "LOG" exactly).
    bool gravaLogs() const { return logMaiusculo(); }
};
// Takes argv without the program name.
Argumentos LerArgumentos(const QStringList& argumentos);
// Creates "logs" (with its parents) in the working directory, where the log files are written,
// when log files can be written (gravaLogs); reports nothing on failure: VerificarPastaLogs
// (PastaLogs.h) tells why.
void CriarPastaLogs(const Argumentos& argumentos);

// The process-wide state. Lives from program start to program end.
struct Globais {
    QString EmpresaOficial;
    QString EmpresaContingencia;
    qint32 TotalRegistros = 0;
    QDateTime InicioReplicacao;
    QString ProgramaAcesso;
    Formatos formatos;
    Argumentos argumentos;
};
Globais& G();

} // namespace zuk
