/*
 * Uppercases the input in place and accepts every string.
 */
#include "ValidadorMaiusculas.h"

namespace zuk {

QValidator::State ValidadorMaiusculas::validate(QString& entrada, int&) const {
    entrada = entrada.toUpper();
    return Acceptable;
}

} // namespace zuk
