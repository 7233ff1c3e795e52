/*
 * Keeps the scope; the message and class name go to ErroZuk.
 */
#include "DbError.h"

namespace zuk::db {

DbError::DbError(const QString& message, QString className, Scope scope)
    : ErroZuk(message, std::move(className)), m_scope(scope) {}

} // namespace zuk::db
