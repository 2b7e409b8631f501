#pragma once
// A real small file system for a test, mounted at a folder of its own: a
// tmpfs of some size, or an ext2 image on a loop device (ext2 has no
// fallocate, so a copy must make its room by other means). Only root can
// make one; why it cannot stands in skipped().
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

class SmallFileSystem {
public:
    enum class Kind { Tmpfs, Ext2 };
    SmallFileSystem(Kind kind, unsigned kibibytes)
    {
        if (::geteuid() != 0) {
            m_skipped = "needs root to mount a small file system";
            return;
        }
        char templ[] = "/tmp/quorla-smallfs-XXXXXX";
        if (::mkdtemp(templ) == nullptr) {
            m_skipped = "no folder to mount it at";
            return;
        }
        m_folder = std::string(templ) + "/mnt";
        std::filesystem::create_directory(m_folder);
        m_image = std::string(templ) + "/image";
        if (kind == Kind::Tmpfs) {
            const std::string size = "size=" + std::to_string(kibibytes) + "k";
            m_mounted = ::mount("tmpfs", m_folder.c_str(), "tmpfs", 0, size.c_str()) == 0;
        } else {
            // 1 KiB blocks, none kept for root, and inodes with room for
            // nanosecond times.
            const std::string make = "truncate -s " + std::to_string(kibibytes) + "K '" + m_image
                + "' && mkfs.ext2 -q -F -b 1024 -m 0 -I 256 '" + m_image + "' >/dev/null 2>&1 && mount -o loop '"
                + m_image + "' '" + m_folder + "' >/dev/null 2>&1";
            m_mounted = std::system(make.c_str()) == 0;
        }
        if (!m_mounted) {
            m_skipped = kind == Kind::Tmpfs ? "a tmpfs cannot be mounted here"
                                            : "an ext2 image cannot be made or mounted here (mkfs.ext2, a loop device)";
            std::filesystem::remove_all(templ);
        }
    }
    ~SmallFileSystem()
    {
        if (m_mounted)
            ::umount2(m_folder.c_str(), MNT_DETACH);
        if (!m_folder.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::path(m_folder).parent_path(), ignored);
        }
    }
    SmallFileSystem(const SmallFileSystem&) = delete;
    SmallFileSystem& operator=(const SmallFileSystem&) = delete;

    // Empty when it is there.
    const std::string& skipped() const { return m_skipped; }
    const std::string& folder() const { return m_folder; }
    // Bytes a file may still take.
    unsigned long long room() const
    {
        struct statvfs st {};
        return ::statvfs(m_folder.c_str(), &st) == 0 ? static_cast<unsigned long long>(st.f_bavail) * st.f_frsize : 0;
    }
    // Takes room with a file of its own until only about left bytes are
    // free.
    void leave(unsigned long long left)
    {
        const unsigned long long free = room();
        if (free > left)
            std::ofstream(m_folder + "/filler", std::ios::binary | std::ios::app) << std::string(free - left, 'f');
    }
    void freeRoom() { std::filesystem::remove(m_folder + "/filler"); }

private:
    std::string m_folder;
    std::string m_image;
    std::string m_skipped;
    bool m_mounted = false;
};
