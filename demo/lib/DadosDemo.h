#pragma once

#include <array>
#include <string_view>

// Fixed facts of the demo ERP that tests and people rely on.
namespace zuk::demo {

// Application version of both databases: the newest update script of type 1.
inline constexpr std::string_view kVersaoAplicativo = "12.4.1.077";

// The two companies, in the order both databases list them.
inline constexpr std::array<std::string_view, 2> kEmpresas = {"001", "002"};
inline constexpr std::array<std::string_view, 2> kCgcEmpresas = {"12.345.678/0001-95",
                                                                 "12.345.678/0002-76"};

// An ERP user that can log in to the ERP but has no access row for the system's programs.
// Its password digest is stored in lower case, as the server's HASH function writes it.
inline constexpr std::string_view kUsuarioSemAcesso = "OPERADOR";
inline constexpr std::string_view kSenhaUsuarioSemAcesso = "Operador@2024";

// Every other ERP user's password is "senha" followed by the user name ("senhaMARIA").
inline constexpr std::array<std::string_view, 8> kUsuariosErp = {
    "ADMIN", "MARIA", "JOAO", "CAIXA01", "GERENTE", "ESTOQUE", "FINANCEIRO", "OPERADOR"};

// Login whose option row switches the contingency database's triggers.
inline constexpr std::string_view kLoginBanco = "GRELMO";

} // namespace zuk::demo
