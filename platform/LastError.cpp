#include "platform/LastError.h"

#include <cerrno>

namespace {

thread_local DWORD t_lastError = 0;

// Socket and network management codes the network layer reports and traces.
constexpr DWORD NERR_USE_NOT_FOUND = 2250;

struct MessageText {
    DWORD code;
    const char* text;
};

constexpr MessageText kTexts[] = {
    {ERROR_SUCCESS, "The operation succeeded."},
    {ERROR_INVALID_FUNCTION, "The function is not valid here."},
    {ERROR_FILE_NOT_FOUND, "The file was not found."},
    {ERROR_PATH_NOT_FOUND, "The path was not found."},
    {ERROR_ACCESS_DENIED, "Access was denied."},
    {ERROR_INVALID_HANDLE, "The handle is not valid."},
    {ERROR_NOT_ENOUGH_MEMORY, "There is not enough memory for this command."},
    {ERROR_INVALID_DATA, "The data is not valid."},
    {ERROR_OUTOFMEMORY, "There is not enough memory to complete the operation."},
    {ERROR_WRITE_FAULT, "The device could not be written."},
    {ERROR_READ_FAULT, "The device could not be read."},
    {ERROR_GEN_FAILURE, "The device does not work."},
    {ERROR_HANDLE_EOF, "The end of the file was reached."},
    {ERROR_NOT_SUPPORTED, "The request is not supported."},
    {ERROR_FILE_EXISTS, "The file already exists."},
    {ERROR_INVALID_PARAMETER, "A parameter is not valid."},
    {ERROR_BROKEN_PIPE, "The other end of the pipe was closed."},
    {ERROR_INSUFFICIENT_BUFFER, "The buffer is too small for the data."},
    {ERROR_INVALID_NAME, "The file, folder or volume name is not valid."},
    {ERROR_ALREADY_EXISTS, "The object already exists and cannot be created."},
    {ERROR_MORE_DATA, "More data is waiting."},
    {ERROR_NO_MORE_ITEMS, "There are no more items."},
    {ERROR_OPERATION_ABORTED, "The I/O operation was aborted by a thread exit or on request."},
    {ERROR_IO_INCOMPLETE, "The overlapped I/O operation has not completed."},
    {ERROR_IO_PENDING, "The overlapped I/O operation is still running."},
    {ERROR_BADKEY, "The registry key is not valid."},
    {ERROR_CANTOPEN, "The registry key could not be opened."},
    {ERROR_CANTREAD, "The registry key could not be read."},
    {ERROR_CANTWRITE, "The registry key could not be written."},
    {ERROR_KEY_DELETED, "The registry key is marked for deletion."},
    {ERROR_TIMEOUT, "The time-out expired before the operation completed."},
    {NERR_USE_NOT_FOUND, "The network connection does not exist."},
    {WSAEINTR, "A blocking socket call was interrupted."},
    {WSAEBADF, "The file handle is not valid."},
    {WSAEACCES, "Access to the socket was denied."},
    {WSAEFAULT, "A pointer argument of the socket call is not valid."},
    {WSAEINVAL, "An argument of the socket call is not valid."},
    {WSAEMFILE, "Too many sockets are open."},
    {WSAEWOULDBLOCK, "The non-blocking socket operation cannot complete at once."},
    {WSAEINPROGRESS, "A blocking socket operation is in progress."},
    {WSAEALREADY, "An operation is already in progress on this non-blocking socket."},
    {WSAENOTSOCK, "The descriptor is not a socket."},
    {WSAEMSGSIZE, "The message is larger than the buffer or a network limit."},
    {WSAEOPNOTSUPP, "The operation is not supported for this kind of socket."},
    {WSAEADDRINUSE, "The socket address is already in use."},
    {WSAEADDRNOTAVAIL, "The address is not valid here."},
    {WSAENETDOWN, "The network is down."},
    {WSAENETUNREACH, "The network cannot be reached."},
    {WSAECONNABORTED, "The connection was aborted on this host."},
    {WSAECONNRESET, "The connection was reset by the remote host."},
    {WSAENOBUFS, "No buffer space is available for the socket."},
    {WSAEISCONN, "The socket is already connected."},
    {WSAENOTCONN, "The socket is not connected."},
    {WSAESHUTDOWN, "The socket was shut down for this direction."},
    {WSAETIMEDOUT, "The connection timed out: the peer did not answer in time."},
    {WSAECONNREFUSED, "The connection was refused by the remote host."},
    {WSAEHOSTUNREACH, "The host cannot be reached."},
    {WSANOTINITIALISED, "The socket library was not started."},
    {WSAHOST_NOT_FOUND, "The host is not known."},
    {WSAEDESTADDRREQ, "A destination address is required."},
    {WSAEPROTOTYPE, "The protocol is the wrong type for the socket."},
    {WSAENOPROTOOPT, "The protocol option is not known or not supported."},
    {WSAEPROTONOSUPPORT, "The protocol is not supported."},
    {WSAEAFNOSUPPORT, "The address family is not supported."},
    {WSAENETRESET, "The connection was broken by the network while the operation ran."},
    {WSAEHOSTDOWN, "The host is down."},
    {WSATRY_AGAIN, "The host name could not be looked up now; try again later."},
    {WSANO_RECOVERY, "The name look-up failed for good."},
    {WSANO_DATA, "The name is known but has no address."},
};

} // namespace

DWORD GetLastError() { return t_lastError; }
void SetLastError(DWORD code) { t_lastError = code; }

namespace platform {

DWORD errorFromErrno(int err)
{
    switch (err) {
    case 0: return ERROR_SUCCESS;
    case ENOENT:
    case ENXIO:
    case ENODEV: return ERROR_FILE_NOT_FOUND; // also a serial device that is not there
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return ERROR_ACCESS_DENIED;
    case EBADF: return ERROR_INVALID_HANDLE;
    case ENOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    case EEXIST: return ERROR_ALREADY_EXISTS;
    case EINVAL: return ERROR_INVALID_PARAMETER;
    case ENAMETOOLONG: return ERROR_INVALID_NAME;
    case EPIPE: return ERROR_BROKEN_PIPE;
    case ETIMEDOUT: return ERROR_TIMEOUT;
    case EINTR:
    case ECANCELED: return ERROR_OPERATION_ABORTED;
    case ENOSYS:
    case ENOTSUP: return ERROR_NOT_SUPPORTED;
    case ERANGE:
    case EOVERFLOW: return ERROR_INSUFFICIENT_BUFFER;
    case ENOSPC: return ERROR_WRITE_FAULT;
    default: return ERROR_GEN_FAILURE;
    }
}

DWORD setLastErrorFromErrno(int err)
{
    const DWORD code = errorFromErrno(err);
    SetLastError(code);
    return code;
}

bool formatSystemMessage(DWORD code, CString& text)
{
    for (const MessageText& m : kTexts) {
        if (m.code == code) {
            text = m.text;
            return true;
        }
    }
    return false;
}

} // namespace platform
