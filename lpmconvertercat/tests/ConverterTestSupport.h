#pragma once
// What the converter tests share: a fixture with its own settings and data
// folder (the catalogue meter) and the converter tracer switched on, a
// converter double whose answers a test sets, a strategy double, and a
// way to put strategies into a real converter's lists.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "base/CAppRegistry.h"
#include "base/tests/TraceRecorder.h"
#include "devicedescriptioncat/tests/DDTestSupport.h"
#include "lpmconvertercat/framework/ConversionPartStrategy.h"
#include "lpmconvertercat/framework/ConverterPhase.h"
#include "lpmconvertercat/framework/DDConverterBase.h"
#include "lpmconvertercat/strategies/ElementAccessStrategy.h"
#include "lpmconvertercat/framework/LPMTracer.h"
#include "lpmconvertercat/framework/MorivaConverter.h"

class ConverterTest : public DDTest {
protected:
    void SetUp() override
    {
        DDTest::SetUp();
        copyCatalogue();
        setTraceSettings(1, 3, "");
        LPMTracer::getSingleton();
        LPMTracer::readSettings();
        lines = std::make_unique<TraceRecorder>(LPMTracer::getInstance());
        setConverterPhase(1);
    }
    void TearDown() override
    {
        lines.reset();
        LPMTracer::getSingleton()->deleteInstance();
        setConverterPhase(1);
        DDTest::TearDown();
    }
    static void setTraceSettings(DWORD on, DWORD level, const std::string& file)
    {
        CAppRegistry settings;
        settings.writeNumber(LPMTracer::kSettingsSection, LPMTracer::kIsTracerKey, on);
        settings.writeNumber(LPMTracer::kSettingsSection, LPMTracer::kVerboseLevelKey, level);
        settings.writeString(LPMTracer::kSettingsSection, LPMTracer::kTraceFileNameKey, file.c_str());
    }
    // A converter file in the converter folder, CR LF lines.
    std::string writeConverterFile(const std::string& name, const std::string& header, const std::string& body)
    {
        const std::string path = dataFolder + name;
        std::string text = "Device_Description_Translator_V_1_1\r\n\"Test converters\"\r\nTest\r\n" + header + body +
                           "\r\nDevice_Description_Translator_V_1_1_end 0x0000\r\n";
        writeWholeFile(path, text);
        return path;
    }
    std::unique_ptr<DeviceDescription> makeCatalogueMeter()
    {
        auto description = std::make_unique<DeviceDescription>();
        EXPECT_TRUE(description->createFromLogicalModel("Param21", false));
        return description;
    }

    std::unique_ptr<TraceRecorder> lines;
};

// A converter whose answers the test sets and whose calls it counts.
class FakeConverter : public MorivaConverter {
public:
    FakeConverter(int number, std::uint8_t option = 0)
    {
        getInfo().setNumber(number);
        getInfo().setLineNumber(100 + number);
        setTransferOption(option);
    }
    bool updatePhysicalPart() override
    {
        ++physicalRuns;
        return physicalResult;
    }
    bool updateLogicalPart() override
    {
        ++logicalRuns;
        return logicalResult;
    }
    void markPhysicalParts() override { ++marks; }
    bool isSelected() override { return selected; }
    void unmarkPhysicalParts() override { ++unmarks; }
    bool hasNoConstantSource() override { return noConstantSource; }
    bool isAnyFlagged(bool physicalSide, DWORD mask) override
    {
        return ((physicalSide ? physicalFlags : logicalFlags) & mask) == mask;
    }
    void setFlagsOnParts(bool physicalSide, DWORD mask) override { (physicalSide ? physicalFlags : logicalFlags) |= mask; }
    void clearFlagsOnParts(bool physicalSide, DWORD mask, bool) override
    {
        (physicalSide ? physicalFlags : logicalFlags) &= ~mask;
    }
    void collectLogicalParts(ModelInfo&) override {}
    void collectPhysicalParts(ModelInfo&) override {}
    bool parseCommand(const CString&, MorivaConvInfo&) override { return true; }

    bool physicalResult = true;
    bool logicalResult = true;
    bool selected = false;
    bool noConstantSource = false;
    DWORD logicalFlags = 0;
    DWORD physicalFlags = 0;
    int physicalRuns = 0;
    int logicalRuns = 0;
    int marks = 0;
    int unmarks = 0;
};

// A strategy holding one value; a test sets what reads and writes answer.
class FakeStrategy : public ElementAccessStrategy {
public:
    explicit FakeStrategy(long double value = 0, bool numeric = true) : number(value), numericValue(numeric) {}
    static FakeStrategy* ofText(const char* value)
    {
        auto* strategy = new FakeStrategy(0, false);
        strategy->text = value;
        return strategy;
    }
    long double getNumber(bool& ok) override
    {
        ok = readable;
        ++reads;
        return number;
    }
    CString getString(bool& ok) override
    {
        ok = readable;
        ++reads;
        return text;
    }
    bool isNumeric() override { return numericValue; }
    bool setNumber(double value) override
    {
        ++writes;
        if (writable)
            number = value;
        return writable;
    }
    bool setString(const CString& value) override
    {
        ++writes;
        if (writable)
            text = value;
        return writable;
    }
    void clearPartFlags(DWORD mask, bool) override { flags &= ~mask; }
    bool hasPartFlags(DWORD mask) override { return (flags & mask) == mask; }
    void setPartFlags(DWORD mask) override { flags |= mask; }

    long double number = 0;
    CString text;
    bool numericValue = true;
    bool readable = true;
    bool writable = true;
    DWORD flags = 0;
    int reads = 0;
    int writes = 0;
};

// A real converter class with strategies put into its lists by the test;
// the lists own them.
template <class Converter>
class WithStrategies : public Converter {
public:
    FakeStrategy* left(FakeStrategy* strategy)
    {
        this->m_left.add(strategy);
        return strategy;
    }
    FakeStrategy* right(FakeStrategy* strategy)
    {
        this->m_right.add(strategy);
        return strategy;
    }
    void left(std::unique_ptr<ElementAccessStrategy> strategy) { this->m_left.add(strategy.release()); }
    void right(std::unique_ptr<ElementAccessStrategy> strategy) { this->m_right.add(strategy.release()); }
};
