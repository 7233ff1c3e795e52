/*
 * Turns a captured exception into the text shown to the user by rethrowing it and matching its
 * type in order.
 */
#include "falhas.h"

#include "db/db_error.h"
#include "parada.h"

namespace zuk {

QString MensagemDaFalha(const std::exception_ptr& falha) {
    try {
        std::rethrow_exception(falha);
    } catch (const db::DbError& e) {
        return e.message();
    } catch (const ReplicacaoInterrompida& e) {
        return e.mensagem();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        // Any other thrown type gets a fixed message.
        return QStringLiteral("Falha desconhecida");
    }
}

} // namespace zuk
