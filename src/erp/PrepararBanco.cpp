/*
 * Sets up ZUK's own rows and tables in an ERP database, and reports whether they are there. The
 * program, user and access steps each pair one parameterised SELECT test with a list of seeds.
 * CriarSementes runs each test and inserts only when it finds no row. ConferirPreparacao runs the
 * same tests and only reports presence. The two tables are created only when the catalogue lacks
 * them, and the config table gets its default row only when it is empty. PrepararBanco refuses a
 * non-ERP database first, then runs the steps in order. No statement's error is caught here.
 */
#include "PrepararBanco.h"

#include "Consulta.h"
#include "core/Falhas.h"
#include "db/Query.h"

#include <QStringList>

#include <utility>
#include <vector>

namespace zuk {

namespace {

// One seed row: the values of the test's parameters and the INSERT that runs when the test
// finds nothing.
struct Semente {
    // Parameter name/value pairs, bound as strings to the step's test. ConferirPreparacao also
    // joins the values with '/' into the item's name, e.g. USUARIO=ZUKGERENTE and PROGRAMA=ZUK999E
    // give "acesso ZUKGERENTE/ZUK999E".
    std::vector<std::pair<const char*, const char*>> chave;
    // A complete literal statement that never reads chave. Its values must match the key by hand,
    // or the test keeps finding nothing on every run.
    const char* insercao;
};

// Each step's test and seeds, shared by the steps that create and the check that only looks.
struct Passo {
    // Named parameters here must match the names in every seed's chave, since Testar binds by
    // name.
    const char* teste;
    // Tested and inserted in vector order.
    std::vector<Semente> sementes;
};

// Only prepares the test: it sets the text first, then binds each pair onto that text. Opening is
// left to RetornaLinha, which closes again so the same object can take the next text.
void Testar(db::Query& consulta, const char* teste, const Semente& semente) {
    consulta.setSql(QString::fromLatin1(teste));
    for (const auto& [nome, valor] : semente.chave)
        consulta.setValue(QString::fromLatin1(nome), db::FieldKind::ftString,
                          QString::fromLatin1(valor));
}

// A parameterised test and the INSERT after it share one query object: the test is opened
// and closed, and only when it found nothing the object takes the INSERT; then the next test.
void CriarSementes(db::Connection& conexao, const Passo& passo) {
    // One query object serves the whole step, switching between test and insert texts.
    db::Query consulta(conexao);
    for (const Semente& semente : passo.sementes) {
        Testar(consulta, passo.teste, semente);
        // An existing row is never updated, so rows someone has edited stay as they were found.
        if (!RetornaLinha(consulta)) {
            // This replaces the test's text on the shared object. The next iteration's Testar puts
            // the test back before binding.
            consulta.setSql(QString::fromLatin1(semente.insercao));
            consulta.exec();
        }
    }
}

// Unparameterised tests and statements each run on a query object of their own.
bool Existe(db::Connection& conexao, const char* teste) {
    // True when the statement returns at least one row.
    db::Query consulta(conexao, QString::fromLatin1(teste));
    return RetornaLinha(consulta);
}

// For statements that return no rows: CREATE TABLE and the default INSERT.
void Executar(db::Connection& conexao, const char* comando) {
    db::Query consulta(conexao, QString::fromLatin1(comando));
    consulta.exec();
}

// A function-local static, built on first call and shared by CriarProgramas and ConferirPreparacao
// so both use the same tests. Its seeds are keyed by PROGRAMA alone.
const Passo& Programas() {
    static const Passo passo = {
        "SELECT 1 FROM DBA.TBGERPROGRAMAS WHERE PROGRAMA = :PROGRAMA",
        {{{{"PROGRAMA", "ZUK000E"}},
          "INSERT INTO DBA.TBGERPROGRAMAS (PROGRAMA, SISTEMA, TIPO, DESCRICAO, LIMITE_DIAS, "
          "PERMITEVINCULARIMPRESSO, DESCRICAOPESQUISA) VALUES ('ZUK000E', 'ZUK', 'E', 'USUARIO "
          "PADRAO ZUK', 32000, NULL, NULL)"},
         {{{"PROGRAMA", "ZUK999E"}},
          "INSERT INTO DBA.TBGERPROGRAMAS (PROGRAMA, SISTEMA, TIPO, DESCRICAO, LIMITE_DIAS, "
          "PERMITEVINCULARIMPRESSO, DESCRICAOPESQUISA) VALUES ('ZUK999E', 'ZUK', 'E', 'USUARIO "
          "GERENTE ZUK', 32000, NULL, NULL)"}}};
    return passo;
}

// The database computes the initial digests itself with HASH; the program never does.
const Passo& Usuarios() {
    // Keyed by NOME alone. A user row already there under that name is left as it is, hash
    // included.
    static const Passo passo = {
        "SELECT 1 FROM DBA.TBGERSENHA WHERE NOME = :NOME",
        {{{{"NOME", "ZUKGERENTE"}},
          "INSERT INTO DBA.TBGERSENHA (\"NIVEL\", \"NOME\", \"NOMECOMPLETO\", "
          "\"ACESSO\", \"MODULO_EXCLUSIVO\", \"SENHA\") VALUES (1, 'ZUKGERENTE', "
          "'ZUKGERENTE', 0, 'N', HASH('hv3r@KK', 'md5'))"},
         {{{"NOME", "ZUKUSUARIO"}},
          "INSERT INTO DBA.TBGERSENHA (\"NIVEL\", \"NOME\", \"NOMECOMPLETO\", "
          "\"ACESSO\", \"MODULO_EXCLUSIVO\", \"SENHA\") VALUES (1, 'ZUKUSUARIO', "
          "'ZUKUSUARIO', 0, 'N', HASH('hv3r@LL', 'md5'))"}}};
    return passo;
}

const Passo& Acessos() {
    // Keyed by the user/program pair, so a user with rows for other programs still gets this one.
    // ZUKGERENTE pairs with ZUK999E, ZUKUSUARIO with ZUK000E.
    static const Passo passo = {
        "SELECT 1 FROM DBA.TBGERACESSO WHERE USUARIO = :USUARIO AND PROGRAMA = :PROGRAMA",
        {{{{"USUARIO", "ZUKGERENTE"}, {"PROGRAMA", "ZUK999E"}},
          "INSERT INTO DBA.TBGERACESSO (\"USUARIO\", \"EMPRESA\", \"SISTEMA\", \"INCLUIR\", "
          "\"EXCLUIR\", \"CONSULTAR\", \"RELATORIO\", \"ESPECIAIS\", \"PROGRAMA\", \"ALTERAR\", "
          "\"LIMITE_DIAS\", \"USUARIO_LIBEROU\") VALUES ('ZUKGERENTE', '001', 'ZUK', 'N', 'N', "
          "'N', 'N', 'S', 'ZUK999E', 'N', 32000, 'ZUK')"},
         {{{"USUARIO", "ZUKUSUARIO"}, {"PROGRAMA", "ZUK000E"}},
          "INSERT INTO DBA.TBGERACESSO (\"USUARIO\", \"EMPRESA\", \"SISTEMA\", \"INCLUIR\", "
          "\"EXCLUIR\", \"CONSULTAR\", \"RELATORIO\", \"ESPECIAIS\", \"PROGRAMA\", \"ALTERAR\", "
          "\"LIMITE_DIAS\", \"USUARIO_LIBEROU\") VALUES ('ZUKUSUARIO', '001', 'ZUK', 'N', 'N', "
          "'N', 'N', 'S', 'ZUK000E', 'N', 32000, 'ZUK')"}}};
    return passo;
}

// Catalogue tests by table name only. ConferirPreparacao reuses them for its two table items.
constexpr const char* kTesteTabelaParametros =
    "SELECT 1 FROM SYS.SYSTABLE WHERE table_name = 'TBZUKPARAMETROS'";
constexpr const char* kTesteTabelaConfig =
    "SELECT 1 FROM SYS.SYSTABLE WHERE table_name = 'TBZUKCONFIG'";

} // namespace

// An existing table is never altered, so one with different columns stays as found.
void CriarTabelaParametros(db::Connection& conexao) {
    if (Existe(conexao, kTesteTabelaParametros))
        return;
    Executar(conexao,
             "CREATE TABLE TBZUKPARAMETROS (    Usuario VARCHAR(50) NOT NULL,     "
             "CadastrosGerais_Replicar BIT DEFAULT 0,     CadastrosGerais_Atualizar BIT DEFAULT "
             "0,     CadastrosGerais_NCMReplicar BIT DEFAULT 0,     CadastrosGerais_NCMAtualizar "
             "BIT DEFAULT 0,     CadastrosGerais_CentroDeCusto BIT DEFAULT 0,     "
             "CadastrosGerais_InfoContabil BIT DEFAULT 0,     Clientes_Replicar BIT DEFAULT 0,    "
             " Clientes_Atualizar BIT DEFAULT 0,     Clientes_Regra BIT DEFAULT 0,     "
             "Produtos_Replicar BIT DEFAULT 0,     Produtos_Atualizar BIT DEFAULT 0,     "
             "Produtos_Custo BIT DEFAULT 0,     Produtos_Almox BIT DEFAULT 0,     Preco_Replicar "
             "BIT DEFAULT 0,     Preco_Atualizar BIT DEFAULT 0,     Forprod_Replicar BIT DEFAULT "
             "0,     Forprod_Atualizar BIT DEFAULT 0,     Entrada_Replicar BIT DEFAULT 0,     "
             "ComboBoxID INT DEFAULT 9,     PRIMARY KEY (Usuario) )");
}

// Thin wrappers so each seed step can be called on its own.
void CriarProgramas(db::Connection& conexao) {
    CriarSementes(conexao, Programas());
}

void CriarUsuarios(db::Connection& conexao) {
    CriarSementes(conexao, Usuarios());
}

void CriarAcessos(db::Connection& conexao) {
    CriarSementes(conexao, Acessos());
}

void CriarTabelaConfig(db::Connection& conexao) {
    // Only the creation is conditional; the default-row tests below run either way.
    if (!Existe(conexao, kTesteTabelaConfig))
        Executar(conexao,
                 "CREATE TABLE TBZUKCONFIG (    Config_CentroDeCusto BIT DEFAULT 0,     "
                 "Config_Custo BIT DEFAULT 0,     Config_Almox BIT DEFAULT 0,     "
                 "Config_ForcaCondicaoPagamento BIT DEFAULT 1,     Config_RegraICMS BIT DEFAULT "
                 "0,     Config_ForcaRegraComercial BIT DEFAULT 1,     Config_Acessos BIT DEFAULT "
                 "0,     Config_Usuarios BIT DEFAULT 0,     Config_DesabilitaTrigger BIT DEFAULT "
                 "1,     Config_VersaoAntiga BIT DEFAULT 0,     Config_InfoContabil BIT DEFAULT "
                 "0,     Config_EmpOficial VARCHAR(3) DEFAULT '001',     Config_EmpContingencia "
                 "VARCHAR(3) DEFAULT '001',     PRIMARY KEY (Config_EmpOficial))");
    // A '001' row means the default is already there.
    if (Existe(conexao, "SELECT 1 FROM TBZUKCONFIG WHERE Config_EmpOficial = '001'"))
        return;
    // The configuration is one row. Once a manager has saved another official company, the
    // '001' test finds nothing; a second default row would then make every later save (which
    // writes every row) fail on the key, so the default goes in only into an empty table.
    if (Existe(conexao, "SELECT 1 FROM TBZUKCONFIG"))
        return;
    // The values repeat the column defaults, e.g. 1 for Config_ForcaCondicaoPagamento and
    // Config_DesabilitaTrigger.
    Executar(conexao,
             "INSERT INTO TBZUKCONFIG (    Config_CentroDeCusto,     Config_Custo,     "
             "Config_Almox,     Config_ForcaCondicaoPagamento,     Config_RegraICMS,     "
             "Config_ForcaRegraComercial,     Config_Acessos,     Config_Usuarios,     "
             "Config_DesabilitaTrigger,     Config_VersaoAntiga,     Config_InfoContabil,     "
             "Config_EmpOficial,     Config_EmpContingencia) VALUES (    0,     0,     0,     1,  "
             "   0,     1,     0,     0,     1,     0,     0,     '001',     '001' )");
}

namespace {

// The names among `tabelas` that the database's catalogue lacks, each with "DBA.".
QStringList TabelasFaltando(db::Connection& conexao, std::initializer_list<const char*> tabelas) {
    // The result follows the input order. For a database holding only TBGERSENHA it is
    // "DBA.TBGERPROGRAMAS", "DBA.TBGERACESSO", "DBA.TBGERSCRIPT".
    QStringList faltam;
    for (const char* tabela : tabelas) {
        db::Query q(conexao,
                    QStringLiteral("SELECT 1 FROM SYS.SYSTABLE WHERE table_name = :table_name"));
        q.setValue(QStringLiteral("table_name"), db::FieldKind::ftString,
                   QString::fromLatin1(tabela));
        q.open();
        // eof straight after open means the catalogue has no row for that name.
        if (q.eof())
            faltam << QStringLiteral("DBA.") + QString::fromLatin1(tabela);
    }
    return faltam;
}

} // namespace

// Every missing table is named in one message, not just the first.
void ConferirBancoErp(db::Connection& conexao) {
    const QStringList faltam =
        TabelasFaltando(conexao, {"TBGERSENHA", "TBGERPROGRAMAS", "TBGERACESSO", "TBGERSCRIPT"});
    if (!faltam.isEmpty())
        throw ErroEsquema(
            QStringLiteral("O banco \"%1\" não parece ser um banco de dados do ERP: não tem "
                           "%2. Nada foi gravado nele; confira o nome do banco.")
                .arg(conexao.definition().database, faltam.join(QStringLiteral(", "))));
}

void ConferirPreparacaoZuk(db::Connection& conexao) {
    // The ERP check runs first, so a wrong database gets the ERP message rather than the ZUK one.
    ConferirBancoErp(conexao);
    const QStringList faltam = TabelasFaltando(conexao, {"TBZUKPARAMETROS", "TBZUKCONFIG"});
    if (!faltam.isEmpty())
        throw ErroEsquema(
            QStringLiteral("O ZUK ainda não foi preparado no banco \"%1\": não tem %2. Entre uma "
                           "vez pela janela ou com \"zukcli plano\", que cria as tabelas do ZUK, "
                           "e repita; nada foi gravado.")
                .arg(conexao.definition().database, faltam.join(QStringLiteral(", "))));
}

void PrepararBanco(db::Connection& conexao) {
    // Refuses before any statement writes, so a wrong database is left untouched.
    ConferirBancoErp(conexao);
    CriarTabelaParametros(conexao);
    CriarProgramas(conexao);
    CriarUsuarios(conexao);
    CriarAcessos(conexao);
    // Runs after CriarAcessos. Access rows come after the users and programs they name.
    CriarTabelaConfig(conexao);
}

QList<ItemPreparacao> ConferirPreparacao(db::Connection& conexao) {
    // The two table items come first, then the seeds in step order.
    QList<ItemPreparacao> itens{
        {QStringLiteral("tabela TBZUKPARAMETROS"), Existe(conexao, kTesteTabelaParametros)},
        {QStringLiteral("tabela TBZUKCONFIG"), Existe(conexao, kTesteTabelaConfig)}};
    const std::pair<const char*, const Passo*> passos[] = {
        {"programa", &Programas()}, {"usuário", &Usuarios()}, {"acesso", &Acessos()}};
    // One query for every seed test. RetornaLinha closes the query after each one.
    db::Query consulta(conexao);
    for (const auto& [tipo, passo] : passos)
        for (const Semente& semente : passo->sementes) {
            Testar(consulta, passo->teste, semente);
            QStringList chave;
            for (const auto& par : semente.chave)
                chave << QString::fromLatin1(par.second);
            // The name is the type, a space, then the key values joined by '/', e.g. "programa
            // ZUK000E". fromUtf8 keeps the accented letter of "usuário".
            itens.append({QString::fromUtf8(tipo) + QLatin1Char(' ') + chave.join(QLatin1Char('/')),
                          RetornaLinha(consulta)});
        }
    return itens;
}

} // namespace zuk
