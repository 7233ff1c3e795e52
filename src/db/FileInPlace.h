#pragma once

#include "FileWatch.h"

#include <QString>

#include <functional>
#include <memory>

namespace zuk::db {

// Whether an open database file is still where it was opened. An open file that was deleted or
// replaced still takes writes, and they would be lost without a word. Asking the file system
// costs a stat() of the path; a watch tells for less whether it is worth asking, and a file once
// gone stays gone for this connection. Serves both backends that write into a SQLite file.
class FileInPlace {
public:
    // `moved` asks the file system whether the path no longer leads to the open file.
    FileInPlace(QString path, QString errorClass, std::function<bool()> moved);
    ~FileInPlace();

    // Throws a connection-level DbError when the file was deleted, renamed or replaced.
    void check();

private:
    QString m_path;
    QString m_errorClass;
    std::function<bool()> m_moved;
    std::unique_ptr<FileWatch> m_watch; // made at the first check
    bool m_gone = false;
};

} // namespace zuk::db
