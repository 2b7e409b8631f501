#pragma once
// The catalogue of predefined M-Bus devices, read from "MBusDevices.xml" in
// the program's folder (at most its first 100,000 bytes, Windows-1252) and
// never written. The file is read on first need and again whenever the
// catalogue is empty or an index lies beyond it. A missing or damaged file
// leaves one trace line; a damaged one keeps the devices complete before
// the damage. GUI thread.
#include <cstddef>
#include <vector>

#include "base/Singleton.h"
#include "platform/CString.h"
#include "viewmodelcat/resourcemodelbased/communication/MBusDevice.h"

class MBusDeviceList : public SingletonBase {
public:
    static constexpr const char* kFileName = "MBusDevices.xml";
    static constexpr std::size_t kMaxFileBytes = 100000;

    static MBusDeviceList* getInstance();
    void deleteInstance() override;

    // The file the catalogue reads; the program's own by default.
    const CString& getFilePath() const { return m_path; }
    void setFilePath(const CString& path) { m_path = path; }

    // -1 until the file was read; the file is read while it is not above 0.
    int getCount();
    void readFile();
    // The records of a catalogue text, as readFile takes them from the file.
    void readText(const CString& text);

    // A copy of the field; empty for an index outside the records.
    CString getConfigId(int index) { return field(index, &MBusDevice::configId); }
    CString getMedium(int index) { return field(index, &MBusDevice::medium); }
    CString getMeter(int index) { return field(index, &MBusDevice::meter); }
    CString getVersionInfo(int index) { return field(index, &MBusDevice::versionInfo); }
    CString getMeasuredValue(int index) { return field(index, &MBusDevice::measuredValue); }
    CString getValueSelectionInfo(int index) { return field(index, &MBusDevice::valueSelectionInfo); }
    CString getDif(int index) { return field(index, &MBusDevice::dif); }
    CString getVif(int index) { return field(index, &MBusDevice::vif); }
    CString getRtc(int index) { return field(index, &MBusDevice::rtc); }
    CString getFormat(int index) { return field(index, &MBusDevice::format); }
    CString getUnit(int index) { return field(index, &MBusDevice::unit); }
    CString getScale(int index) { return field(index, &MBusDevice::scale); }
    CString getUnitScaleInfo(int index) { return field(index, &MBusDevice::unitScaleInfo); }
    CString getResolution(int index) { return field(index, &MBusDevice::resolution); }
    CString getDisconnector(int index) { return field(index, &MBusDevice::disconnector); }
    CString getValueTypeInfo(int index) { return field(index, &MBusDevice::valueTypeInfo); }
    CString getReadMBusDevice1(int index) { return field(index, &MBusDevice::readMBusDevice1); }
    CString getCaptureMBusDevice1(int index) { return field(index, &MBusDevice::captureMBusDevice1); }
    CString getReadMBusDevice2(int index) { return field(index, &MBusDevice::readMBusDevice2); }
    CString getCaptureMBusDevice2(int index) { return field(index, &MBusDevice::captureMBusDevice2); }
    CString getReadMBusDevice3(int index) { return field(index, &MBusDevice::readMBusDevice3); }
    CString getCaptureMBusDevice3(int index) { return field(index, &MBusDevice::captureMBusDevice3); }
    CString getReadMBusDevice4(int index) { return field(index, &MBusDevice::readMBusDevice4); }
    CString getCaptureMBusDevice4(int index) { return field(index, &MBusDevice::captureMBusDevice4); }
    CString getContemporary(int index) { return field(index, &MBusDevice::contemporary); }

    // The configuration number, name, medium and value-selection text in
    // columns; empty for index -1 and, when offeredOnly, for a device that
    // is not offered ("Contemporary" not exactly "true").
    CString getDeviceLine(int index, bool offeredOnly);
    // The first device of exactly that configuration number; -1 for none.
    int findByConfigId(const CString& configId);
    CString getDeviceLineByConfigId(const CString& configId);

private:
    friend class SingletonSlot<MBusDeviceList>;
    MBusDeviceList();
    ~MBusDeviceList() override = default;

    // The device at the index, reading the file first when it lies beyond
    // the records; null when it is still outside them.
    const MBusDevice* device(int index);
    CString field(int index, CString MBusDevice::*member);

    int m_count = -1;
    std::vector<MBusDevice> m_devices;
    CString m_path;
    static SingletonSlot<MBusDeviceList> s_slot;
};
