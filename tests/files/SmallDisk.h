#pragma once

// A tmpfs of a given size for tests of a full disk; unmounted when the object goes. Mounting needs
// root (CI runs the tests as root); tests skip when it is not permitted.

#include <QFile>
#include <QTemporaryDir>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

namespace quilbo::test {

class SmallDisk {
public:
    explicit SmallDisk(const QByteArray& size) {
#ifdef Q_OS_LINUX
        if (!dir_.isValid())
            return;
        const QByteArray options = "size=" + size;
        mounted_ = ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs", 0,
                           options.constData()) == 0;
#else
        Q_UNUSED(size);
#endif
    }
    ~SmallDisk() {
#ifdef Q_OS_LINUX
        if (mounted_)
            ::umount(QFile::encodeName(dir_.path()).constData());
#endif
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const {
        return mounted_;
    }
    QString path() const {
        return dir_.path();
    }

    // Remounts the disk read-only, so that even root cannot write to it.
    bool makeReadOnly() const {
#ifdef Q_OS_LINUX
        return mounted_ && ::mount("tmpfs", QFile::encodeName(dir_.path()).constData(), "tmpfs",
                                   MS_REMOUNT | MS_RDONLY, nullptr) == 0;
#else
        return false;
#endif
    }

    // Fills the disk up with one file, to the last byte it takes.
    bool fill(const QString& name) const {
        QFile file(dir_.filePath(name));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return false;
        const QByteArray block(1024, 'x');
        while (file.write(block) == block.size()) {
        }
        return file.write("x", 1) <= 0;
    }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
};

} // namespace quilbo::test
