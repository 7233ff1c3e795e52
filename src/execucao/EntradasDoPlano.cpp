/*
 * Fills an EntradasPlano by walking kControlesPlano, each entry naming a control and the
 * EntradasPlano member to set. Each control's name is resolved through the two tables of
 * ControlesSessao.h to the parameter or configuration switch it holds.
 */
#include "EntradasDoPlano.h"

#include "ControlesSessao.h"

#include <cstring>
#include <stdexcept>

namespace zuk {

namespace {

// Linear search, parameters first. An unknown name throws logic_error, so a plan control with no
// column fails on the first call instead of reading as false.
bool EstadoDoControle(const char* nome, const TConfiguracao& c, const TParametros& p) {
    for (const ControleParametro& item : kControlesParametros)
        if (std::strcmp(item.nome, nome) == 0)
            return p.*item.parametro;
    for (const ControleConfiguracao& item : kControlesConfiguracao)
        if (std::strcmp(item.nome, nome) == 0)
            return c.*item.configuracao;
    throw std::logic_error(std::string("nenhuma coluna guarda o controle ") + nome);
}

} // namespace

EntradasPlano EntradasDoPlano(const TConfiguracao& configuracao, const TParametros& parametros,
                              const QString& EmpresaContingencia) {
    EntradasPlano e;
    for (const ControlePlano& controle : kControlesPlano)
        e.*controle.membro = EstadoDoControle(controle.nome, configuracao, parametros);
    e.EmpresaContingencia = EmpresaContingencia;
    return e;
}

} // namespace zuk
