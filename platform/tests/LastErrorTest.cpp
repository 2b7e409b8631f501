/*
 * Checks the thread's last error value, the translation of errno values into status codes, and the
 * system's text for a code. The three build on each other: an errno value becomes a code, the code
 * may be stored as the last error, and a code can be turned into a one-line message.
 */
#include <gtest/gtest.h>

#include "platform/LastError.h"

#include <cerrno>
#include <thread>

namespace {

TEST(LastError, IsKeptPerThread)
{
    SetLastError(ERROR_ACCESS_DENIED);
    DWORD seenByWorker = 0;
    // Joining at once ends the worker before its result is read, so the plain variable needs no
    // lock.
    std::thread([&] {
        seenByWorker = GetLastError();
        SetLastError(ERROR_INVALID_HANDLE);
    }).join();
    // A new thread starts at 0 and does not inherit the caller's value; nor does the worker's own
    // value reach the caller.
    EXPECT_EQ(seenByWorker, 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

TEST(LastError, MapsErrnoToStatusCodes)
{
    const struct {
        int err;
        LONG code;
    } cases[] = {
        {0, ERROR_SUCCESS},
        {ENOENT, ERROR_FILE_NOT_FOUND},
        {ENODEV, ERROR_FILE_NOT_FOUND},
        {ENOTDIR, ERROR_PATH_NOT_FOUND},
        {EACCES, ERROR_ACCESS_DENIED},
        {EPERM, ERROR_ACCESS_DENIED},
        {EBADF, ERROR_INVALID_HANDLE},
        {ENOMEM, ERROR_NOT_ENOUGH_MEMORY},
        {EEXIST, ERROR_ALREADY_EXISTS},
        {EINVAL, ERROR_INVALID_PARAMETER},
        {EPIPE, ERROR_BROKEN_PIPE},
        {ETIMEDOUT, ERROR_TIMEOUT},
        {EINTR, ERROR_OPERATION_ABORTED},
        {ENOTSUP, ERROR_NOT_SUPPORTED},
        {EDOM, ERROR_GEN_FAILURE},
    };
    // Several errno values may share one code, as EACCES and EPERM do. The last row, EDOM, gets
    // the general failure code.
    for (const auto& c : cases)
        EXPECT_EQ(platform::errorFromErrno(c.err), static_cast<DWORD>(c.code)) << c.err;

    // Cleared first, so the check below can pass only if the call stored the code as well as
    // returning it.
    SetLastError(0);
    EXPECT_EQ(platform::setLastErrorFromErrno(ENOENT), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

TEST(LastError, SystemTexts)
{
    // Every status code the platform reports, and codes the network layer traces.
    const DWORD withText[] = {ERROR_SUCCESS, ERROR_INVALID_FUNCTION, ERROR_FILE_NOT_FOUND, ERROR_PATH_NOT_FOUND,
        ERROR_ACCESS_DENIED, ERROR_INVALID_HANDLE, ERROR_NOT_ENOUGH_MEMORY, ERROR_INVALID_DATA, ERROR_OUTOFMEMORY,
        ERROR_WRITE_FAULT, ERROR_READ_FAULT, ERROR_GEN_FAILURE, ERROR_HANDLE_EOF, ERROR_NOT_SUPPORTED,
        ERROR_FILE_EXISTS, ERROR_INVALID_PARAMETER, ERROR_BROKEN_PIPE, ERROR_INSUFFICIENT_BUFFER, ERROR_INVALID_NAME,
        ERROR_ALREADY_EXISTS, ERROR_MORE_DATA, ERROR_NO_MORE_ITEMS, ERROR_OPERATION_ABORTED, ERROR_IO_INCOMPLETE,
        ERROR_IO_PENDING, ERROR_BADKEY, ERROR_CANTOPEN, ERROR_CANTREAD, ERROR_CANTWRITE, ERROR_KEY_DELETED,
        ERROR_TIMEOUT, 2250, 10004, 10053, 10054, 10060, 10093};
    for (DWORD code : withText) {
        CString text;
        ASSERT_TRUE(platform::formatSystemMessage(code, text)) << code;
        EXPECT_FALSE(text.IsEmpty()) << code;
        // FindOneOf gives -1 when neither character occurs, so the text holds no line break, not
        // even at its end.
        EXPECT_EQ(text.FindOneOf("\r\n"), -1) << code;
    }
    CString a, b;
    platform::formatSystemMessage(ERROR_FILE_NOT_FOUND, a);
    platform::formatSystemMessage(ERROR_PATH_NOT_FOUND, b);
    EXPECT_NE(a, b);

    CString kept("?");
    // An unknown code reports false and leaves the caller's text alone.
    EXPECT_FALSE(platform::formatSystemMessage(4242, kept));
    EXPECT_EQ(kept, "?");
}

} // namespace
