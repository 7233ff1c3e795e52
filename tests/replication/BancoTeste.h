#pragma once

#include "apoio/ParDemo.h"
#include "core/uConfiguracao.h"
#include "core/uGlobals.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>

// Shared by the engine tests: the demo pair opened as the system opens it, and table contents
// read straight from the files, value by value with SQLite's own storage class, so that a
// difference in type, byte or NULL shows.
namespace zuk::teste {

inline void Conectar() {
    zuk::CriarConexao(zuk::SlotConexao::Origem, zuk::teste::ParDemo::nomeOrigem(), QString());
    zuk::CriarConexao(zuk::SlotConexao::Destino, zuk::teste::ParDemo::nomeContingencia(),
                      QString());
}

// The process-wide state as a fresh program start leaves it.
inline void EstadoInicial() {
    zuk::G().EmpresaOficial = QStringLiteral("001");
    zuk::G().TotalRegistros = 0;
    zuk::G().argumentos = {};
}

inline QStringList Colunas(const QString& arquivo, const QString& tabela, bool soChave = false) {
    QStringList nomes;
    for (const QVariantList& l : zuk::teste::Linhas(
             arquivo,
             QStringLiteral("SELECT name, pk FROM pragma_table_info('%1') ORDER BY pk, cid")
                 .arg(tabela)))
        if (!soChave || l[1].toLongLong() > 0)
            nomes << l[0].toString();
    return nomes;
}

// Every row of a table as "key -> typeof:quote of each column", e.g. "integer:7|text:'Inês'".
// A row holding a text that is not valid UTF-8 shows as the hex of its bytes.
inline QMap<QString, QString> Conteudo(const QString& arquivo, const QString& tabela,
                                       const QString& condicao = QString()) {
    auto expressao = [](const QStringList& nomes) {
        QStringList partes;
        for (const QString& c : nomes)
            partes << QStringLiteral("typeof(\"%1\")||':'||quote(\"%1\")").arg(c);
        return partes.join(QStringLiteral("||'|'||"));
    };
    QString sql = QStringLiteral("SELECT %1, %2 FROM %3")
                      .arg(expressao(Colunas(arquivo, tabela, true)),
                           expressao(Colunas(arquivo, tabela)), tabela);
    if (!condicao.isEmpty())
        sql += QStringLiteral(" WHERE ") + condicao;
    const auto texto = [](const QVariant& v) {
        return v.typeId() == QMetaType::QByteArray
                   ? QStringLiteral("bytes:") + QString::fromLatin1(v.toByteArray().toHex())
                   : v.toString();
    };
    QMap<QString, QString> linhas;
    for (const QVariantList& l : zuk::teste::Linhas(arquivo, sql))
        linhas.insert(texto(l[0]), texto(l[1]));
    return linhas;
}

// The logs folder is relative to the working directory: each test that writes logs gets a
// folder of its own and the previous working directory back.
class PastaDeTrabalho {
public:
    explicit PastaDeTrabalho(bool comLogs = true) : m_antes(QDir::currentPath()) {
        if (comLogs)
            QDir(m_pasta.path()).mkdir(QStringLiteral("logs"));
        QDir::setCurrent(m_pasta.path());
    }
    ~PastaDeTrabalho() { QDir::setCurrent(m_antes); }
    PastaDeTrabalho(const PastaDeTrabalho&) = delete;
    PastaDeTrabalho& operator=(const PastaDeTrabalho&) = delete;
    QString caminho(const QString& relativo) const { return m_pasta.filePath(relativo); }
    QStringList logs() const {
        return QDir(m_pasta.filePath(QStringLiteral("logs"))).entryList(QDir::Files, QDir::Name);
    }

private:
    QTemporaryDir m_pasta;
    QString m_antes;
};

} // namespace zuk::teste
