#pragma once

#include "ErroZuk.h"

#include <QString>

namespace zuk::db {

// Every failure of the data layer: the database's own message, and a class name that error
// reports print on a line of their own.
class DbError : public ErroZuk {
public:
    // What failed: the statement (its values, its text, the rows it touches), or the
    // connection or database itself (locked, read-only, full, corrupt, gone, unreachable), in
    // which case no other statement on it will fare better.
    enum class Scope { Statement, Connection };

    explicit DbError(const QString& message, QString className = QStringLiteral("EDatabaseError"),
                     Scope scope = Scope::Statement);

    const QString& message() const { return mensagem(); }
    const QString& className() const { return classe(); }
    Scope scope() const { return m_scope; }
    bool connectionFailure() const { return m_scope == Scope::Connection; }

private:
    Scope m_scope;
};

} // namespace zuk::db
