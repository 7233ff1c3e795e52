#pragma once

// Support for the ERP integration tests: a fresh demo pair per test, the two connections
// the program uses, and direct SQLite access to arrange and inspect the files behind them.

#include "apoio/GravadorMensagens.h"
#include "apoio/ParDemo.h"
#include "core/Progresso.h"
#include "core/uConfiguracao.h"
#include "db/DbError.h"
#include "db/Query.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QTest>

namespace zuk::teste {

enum class Lado { Origem, Destino };

class ParErp {
public:
    static inline const QString kUsuarioSemAcesso =
        QString::fromLatin1(demo::kUsuarioSemAcesso.data(), demo::kUsuarioSemAcesso.size());
    static inline const QString kSenhaSemAcesso = QString::fromLatin1(
        demo::kSenhaUsuarioSemAcesso.data(), demo::kSenhaUsuarioSemAcesso.size());

    ParErp() { reiniciar(); }
    ~ParErp() { LiberarConexoes(); }

    db::Connection& origem() { return ConexaoOrigem(); }
    db::Connection& destino() { return ConexaoDestino(); }

    // A program start: both connections defined afresh (the old ones closed and released).
    void reiniciar() {
        CriarConexao(SlotConexao::Origem, teste::ParDemo::nomeOrigem(),
                     QStringLiteral("localhost"));
        CriarConexao(SlotConexao::Destino, teste::ParDemo::nomeContingencia(),
                     QStringLiteral("localhost"));
    }

    // The connection may read but no longer write, as a database login without those rights.
    void somenteLeitura(Lado lado) {
        db::Connection& conexao = lado == Lado::Origem ? origem() : destino();
        db::Query(conexao, QStringLiteral("SELECT count(*) FROM SYS.SYSTABLE")).open();
        db::Query(conexao, QStringLiteral("PRAGMA query_only = 1")).exec();
    }
    QString mensagemSomenteLeitura() const {
        return QStringLiteral("attempt to write a readonly database");
    }

    void executar(Lado lado, const QString& sql) { teste::Executar(arquivo(lado), sql); }

    // The first column of every row, as text ("NULL" for NULL).
    QStringList coluna(Lado lado, const QString& sql) {
        QStringList valores;
        for (const QVariantList& linha : teste::Linhas(arquivo(lado), sql))
            valores.append(linha.first().isNull() ? QStringLiteral("NULL")
                                                  : linha.first().toString());
        return valores;
    }
    qint64 inteiro(Lado lado, const QString& sql) {
        return teste::Linhas(arquivo(lado), sql).first().first().toLongLong();
    }
    bool existeTabela(Lado lado, const QString& tabela) {
        return teste::Contar(arquivo(lado), QStringLiteral("sqlite_master"),
                             QStringLiteral("type = 'table' AND name = '%1'").arg(tabela)) == 1;
    }

    // An ERP user with a password digest stored as the server writes it (lower case) and one
    // access row per program code given.
    void criarUsuario(const QString& nome, const QString& senha, const QStringList& programas) {
        const QString digesto = QString::fromLatin1(
            QCryptographicHash::hash(senha.toUtf8(), QCryptographicHash::Md5).toHex());
        executar(Lado::Origem, QStringLiteral("INSERT INTO TBGERSENHA (NOME, NIVEL, NOMECOMPLETO, "
                                              "SENHA) VALUES ('%1', 1, '%1', '%2')")
                                   .arg(nome, digesto));
        for (const QString& programa : programas)
            executar(Lado::Origem,
                     QStringLiteral("INSERT INTO TBGERACESSO (USUARIO, EMPRESA, PROGRAMA, SISTEMA) "
                                    "VALUES ('%1', '001', '%2', 'ZUK')")
                         .arg(nome, programa));
    }

    // The newest script of type 1 carries `versao`; an empty text leaves no script of type 1.
    void definirVersao(Lado lado, const QString& versao) {
        executar(lado, QStringLiteral("DELETE FROM TBGERSCRIPT WHERE TIPO_SCRIPT = 1"));
        if (!versao.isEmpty())
            executar(lado, QStringLiteral("INSERT INTO TBGERSCRIPT (ID, VERSAO_APLICATIVO, "
                                          "TIPO_SCRIPT, DATA_EXECUCAO) SELECT "
                                          "ifnull(max(ID), 0) + 1, '%1', 1, '2030-01-01 "
                                          "00:00:00' FROM TBGERSCRIPT")
                               .arg(versao));
    }

    // The company register holds exactly these tax numbers, in this row order (codes 001...).
    void definirEmpresas(Lado lado, const QStringList& cgcs) {
        executar(lado, QStringLiteral("DELETE FROM TBGEREMPRESA"));
        for (int i = 0; i < cgcs.size(); ++i)
            executar(lado, QStringLiteral("INSERT INTO TBGEREMPRESA (CODIGO, CGC, RAZAO_SOCIAL) "
                                          "VALUES ('%1', '%2', 'Empresa %1')")
                               .arg(i + 1, 3, 10, QLatin1Char('0'))
                               .arg(cgcs.at(i)));
    }

private:
    QString arquivo(Lado lado) const {
        return lado == Lado::Origem ? m_par.origem() : m_par.contingencia();
    }

    teste::ParDemo m_par;
};

} // namespace zuk::teste
