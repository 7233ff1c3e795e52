/*
 * Reads and writes one user's row of TBZUKPARAMETROS. LerParametrosUsuario looks the row up
 * through BuscarParametrosUsuario and creates it on a first login; GravarParametros stores the
 * eighteen switches and GravarFiltro the filter position, each with its own statement, so saving
 * one never touches the other. The kColunasParametros table binds every switch to its column for
 * loading, inserting and updating. CalcularLinhasVisiveis derives which optional rows appear from
 * the system configuration, not from the user's row.
 */
#include "Parametros.h"

#include "Consulta.h"
#include "core/Falhas.h"
#include "db/Query.h"

namespace zuk {

// Differs from a default TParametros only in Entrada_Replicar; ComboBoxID stays 9 ("Geral").
TParametros ParametrosIniciaisTela() {
    TParametros parametros;
    parametros.Entrada_Replicar = true;
    return parametros;
}

// Same scan as CaixaConfiguracao, over the eighteen switches.
bool* ChaveParametro(TParametros& parametros, const QString& coluna) {
    for (const ColunaParametro& c : kColunasParametros)
        if (coluna.compare(QLatin1String(c.coluna), Qt::CaseInsensitive) == 0)
            return &(parametros.*c.chave);
    return nullptr;
}

std::optional<TParametros> BuscarParametrosUsuario(db::Connection& conexao,
                                                   const QString& usuario) {
    // The user name is bound, not spliced into the text; with several rows for one user only the
    // first read is used.
    db::Query consulta(conexao,
                       QStringLiteral("SELECT * FROM tbzukparametros WHERE usuario = :usuario"));
    consulta.setValue(QStringLiteral("usuario"), db::FieldKind::ftString, usuario);
    consulta.open();
    if (consulta.eof())
        return std::nullopt;
    TParametros parametros;
    for (const ColunaParametro& c : kColunasParametros)
        parametros.*c.chave = consulta.field(QLatin1String(c.coluna)).asBoolean();
    parametros.ComboBoxID = consulta.field(QStringLiteral("ComboBoxID")).asInteger();
    return parametros;
}

std::optional<TParametros> LerParametrosUsuario(db::Connection& conexao, const QString& usuario) {
    // A row that exists is returned as read, with nothing written.
    if (std::optional<TParametros> parametros = BuscarParametrosUsuario(conexao, usuario))
        return parametros;
    db::Query consulta(
        conexao,
        QStringLiteral(
            "INSERT INTO tbzukparametros (usuario, CadastrosGerais_Replicar, "
            "CadastrosGerais_Atualizar, CadastrosGerais_NCMReplicar, CadastrosGerais_NCMAtualizar, "
            "CadastrosGerais_CentroDeCusto, CadastrosGerais_InfoContabil, Clientes_Replicar, "
            "Clientes_Atualizar, Clientes_Regra, Produtos_Replicar, Produtos_Atualizar, "
            "Produtos_Custo, Produtos_Almox, Preco_Replicar, Preco_Atualizar, Forprod_Replicar, "
            "Forprod_Atualizar, Entrada_Replicar, ComboBoxID) VALUES (:usuario, "
            ":CadastrosGerais_Replicar, :CadastrosGerais_Atualizar, :CadastrosGerais_NCMReplicar, "
            ":CadastrosGerais_NCMAtualizar, :CadastrosGerais_CentroDeCusto, "
            ":CadastrosGerais_InfoContabil, :Clientes_Replicar, :Clientes_Atualizar, "
            ":Clientes_Regra, :Produtos_Replicar, :Produtos_Atualizar, :Produtos_Custo, "
            ":Produtos_Almox, :Preco_Replicar, :Preco_Atualizar, :Forprod_Replicar, "
            ":Forprod_Atualizar, :Entrada_Replicar, :ComboBoxID)"));
    // A default TParametros, so the stored row has Entrada_Replicar off, while the screen, kept as
    // is by the nullopt answer, still shows ParametrosIniciaisTela with it on until the user
    // saves.
    const TParametros novo;
    consulta.setValue(QStringLiteral("usuario"), db::FieldKind::ftString, usuario);
    // Each name must have a matching column and placeholder in the INSERT above.
    for (const ColunaParametro& c : kColunasParametros)
        consulta.setValue(QLatin1String(c.coluna), db::FieldKind::ftBoolean, novo.*c.chave);
    consulta.setValue(QStringLiteral("ComboBoxID"), db::FieldKind::ftInteger, novo.ComboBoxID);
    consulta.exec();
    // nullopt even after the insert; the next call finds the new row.
    return std::nullopt;
}

TVisibilidadeLinhas CalcularLinhasVisiveis(const TConfiguracao& configuracao) {
    // Positional initialisation follows TVisibilidadeLinhas' member order (centre of cost,
    // accounting info, cost, stock), which differs from the configuration's own order, so a
    // reordering of either struct must be mirrored here.
    return {configuracao.Config_CentroDeCusto, configuracao.Config_InfoContabil,
            configuracao.Config_Custo, configuracao.Config_Almox};
}

bool GravarParametros(db::Connection& conexao, const QString& usuario,
                      const TParametros& parametros, Mensagens& mensagens) {
    // The query's construction is inside the try too, so its errors are also reported instead of
    // thrown.
    try {
        db::Query consulta(
            conexao,
            QStringLiteral(
                "UPDATE tbzukparametros SET CadastrosGerais_Replicar = :CadastrosGerais_Replicar, "
                "    CadastrosGerais_Atualizar = :CadastrosGerais_Atualizar,     "
                "CadastrosGerais_NCMReplicar = :CadastrosGerais_NCMReplicar,     "
                "CadastrosGerais_NCMAtualizar = :CadastrosGerais_NCMAtualizar,     "
                "CadastrosGerais_CentroDeCusto = :CadastrosGerais_CentroDeCusto,     "
                "CadastrosGerais_InfoContabil = :CadastrosGerais_InfoContabil,     "
                "Clientes_Replicar = :Clientes_Replicar,     Clientes_Atualizar = "
                ":Clientes_Atualizar,     Clientes_Regra = :Clientes_Regra,     Produtos_Replicar "
                "= :Produtos_Replicar,     Produtos_Atualizar = :Produtos_Atualizar,     "
                "Produtos_Custo = :Produtos_Custo,     Produtos_Almox = :Produtos_Almox,     "
                "Preco_Replicar = :Preco_Replicar,     Preco_Atualizar = :Preco_Atualizar,     "
                "Forprod_Replicar = :Forprod_Replicar,     Forprod_Atualizar = "
                ":Forprod_Atualizar,     Entrada_Replicar = :Entrada_Replicar WHERE usuario = "
                ":usuario"));
        // ComboBoxID is neither in the statement nor bound, so the filter position in the row is
        // left as it is.
        consulta.setValue(QStringLiteral("usuario"), db::FieldKind::ftString, usuario);
        for (const ColunaParametro& c : kColunasParametros)
            consulta.setValue(QLatin1String(c.coluna), db::FieldKind::ftBoolean,
                              parametros.*c.chave);
        // The count of changed rows is not checked: true means the statement ran, not that the
        // user had a row.
        consulta.exec();
        mensagens.mostrarMensagem(kMensagemParametrosSalvos);
        return true;
    } catch (const std::exception&) {
        mensagens.mostrarMensagem(kPrefixoErroParametros +
                                  MensagemDaFalha(std::current_exception()));
        return false;
    }
}

bool GravarFiltro(db::Connection& conexao, const QString& usuario, int posicao,
                  Mensagens& mensagens) {
    try {
        db::Query consulta(conexao, QStringLiteral("UPDATE tbzukparametros SET  ComboBoxID = "
                                                   ":ComboBoxID WHERE usuario = :usuario"));
        // The position is stored as given, with no range check; DataFiltroPosicao later treats a
        // position outside 0..9 as today.
        consulta.setValue(QStringLiteral("ComboBoxID"), db::FieldKind::ftInteger, posicao);
        consulta.setValue(QStringLiteral("usuario"), db::FieldKind::ftString, usuario);
        consulta.exec();
        // Success is silent, unlike GravarParametros.
        return true;
    } catch (const std::exception&) {
        mensagens.mostrarMensagem(kPrefixoErroFiltro + MensagemDaFalha(std::current_exception()));
        return false;
    }
}

} // namespace zuk
