#pragma once

#include <QString>
#include <stdexcept>

namespace zuk::db {

// Every failure of the data layer: the database's own message, and a class name that error
// reports print on a line of their own.
class DbError : public std::runtime_error {
public:
    explicit DbError(const QString& message, QString className = QStringLiteral("EDatabaseError"));

    const QString& message() const { return m_message; }
    const QString& className() const { return m_className; }

private:
    QString m_message;
    QString m_className;
};

} // namespace zuk::db
