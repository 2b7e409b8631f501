#pragma once
// What the HDLC engine needs of a station's state machine, client or server:
// the current state whose events it calls, error entry, the retry count and
// the state tests.
#include "platform/Types.h"

class HDLC_State;

class HDLC_StateMachine {
public:
    // State ids as kept in the settings.
    enum : WORD {
        STATE_NONE = 0,
        STATE_OPEN = 1,
        STATE_SEND = 2,
        STATE_RECEIVE = 3,
        STATE_CLOSED = 4,
        STATE_OPENING = 5,
        STATE_DISCONNECTING = 6,
        STATE_ERROR = 7,
    };

    HDLC_StateMachine() = default;
    HDLC_StateMachine(const HDLC_StateMachine&) = delete;
    HDLC_StateMachine& operator=(const HDLC_StateMachine&) = delete;
    virtual ~HDLC_StateMachine();

    // Code 1 takes the line's error as its cause; the first error recorded stays.
    virtual void toError(DWORD code) = 0;
    virtual void incrementRetryCount() = 0;
    virtual void resetRetryCount() = 0;

    virtual BYTE getRetryCount() const = 0;
    virtual HDLC_State* getCurrentState() const = 0;
    virtual bool isClosed() const = 0;
    virtual bool isOpening() const = 0;
    virtual bool isOpen() const = 0;
    // The server has no error state: always false there.
    virtual bool isError() const = 0;
};
