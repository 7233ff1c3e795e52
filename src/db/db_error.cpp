/*
 * Builds the data-layer exception, passing the message to std::runtime_error as UTF-8.
 */
#include "db_error.h"

namespace zuk::db {

DbError::DbError(const QString& message, QString className, Scope scope)
    : std::runtime_error(message.toStdString()), m_message(message),
      m_className(std::move(className)), m_scope(scope) {}

} // namespace zuk::db
