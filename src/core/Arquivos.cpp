#include "Arquivos.h"

#include "Falhas.h"

#include <QFile>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace zuk {

namespace {

[[noreturn]] void Falhar(const QString& arquivo, const QString& motivo) {
    throw ErroArquivo(
        QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2").arg(arquivo, motivo));
}

#ifdef Q_OS_UNIX
const QString kMotivoLigacao = QStringLiteral(
    "há ali uma ligação (link) para outro arquivo, e um log nunca é gravado através de uma "
    "ligação; remova-a da pasta de logs");

struct Descritor {
    int fd;
    ~Descritor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// A log file in a folder others may write to (a shared working folder): a link planted under
// its name must not make the run overwrite what the link leads to, so the last name is never
// followed, and a file with a second name (a hard link) or that is no plain file is refused.
// Only the user who ran ZUK reads the rows' data in it.
void Gravar(const QString& arquivo, const QByteArray& bytes) {
    const Descritor f{::open(QFile::encodeName(arquivo).constData(),
                             O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600)};
    if (f.fd < 0)
        Falhar(arquivo, errno == ELOOP ? kMotivoLigacao : qt_error_string(errno));
    struct stat st {};
    if (::fstat(f.fd, &st) != 0)
        Falhar(arquivo, qt_error_string(errno));
    if (!S_ISREG(st.st_mode))
        Falhar(arquivo, QStringLiteral("não é um arquivo comum"));
    if (st.st_nlink != 1)
        Falhar(arquivo, kMotivoLigacao);
    // truncated only now that it is known to be ours; a file left by an older run may have
    // been readable by all
    if (::ftruncate(f.fd, 0) != 0 || ::fchmod(f.fd, 0600) != 0)
        Falhar(arquivo, qt_error_string(errno));
    qsizetype feito = 0;
    while (feito < bytes.size()) {
        const ssize_t n =
            ::write(f.fd, bytes.constData() + feito, static_cast<size_t>(bytes.size() - feito));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            Falhar(arquivo, qt_error_string(errno));
        feito += n;
    }
}
#else
void Gravar(const QString& arquivo, const QByteArray& bytes) {
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() ||
        !f.flush())
        Falhar(arquivo, f.errorString());
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
#endif

} // namespace

void GravarArquivoTexto(const QString& arquivo, const QString& texto) {
    Gravar(arquivo, texto.toUtf8());
}

} // namespace zuk
