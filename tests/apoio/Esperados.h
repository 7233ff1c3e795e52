#pragma once

#include <QString>

namespace zuk::teste {

// The whole text of an expected-output file (a golden file, e.g. the SQL a function must
// build), byte for byte as UTF-8: no newline is added or taken away. A test folder's files
// live under its dados/, whose path each test receives as ZUK_PASTA_DADOS. Throws
// std::runtime_error when the file cannot be read.
QString LerEsperado(const QString& arquivo);

} // namespace zuk::teste
