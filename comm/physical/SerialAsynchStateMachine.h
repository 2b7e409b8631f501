#pragma once
// The life of one COM port as a state machine: closed, open, sending,
// receiving, failed. Each state decides what an event of the port worker
// means; an event a state does not expect is ignored.
#include <atomic>

class SerialPortAsynch;
class Tracer;

class SerialAsynchState {
public:
    virtual ~SerialAsynchState() = default;

    virtual void cancel() {}
    virtual void writeCompleted() {}
    virtual void readCompleted() {}
    virtual void onEnter() {}
    virtual void send() {}
    virtual void receive() {}
    virtual void finishOperation() {}
    virtual void attachPort(SerialPortAsynch* port) { m_port = port; }

    // What a transition to this state traces.
    virtual const char* getName() const = 0;

protected:
    SerialPortAsynch* m_port = nullptr;
};

class SerialAsynch_State_Closed : public SerialAsynchState {
public:
    void onEnter() override;
    void finishOperation() override;
    const char* getName() const override { return "ClosedState"; }
};

class SerialAsynch_State_Open : public SerialAsynchState {
public:
    void cancel() override;
    void send() override;
    void receive() override;
    void finishOperation() override;
    const char* getName() const override { return "OpenState"; }
};

class SerialAsynch_State_Send : public SerialAsynchState {
public:
    void cancel() override;
    void writeCompleted() override;
    void finishOperation() override;
    const char* getName() const override { return "SendState"; }
};

class SerialAsynch_State_Receive : public SerialAsynchState {
public:
    void cancel() override;
    void readCompleted() override;
    void receive() override;
    void finishOperation() override;
    const char* getName() const override { return "ReceiveState"; }
};

class SerialAsynch_State_Error : public SerialAsynchState {
public:
    void onEnter() override;
    const char* getName() const override { return "ErrorState"; }
};

class SerialAsynchStateMachine {
public:
    enum class Kind { Closed, Open, Send, Receive, Error };

    // Starts in Closed, without running its entry.
    explicit SerialAsynchStateMachine(Tracer* tracer = nullptr);
    SerialAsynchStateMachine(const SerialAsynchStateMachine&) = delete;
    SerialAsynchStateMachine& operator=(const SerialAsynchStateMachine&) = delete;

    void attachPort(SerialPortAsynch* port);
    // Attaches the states again and goes to Closed.
    void reinitialise(SerialPortAsynch* port);
    void setTracer(Tracer* tracer) { m_tracer = tracer; }

    // Each transition runs the entry of the new state, also when it is the
    // current one.
    void toClosed() { change(Kind::Closed); }
    void toOpen() { change(Kind::Open); }
    void toSend() { change(Kind::Send); }
    void toReceive() { change(Kind::Receive); }
    void toError() { change(Kind::Error); }

    SerialAsynchState& current() { return *stateFor(m_kind.load()); }
    // Safe to ask from any thread.
    Kind getKind() const { return m_kind.load(); }
    bool isOpenState() const { return getKind() == Kind::Open; }
    bool isSendState() const { return getKind() == Kind::Send; }
    bool isReceiveState() const { return getKind() == Kind::Receive; }
    bool isClosedState() const { return getKind() == Kind::Closed; }
    bool isErrorState() const { return getKind() == Kind::Error; }

private:
    void change(Kind kind);
    SerialAsynchState* stateFor(Kind kind);

    SerialAsynch_State_Closed m_closed;
    SerialAsynch_State_Open m_open;
    SerialAsynch_State_Send m_send;
    SerialAsynch_State_Receive m_receive;
    SerialAsynch_State_Error m_error;
    std::atomic<Kind> m_kind{Kind::Closed};
    Tracer* m_tracer;
};
