#pragma once

#include "db/ErroZuk.h"

#include <QString>

#include <exception>

namespace zuk {

// A file or folder the system writes (a log, the log folder) that cannot be used. The class
// name is the one the logs and reports have always printed for it.
class ErroArquivo : public ErroZuk {
public:
    explicit ErroArquivo(const QString& mensagem)
        : ErroZuk(mensagem, QStringLiteral("EFCreateError")) {}
};

// A text that should hold a date and does not.
class ErroData : public ErroZuk {
public:
    explicit ErroData(const QString& mensagem)
        : ErroZuk(mensagem, QStringLiteral("EConvertError")) {}
};

// A database that lacks what the system needs of it: an ERP table, a table of the plan. The
// class name is the database error's, as these were reported before.
class ErroEsquema : public ErroZuk {
public:
    explicit ErroEsquema(const QString& mensagem)
        : ErroZuk(mensagem, QStringLiteral("EDatabaseError")) {}
};

// The message of any failure as the user is told it: an ErroZuk's own text (the database's for a
// database error, the system's for the others), the UTF-8 text of any other exception.
QString MensagemDaFalha(const std::exception_ptr& falha);

} // namespace zuk
