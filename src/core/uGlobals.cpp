#include "uGlobals.h"

#include "Falhas.h"
#include "PastaLogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <memory>

#ifdef Q_OS_WIN
#include <qt_windows.h>

#include <type_traits>
#include <vector>
#endif

#ifdef ZUK_CLIENTE_EMBUTIDO
// The client files live in a resource file of this static library; naming its initialiser
// keeps the linker from dropping it.
static void IniciarRecursosCliente() {
    static const bool iniciado = [] {
        Q_INIT_RESOURCE(cliente);
        return true;
    }();
    (void)iniciado;
}
#endif

namespace zuk {

namespace {

ErroZuk ValorNaoTexto(const QString& nome) {
    return ErroZuk(QStringLiteral("O valor \"%1\" do registro não é um texto").arg(nome));
}

// The store behind a key path such as "\Software\Orvane\ZUK". On Windows that is the very
// registry key; elsewhere the per-user settings file of organisation and application named by
// the path's last two parts.
std::unique_ptr<QSettings> AbrirChave(const QString& chave) {
#ifdef Q_OS_WIN
    QString caminho = chave;
    if (!caminho.startsWith(QLatin1Char('\\')))
        caminho.prepend(QLatin1Char('\\'));
    return std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER") + caminho,
                                       QSettings::NativeFormat);
#else
    const QStringList partes = chave.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    const QString aplicacao = partes.value(partes.size() - 1);
    const QString organizacao = partes.value(partes.size() - 2);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, organizacao,
                                       aplicacao);
#endif
}

#ifdef Q_OS_WIN
// Qt's registry settings create the key even to read it; the read opens it read-only instead.
QString LerValorRegistro(const QString& chave, const QString& nome) {
    QString caminho = chave;
    while (caminho.startsWith(QLatin1Char('\\')))
        caminho.remove(0, 1);
    HKEY h = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, reinterpret_cast<const wchar_t*>(caminho.utf16()), 0,
                      KEY_READ, &h) != ERROR_SUCCESS)
        return {};
    const std::unique_ptr<std::remove_pointer_t<HKEY>, decltype(&RegCloseKey)> fechar(h,
                                                                                      &RegCloseKey);
    const auto* valor = reinterpret_cast<const wchar_t*>(nome.utf16());
    DWORD tipo = 0;
    DWORD tamanho = 0;
    LSTATUS r = RegQueryValueExW(h, valor, nullptr, &tipo, nullptr, &tamanho);
    if (r == ERROR_FILE_NOT_FOUND)
        return {};
    if (r == ERROR_SUCCESS && tipo != REG_SZ && tipo != REG_EXPAND_SZ)
        throw ValorNaoTexto(nome);
    std::vector<wchar_t> dados(tamanho / sizeof(wchar_t) + 1, L'\0');
    DWORD lido = static_cast<DWORD>(dados.size() * sizeof(wchar_t));
    if (r == ERROR_SUCCESS)
        r = RegQueryValueExW(h, valor, nullptr, &tipo, reinterpret_cast<LPBYTE>(dados.data()),
                             &lido);
    if (r != ERROR_SUCCESS)
        throw ErroZuk(QStringLiteral("Não foi possível ler o valor \"%1\" do registro").arg(nome));
    qsizetype n = lido / sizeof(wchar_t);
    while (n > 0 && dados[n - 1] == L'\0')
        --n;
    return QString::fromWCharArray(dados.data(), n);
}
#endif

} // namespace

QString LerRegistro(const QString& chave, const QString& nome) {
#ifdef Q_OS_WIN
    return LerValorRegistro(chave, nome);
#else
    // Reading a settings file never creates it.
    const auto store = AbrirChave(chave);
    const QVariant valor = store->value(nome);
    if (!valor.isValid())
        return {};
    if (valor.typeId() != QMetaType::QString)
        throw ValorNaoTexto(nome);
    return valor.toString();
#endif
}

void GravarRegistro(const QString& nome, const QString& valor) {
    const auto store = AbrirChave(kChaveRegistro);
    store->setValue(nome, valor);
    store->sync(); // a store that cannot be written keeps nothing and reports nothing
}

QString VersaoArquivo() {
    return QStringLiteral(ZUK_VERSAO);
}

void ExtrairRecurso(const QString& recurso, const QString& arquivo) {
    QFile origem(QStringLiteral(":/") + recurso);
    if (!origem.open(QIODevice::ReadOnly))
        throw ErroZuk(QStringLiteral("Recurso não encontrado: %1").arg(recurso));
    if (QFileInfo::exists(arquivo))
        return; // a file already there, even a damaged one, stays as it is
    QFile destino(arquivo);
    const auto falha = [&] {
        return ErroArquivo(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                               .arg(arquivo, destino.errorString()));
    };
    // NewOnly: a file that appeared meanwhile is still never overwritten.
    if (!destino.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw falha();
    constexpr qint64 bloco = 1048576;
    while (!origem.atEnd()) {
        const QByteArray dados = origem.read(bloco);
        if (dados.isEmpty() || destino.write(dados) != dados.size()) {
            // A half-written client would be taken for a good one at the next start.
            const auto erro = falha();
            destino.remove();
            throw erro;
        }
    }
    if (!destino.flush()) {
        const auto erro = falha();
        destino.remove();
        throw erro;
    }
}

void ExtrairBibliotecas() {
#ifdef ZUK_CLIENTE_EMBUTIDO
    IniciarRecursosCliente();
    if (!QFileInfo::exists(QStringLiteral("dblgen12.dll")))
        ExtrairRecurso(QStringLiteral("rc_dblgen"), QStringLiteral("dblgen12.dll"));
    if (!QFileInfo::exists(QStringLiteral("dbodbc12.dll")))
        ExtrairRecurso(QStringLiteral("rc_dbodbc"), QStringLiteral("dbodbc12.dll"));
#endif
    // A build without the vendor's client has nothing to place: the embedded backend needs none.
}

void DefinirFormatosReplicacao() {
    Formatos& f = G().formatos;
    f.separadorDecimal = QLatin1Char('.');
    f.separadorData = QLatin1Char('-');
    f.formatoData = QStringLiteral("yyyy-mm-dd");
    f.separadorHora = QLatin1Char(':');
    f.formatoHora = QStringLiteral("hh:mm:ss");
}

void RestaurarSeparadorData() {
    G().formatos.separadorData = QLatin1Char('/');
}

Argumentos LerArgumentos(const QStringList& argumentos) {
    return Argumentos{argumentos.value(0), argumentos.value(1)};
}

void CriarPastaLogs(const Argumentos& argumentos) {
    if (argumentos.gravaLogs())
        QDir::current().mkpath(kPastaLogs);
}

Globais& G() {
    static Globais globais;
    return globais;
}

} // namespace zuk
