#pragma once

#include "core/LiteralSQL.h"
#include "EntradasPlano.h"
#include "replication/Limpeza.h"

#include <QString>
#include <QStringList>

namespace zuk {

// The clean-ups that "Força Cond. Pag." and "Força Reg. Comercial" ask for: the contingency
// company's rule rows are emptied before the plan copies them again. Each text is completed
// with the quoted company code.
inline constexpr const char* kLimpezaCondicaoPagamento =
    "DELETE FROM  DBA.TBESTLIGCONDICAO WHERE EMPRESA = ";
inline constexpr const char* kLimpezasRegraComercial[] = {
    "DELETE FROM  DBA.TBVENREGRACOMERCIALALM WHERE EMPRESA = ",
    "DELETE FROM  DBA.TBVENREGRACOMERCIALCPG WHERE EMPRESA = ",
    "DELETE FROM  DBA.TBVENREGRACOMERCIALNAT WHERE EMPRESA = ",
    "DELETE FROM  DBA.TBVENREGRACOMERCIALTAB WHERE EMPRESA = ",
    "DELETE FROM  DBA.TBVENREGRACOMERCIALCOM WHERE EMPRESA = ",
};

// The clean-up statements the configuration asks for, in the order they must run: the
// payment-condition links first, then the five commercial-rule tables; each with the table it
// empties (not yet marked to run or skip: the plan decides).
Limpezas LimpezasDestino(const EntradasPlano& e);

// The statements alone, in order.
QStringList TextosLimpezas(const Limpezas& limpezas);

} // namespace zuk
