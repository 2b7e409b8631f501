#include "comm/physical/NetworkError.h"

#include "base/RealError.h"

BYTE NetworkError::fromSocketError(int socketError)
{
    switch (socketError) {
    case WSAEINTR: return Interrupted;
    case WSAEINVAL: return NotBound;
    case WSAEWOULDBLOCK: return WouldBlock;
    case WSAEINPROGRESS: return InProgress;
    case WSAENOTSOCK: return NotASocket;
    case WSAEMSGSIZE: return MessageTooLarge;
    case WSAEOPNOTSUPP: return OutOfBandNotStream;
    case WSAENETDOWN: return NetworkDown;
    case WSAECONNABORTED: return ConnectionAborted;
    case WSAECONNRESET: return ConnectionReset;
    case WSAENOTCONN: return NotConnected;
    case WSAESHUTDOWN: return ShutDown;
    case WSANOTINITIALISED: return NotInitialised;
    default: return Unknown;
    }
}

bool NetworkError::isClosedByPeer(const RealError* chain)
{
    for (const RealError* e = chain; e != nullptr; e = e->getInner())
        if (e->getCategory() == kCategory && (e->getCode() == ClosedByPeer || e->getCode() == ConnectionReset))
            return true;
    return false;
}
