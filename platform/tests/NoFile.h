#pragma once
// What a user may name where a file is wanted and that is no file: a
// named pipe, a socket, a device or a folder, put where nothing stands.
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/tests/PipeGuard.h"

// The kinds, and the reader's words of each after its path.
struct NoFileKind {
    const char* name;
    const char* words;
};
inline constexpr NoFileKind kNoFileKinds[] = {
    {"a named pipe", " cannot be read: it is a named pipe, not a file."},
    {"a socket", " cannot be read: it is a socket, not a file."},
    {"a device", " cannot be read: it is a device, not a file."},
    {"a folder", " is a folder."},
};

// kind: "a named pipe", "a socket", "a device" (a link to /dev/zero, as a
// user's own folder holds none) or "a folder". A socket stays bound while
// its descriptor, kept in sockets, is open. False where it cannot be made.
inline bool makeNoFile(const std::string& kind, const std::string& path, std::vector<int>& sockets)
{
    if (kind == "a named pipe")
        return ::mkfifo(path.c_str(), 0600) == 0;
    if (kind == "a device")
        return ::symlink("/dev/zero", path.c_str()) == 0;
    if (kind == "a folder")
        return ::mkdir(path.c_str(), 0700) == 0;
    sockaddr_un address{};
    if (kind != "a socket" || path.size() >= sizeof address.sun_path)
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockets.push_back(fd);
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// Runs a road over each kind, put at a path of its own (the stem, a
// number, the extension): road(kind, path). The road must not wait for the
// other end of a pipe.
template <typename Road>
void forEachNoFile(const std::string& stem, const std::string& extension, Road road)
{
    static int n = 0;
    std::vector<int> sockets;
    for (const NoFileKind& kind : kNoFileKinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = stem + std::to_string(++n) + extension;
        ASSERT_TRUE(makeNoFile(kind.name, path, sockets));
        PipeGuard guard(path);
        road(kind, path);
        EXPECT_FALSE(guard.stop()) << "the road waited for the other end of the pipe at " << path;
    }
    for (int fd : sockets)
        ::close(fd);
}
