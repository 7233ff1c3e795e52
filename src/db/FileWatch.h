#pragma once

#include <QString>

namespace zuk::db {

// Tells cheaply whether anything may have happened to a file's name since the last look: on
// Linux an inotify queue on the file (its links, its name, its removal) and on its folder; where
// there is none, every look answers yes and the caller does the full check each time.
class FileWatch {
public:
    explicit FileWatch(const QString& path);
    ~FileWatch();
    FileWatch(const FileWatch&) = delete;
    FileWatch& operator=(const FileWatch&) = delete;

    // True at the first call, and whenever something was reported since the previous one.
    bool changed();

private:
    int m_fd = -1;
    bool m_first = true;
};

} // namespace zuk::db
