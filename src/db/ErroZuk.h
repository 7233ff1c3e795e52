#pragma once

#include <QString>

#include <stdexcept>

namespace zuk {

// The root of every error the system throws, the data layer's included (which is why it lives
// in the lowest layer; core re-exports it with the one function that words any failure). It
// keeps its message as text, so no caller has to guess the encoding of what(), and the class
// name that failure reports and logs print on a line of their own.
class ErroZuk : public std::runtime_error {
public:
    explicit ErroZuk(const QString& mensagem, QString classe = QStringLiteral("Exception"))
        : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem),
          m_classe(std::move(classe)) {}

    const QString& mensagem() const { return m_mensagem; }
    const QString& classe() const { return m_classe; }

private:
    QString m_mensagem;
    QString m_classe;
};

} // namespace zuk
