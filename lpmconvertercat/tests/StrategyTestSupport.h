#pragma once
// The fixture of the strategy tests: two descriptions of the catalogue
// meter (left: logical side, right: physical side) behind a converter info
// record, and the lines the converter tracer writes.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "base/AdvObserver.h"
#include "base/CAppRegistry.h"
#include "base/TraceHint.h"
#include "base/Tracer.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/tests/DDTestSupport.h"
#include "lpmconvertercat/strategies/ElementAccessStrategy.h"
#include "lpmconvertercat/framework/LPMTracer.h"
#include "lpmconvertercat/framework/MorivaConvInfo.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaArray.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "platform/Folders.h"

// Collects the converter tracer's lines while it lives (all levels).
class ConverterTraceLines : public AdvObserver {
public:
    ConverterTraceLines() : m_tracer(LPMTracer::getInstance())
    {
        m_tracer.setLineMode(Tracer::LINE_MODE_PLAIN);
        m_tracer.setLevel(3);
        m_tracer.enable();
        m_tracer.attach(this, nullptr);
    }
    ~ConverterTraceLines() override
    {
        m_tracer.detach(this);
        m_tracer.disable();
        m_tracer.setLevel(0);
    }
    void updateWithHint(AdvSubject*, const Hint* hint) override
    {
        if (const auto* line = dynamic_cast<const TraceHint*>(hint))
            lines.emplace_back(line->getText().GetString());
    }
    bool has(const std::string& part) const { return count(part) > 0; }
    int count(const std::string& part) const
    {
        int n = 0;
        for (const std::string& line : lines)
            if (line.find(part) != std::string::npos)
                ++n;
        return n;
    }
    int errors() const { return count("ERROR"); }
    std::string all() const
    {
        std::string text;
        for (const std::string& line : lines)
            text += line + "\n";
        return text;
    }
    void clear() { lines.clear(); }
    std::vector<std::string> lines;

private:
    Tracer& m_tracer;
};

class TwoSides : public ConverterModelSource {
public:
    TwoSides(DeviceDescription* left, DeviceDescription* right) : m_left(left), m_right(right) {}
    ModelInfo* getLogicalModelInfo() override { return &m_left; }
    ModelInfo* getPhysicalModelInfo() override { return &m_right; }

private:
    ModelInfo m_left;
    ModelInfo m_right;
};

class StrategyTest : public DDTest {
protected:
    void SetUp() override
    {
        DDTest::SetUp();
        copyCatalogue();
        left = std::make_unique<DeviceDescription>();
        right = std::make_unique<DeviceDescription>();
        ASSERT_TRUE(left->createFromLogicalModel("Param21", false));
        ASSERT_TRUE(right->createFromLogicalModel("Param21", false));
        sides = std::make_unique<TwoSides>(left.get(), right.get());
        info.setOwner(sides.get());
        info.setNumber(17);
        trace = std::make_unique<ConverterTraceLines>();
    }
    void TearDown() override
    {
        trace.reset();
        sides.reset();
        right.reset();
        left.reset();
        DDTest::TearDown();
    }

    MorivaPart* leftPart(const char* path) { return left->findPart(path); }
    MorivaPart* rightPart(const char* path) { return right->findPart(path); }
    MorivaOctetString* octets(const char* path) { return dynamic_cast<MorivaOctetString*>(rightPart(path)); }
    MorivaVisibleString* visible(const char* path) { return dynamic_cast<MorivaVisibleString*>(rightPart(path)); }
    MorivaNumValue* number(const char* path) { return dynamic_cast<MorivaNumValue*>(rightPart(path)); }
    static bool marked(const MorivaPart* part)
    {
        return part->hasFlagsDeep(MorivaPartFlags::P_ASWDEFINED) && part->hasFlagsDeep(MorivaPartFlags::P_MODIFIED);
    }
    static void unmark(MorivaPart* part)
    {
        part->clearFlagsDeep(MorivaPartFlags::P_ASWDEFINED | MorivaPartFlags::P_MODIFIED, false);
    }

    // A strategy of the factory for a right-side element.
    std::unique_ptr<ElementAccessStrategy> make(const char* element, bool onLeft = false);

    std::unique_ptr<DeviceDescription> left;
    std::unique_ptr<DeviceDescription> right;
    std::unique_ptr<TwoSides> sides;
    MorivaConvInfo info;
    std::unique_ptr<ConverterTraceLines> trace;
};
