#pragma once

// Runs what happens in its lifetime with the permissions of an ordinary user, so that a folder or
// a file without write permission refuses to be written (root writes everywhere). As root the
// effective user and group become nobody's (65534); as anyone else nothing changes. What a test
// works on must be open to that user: openToEveryone().

#include <QDirIterator>
#include <QFile>
#include <QString>

#ifdef Q_OS_UNIX
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#endif

namespace quilbo::test {

class Unprivileged {
public:
    static constexpr unsigned kNobody = 65534;

    Unprivileged() {
#ifdef Q_OS_UNIX
        if (::geteuid() != 0)
            return;
        groups_.resize(std::size_t(std::max(0, ::getgroups(0, nullptr))));
        if (::getgroups(int(groups_.size()), groups_.data()) < 0)
            groups_.clear();
        switched_ =
            ::setgroups(0, nullptr) == 0 && ::setegid(kNobody) == 0 && ::seteuid(kNobody) == 0;
#endif
    }
    ~Unprivileged() {
#ifdef Q_OS_UNIX
        if (::geteuid() != 0 && switched_) {
            [[maybe_unused]] const int user = ::seteuid(0);
            [[maybe_unused]] const int group = ::setegid(0);
            [[maybe_unused]] const int groups = ::setgroups(groups_.size(), groups_.data());
        }
#endif
    }
    Unprivileged(const Unprivileged&) = delete;
    Unprivileged& operator=(const Unprivileged&) = delete;

    // Whether write permissions now count: false only for root on a system that did not let it
    // switch.
    bool permissionsCount() const {
#ifdef Q_OS_UNIX
        return ::geteuid() != 0;
#else
        return false;
#endif
    }

private:
#ifdef Q_OS_UNIX
    std::vector<gid_t> groups_;
    bool switched_ = false;
#endif
};

// Opens the folder and everything in it to every user: folders 0777, files 0666.
inline void openToEveryone(const QString& folder) {
    const auto open = [](const QString& path, bool isFolder) {
        QFile::setPermissions(path, isFolder ? QFileDevice::Permissions(0x7777)
                                             : QFileDevice::Permissions(0x6666));
    };
    open(folder, true);
    QDirIterator entries(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                         QDirIterator::Subdirectories);
    while (entries.hasNext()) {
        entries.next();
        open(entries.filePath(), entries.fileInfo().isDir());
    }
}

} // namespace quilbo::test
