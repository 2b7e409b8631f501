#pragma once
// The piece the fixtures of the meter runs start their meter with: our
// simulated meter of type B13 on loopback, with the session of the handler
// to it.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "app/documents/tests/SimulatedMeter.h"
#include "app/sessions/ParamSession.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

namespace documentsTest {

// Our simulated meter on the loopback line of its link, for a fixture to
// derive from (after ::testing::WithParamInterface<MeterLink> when the link
// is the test's parameter).
class LoopbackMeter {
public:
    // The client address of the runs: wrapper client port or HDLC address.
    static constexpr int kClientPort = 16;
    // How long a run waits on the meter before it takes the line for hung.
    static constexpr DWORD kMeterHangMs = 10000;

    explicit LoopbackMeter(MeterLink link = MeterLink::Wrapper) : meter(link) {}

    // The meter holds the values of a physical description of its type, with
    // a nominal voltage of its own when one is given, and names itself so.
    void fillMeter(std::optional<std::int64_t> volts = std::nullopt, const std::string& softwareId = "B13",
                   const std::string& deviceId = "Meter_7", const std::string& configurationId = "CFG7")
    {
        DeviceDescription physical;
        ASSERT_TRUE(physical.createFromPhysicalModel("B13"));
        MorivaAttribute* voltage = physical.findAttribute("CFG01", "NominalVoltage");
        ASSERT_NE(voltage, nullptr);
        voltageKey = voltage->getShortName();
        if (volts) {
            auto* part = dynamic_cast<MorivaNumValue*>(physical.findPart("CFG01.NominalVoltage.0"));
            ASSERT_NE(part, nullptr);
            part->setValue64(*volts);
        }
        meter.takeValuesOf(physical);
        meter.setIdentity(softwareId, deviceId, configurationId);
    }

    // A session of the handler to the meter, which starts serving; null when
    // it did not connect.
    ParamSession* connectMeter(DWORD hangMs, bool reconnecting = false, int clientPort = kClientPort)
    {
        return connectToSimulatedMeter(meter, clientPort, hangMs, reconnecting);
    }

    // The nominal voltage as the meter holds it: double-long-unsigned.
    static ByteArray encodedVolts(std::uint32_t volts)
    {
        return {0x06, static_cast<BYTE>(volts >> 24), static_cast<BYTE>(volts >> 16), static_cast<BYTE>(volts >> 8),
                static_cast<BYTE>(volts)};
    }
    void setMeterVoltage(std::uint32_t volts) { meter.setValue(voltageKey, encodedVolts(volts)); }
    ByteArray meterVoltage() const { return meter.value(voltageKey); }

    SimulatedMeter meter;
    // The short name of the nominal voltage.
    WORD voltageKey = 0;
};

} // namespace documentsTest
