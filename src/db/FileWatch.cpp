#include "FileWatch.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace zuk::db {

FileWatch::FileWatch(const QString& path) {
#ifdef Q_OS_LINUX
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return;
    // removing the last name, or renaming another file over it, changes the open file's link
    // count (IN_ATTRIB); the folder itself may go as well
    const QByteArray file = QFile::encodeName(path);
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    if (inotify_add_watch(m_fd, file.constData(), IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF) < 0 ||
        inotify_add_watch(m_fd, folder.constData(), IN_MOVE_SELF | IN_DELETE_SELF) < 0) {
        ::close(m_fd);
        m_fd = -1;
    }
#else
    Q_UNUSED(path);
#endif
}

FileWatch::~FileWatch() {
#ifdef Q_OS_LINUX
    if (m_fd >= 0)
        ::close(m_fd);
#endif
}

bool FileWatch::changed() {
    if (m_first) {
        m_first = false;
        return true;
    }
#ifdef Q_OS_LINUX
    if (m_fd < 0)
        return true;
    // one read, nothing waiting in the usual case; events are queued before the call that
    // caused them returns, so nothing done before this read is missed
    alignas(inotify_event) char events[4096];
    bool any = false;
    for (;;) {
        const ssize_t n = ::read(m_fd, events, sizeof events);
        if (n > 0) {
            any = true;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // EAGAIN: the queue is empty; anything else: no longer trusted
        if (n < 0 && errno != EAGAIN)
            return true;
        return any;
    }
#else
    return true;
#endif
}

} // namespace zuk::db
