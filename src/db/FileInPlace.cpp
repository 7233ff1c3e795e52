/*
 * Throws a connection-level error once the database file has been removed or replaced, consulting
 * the file system only when the watch reports a change.
 */
#include "FileInPlace.h"

#include "DbError.h"

#include <QDir>

namespace zuk::db {

FileInPlace::FileInPlace(QString path, QString errorClass, std::function<bool()> moved)
    : m_path(std::move(path)), m_errorClass(std::move(errorClass)), m_moved(std::move(moved)) {}

FileInPlace::~FileInPlace() = default;

void FileInPlace::check() {
    if (!m_gone) {
        if (!m_watch)
            m_watch = std::make_unique<FileWatch>(m_path);
        // The watch's first changed() answers true, so the first check always asks `moved`; a file
        // found gone keeps m_gone set, and every later check throws at once.
        if (!m_watch->changed() || !m_moved())
            return;
        m_gone = true;
    }
    throw DbError(QStringLiteral("O arquivo do banco de dados foi removido ou substituído: ") +
                      QDir::toNativeSeparators(m_path),
                  m_errorClass, DbError::Scope::Connection);
}

} // namespace zuk::db
