/*
 * Rebuilds a captured exception's user-facing text by rethrowing it and catching it by type,
 * ErroZuk first.
 */
#include "Falhas.h"

namespace zuk {

QString MensagemDaFalha(const std::exception_ptr& falha) {
    try {
        std::rethrow_exception(falha);
    } catch (const ErroZuk& e) {
        return e.mensagem();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Falha desconhecida");
    }
}

} // namespace zuk
