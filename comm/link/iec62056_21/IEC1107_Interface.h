#pragma once
// The IEC 62056-21 layer as the layers above see it. Everything forwards to
// the client or server engine, which shares its error state with this face;
// the lower layer is the engine's HDLC layer, so "HDLCCat" is found below.
#include <memory>

#include "comm/layer/InterfaceBase.h"
#include "comm/link/iec62056_21/IEC1107_Implementation.h"

class BaseManagement;
class IEC1107_CommandItem;

class IEC1107_Interface : public InterfaceBase {
public:
    // The port name is used only for a serial line.
    IEC1107_Interface(const CString& portName, bool server, bool useRegistry, BaseManagement* settingsChain);
    ~IEC1107_Interface() override;

    void openModeE();
    void openModeC();
    void openDataReadout(ByteArray* buffer);
    void close(bool closeLine);
    void reset();
    bool isClosed() const;
    void cancel();

    void sendReceive(const ByteArray* octets, ByteArray* buffer);
    void send(const ByteArray* octets);
    void receive(ByteArray* buffer);
    void switchBaudrate(int rate);

    void addCommand(int kind, const CString& address, const CString& data, bool flag);
    void addCommand(int kind, const ByteArray& address, const ByteArray& data, bool flag);
    void addCommandItem(IEC1107_CommandItem* item);
    void clearCommands();
    // Reads the file and runs the queue.
    void loadCommandFile(const CString& path, bool closeAtEnd);
    void loadCommandLine(const CString& line);
    void executeCommands(bool closeAtEnd);
    CString findCommandResult(int kind, const CString& address, const CString& data);
    CString getCommandResult(int index);

    IEC1107Mgmt& getIEC1107Mgmt();
    CString getDeviceId() const;
    CString getManufacturerId() const;
    CString getIdentificationLine() const;
    DWORD getSendCount() const;
    DWORD getReceiveCount() const;
    Tracer* getTracer() override;

    void attachSettingsObserver(AdvObserver* observer, InterThreadNotifyPost* poster) override;
    void detachSettingsObserver(AdvObserver* observer) override;
    // The layer's observer part ignores notifications.
    void update() override {}
    void updateWithHint(AdvSubject*, const Hint*) override {}

    void reportMeterError(const CString& text);

    IEC1107_Implementation& getImplementation() { return *m_implementation; }

private:
    std::unique_ptr<IEC1107_Implementation> m_implementation;
};
