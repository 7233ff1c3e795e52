#pragma once

#include <exception>
#include <QString>

namespace zuk {

// The message of a failure as the user is told it: the database's text for a database error,
// the system's own text for the others.
QString MensagemDaFalha(const std::exception_ptr& falha);

} // namespace zuk
