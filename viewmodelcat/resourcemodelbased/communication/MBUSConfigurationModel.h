#pragma once
// One M-Bus channel: the medium and coding of its value, the device's clock,
// disconnector and address, and the times of the schedulers that read and
// capture it. The eight-character configuration ID sums the channel up: "X"
// first means not configured, characters 6-8 the catalogue device ("000"
// for none).
#include <array>
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class MBUSConfigurationModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 380;
    static constexpr const char* kNoTime = "FFFFFFFF";
    static constexpr const char* kUnconfiguredId = "XCDNI000";

    MBUSConfigurationModel(const ModelInfo& references, const CString& specification);
    ~MBUSConfigurationModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    bool isAvailable() const override;
    bool evaluateAvailable() const override;
    void writeDefaultValues(bool force) override;
    bool checkRules() const override;
    void onPrepare(bool flag) override;

    virtual bool isPredefinedDevice() const;
    void setSchedulerTimes(const CString& readTime, const CString& captureTime);

    const CString& getReadSchedulerName() const { return m_readScheduler; }
    const CString& getCaptureSchedulerName() const { return m_captureScheduler; }

private:
    enum Number { Unit, Scale, Clock, Encryption, Disconnector, ClockFormat, Dif, Vif, Address, NumberCount };

    CString configId() const;
    void setConfigId(const CString& id);
    std::int64_t number(Number n) const;
    void setNumber(Number n, std::int64_t value);
    bool isBound() const { return m_configId != nullptr; }
    void keepCatalogueDeviceToVersion();

    std::unique_ptr<GroupSpec> m_media;
    std::unique_ptr<GroupSpec> m_units;
    std::unique_ptr<GroupSpec> m_clockFormats;
    std::unique_ptr<GroupSpec> m_valueTypes;
    std::unique_ptr<RangeSpec> m_scaleRange;
    std::unique_ptr<RangeSpec> m_byteRange;
    std::unique_ptr<RangeSpec> m_noRange;
    std::array<CString, 5> m_objects;
    CString m_readScheduler;
    CString m_captureScheduler;
    MorivaVisibleString* m_logicalName = nullptr;
    MorivaVisibleString* m_configId = nullptr;
    std::array<MorivaNumValue*, NumberCount> m_numbers{};
    std::array<MorivaVisibleString*, 6> m_readTimes{};
    std::array<MorivaVisibleString*, 6> m_captureTimes{};
};
