#pragma once
// The settings of the wrapper layer: the header values of sent messages
// (version and the two wPorts), the versions accepted on receipt, TCP or a
// serial line, the response and keep-alive times and the trace options.
// Kept in the "Wrapper" section of the program's per-user settings. Its event
// subject carries the line adapter's news: hint 1 after open and when a
// close starts, 2 when a close ends, no hint around each exchange.
#include <cstdint>

#include "base/AdvSubject.h"
#include "comm/layer/BaseManagement.h"
#include "platform/CString.h"

class AdvObserver;
class InterThreadNotifyPost;

class WrapperMgmt : public BaseManagement {
public:
    enum : int { EVENT_OPEN_OR_CLOSING = 1, EVENT_CLOSED = 2 };

    // registryBacked: loaded at once, and load and save touch the registry
    // at all.
    explicit WrapperMgmt(bool registryBacked);
    ~WrapperMgmt() override;
    WrapperMgmt(const WrapperMgmt&) = delete;
    WrapperMgmt& operator=(const WrapperMgmt&) = delete;

    void loadFromRegistry() override;
    void saveToRegistry() override;
    CString exportAsRegistryText(const CString& filter, bool registryForm) override;
    bool setOption(const CString& name, const CString& value) override;

    // A null observer is ignored.
    virtual void attachEventObserver(AdvObserver* observer, InterThreadNotifyPost* poster);
    virtual void detachEventObserver(AdvObserver* observer);

    // Every option; not the registry flag and not the event observers.
    void copyFrom(const WrapperMgmt& other);

    void notifyActivity();
    void notifyEvent(int id);

    bool isRegistryBacked() const { return m_registryBacked; }

    std::uint16_t getVersion() const { return m_version; }
    void setVersion(std::uint16_t version) { m_version = version; }
    std::uint16_t getSrcPort() const { return m_srcPort; }
    void setSrcPort(std::uint16_t port) { m_srcPort = port; }
    std::uint16_t getDestPort() const { return m_destPort; }
    void setDestPort(std::uint16_t port) { m_destPort = port; }
    bool isTraceOn() const { return m_traceOn; }
    void setTraceOn(bool on);
    bool isFlush() const { return m_flush; }
    void setFlush(bool flush) { m_flush = flush; }
    CString getTraceFile() const { return m_traceFile; }
    void setTraceFile(const CString& path) { m_traceFile = path; }
    int getTraceLevel() const { return m_traceLevel; }
    void setTraceLevel(int level);
    bool isIPComm() const { return m_ipComm; }
    void setIPComm(bool tcp) { m_ipComm = tcp; }
    int getNetworkResponseTimeout() const { return m_networkResponseTimeout; }
    void setNetworkResponseTimeout(int ms) { m_networkResponseTimeout = ms; }
    int getKeepAliveTimeout() const { return m_keepAliveTimeout; }
    void setKeepAliveTimeout(int ms) { m_keepAliveTimeout = ms; }
    // Version numbers in base 10, separated by ',' or ';'.
    CString getSupportedVersions() const { return m_supportedVersions; }
    void setSupportedVersions(const CString& versions) { m_supportedVersions = versions; }

private:
    CString m_traceFile;
    bool m_flush = false;
    bool m_traceOn = false;
    CString m_supportedVersions{"1"};
    AdvSubject m_eventSubject;
    bool m_registryBacked;
    std::uint16_t m_version = 1;
    std::uint16_t m_srcPort = 16;
    std::uint16_t m_destPort = 1;
    int m_traceLevel = 2;
    bool m_ipComm = true;
    int m_networkResponseTimeout = 15000;
    int m_keepAliveTimeout = 100000;
};
