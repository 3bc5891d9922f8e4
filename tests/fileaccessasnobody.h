#pragma once

#include <sys/fsuid.h>
#include <unistd.h>

// File access as an ordinary user ("nobody") for the calling thread only, so that a file's
// permissions hold even when the tests run as root, who reads any file. Nothing changes for an
// ordinary user, whom the permissions already hold back. The files and folders on the way must
// be open to others.
class FileAccessAsNobody {
public:
    static constexpr uid_t Nobody = 65534;

    FileAccessAsNobody() : m_root(::geteuid() == 0) {
        if (m_root)
            ::setfsuid(Nobody);
    }
    ~FileAccessAsNobody() {
        if (m_root)
            ::setfsuid(0);
    }
    FileAccessAsNobody(const FileAccessAsNobody&) = delete;
    FileAccessAsNobody& operator=(const FileAccessAsNobody&) = delete;

    // Whether this thread's file accesses are now checked as an ordinary user's.
    bool holds() const { return !m_root || ::setfsuid(uid_t(-1)) == int(Nobody); }

private:
    bool m_root;
};
