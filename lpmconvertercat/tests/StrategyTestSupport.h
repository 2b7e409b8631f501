/*
 * Gives a strategy test two separate descriptions built from the same model and an info record
 * that reaches both through a TwoSides owner. SetUp builds from the descriptions outward and
 * TearDown resets in the reverse order, because TwoSides is built on raw pointers to the
 * descriptions. A test makes a strategy for one side, looks parts up by path to see its effect,
 * and reads the traced lines from the recorder.
 */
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

#include "base/CAppRegistry.h"
#include "base/tests/TraceRecorder.h"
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

// The converter tracer's lines while it lives, at every level; the tracer
// is switched off again after.
class ConverterTraceLines : public TraceRecorder {
public:
    ConverterTraceLines() : TraceRecorder(LPMTracer::getInstance(), 3) {}
    ~ConverterTraceLines() override
    {
        // The tracer is a process-wide instance, so its state would carry over into later tests.
        // This body runs before the base destructor, so tracing is already off when the recorder
        // itself goes.
        LPMTracer::getInstance().disable();
        LPMTracer::getInstance().setLevel(0);
    }
    int errors() const { return count("ERROR"); }
};

// Hands out pointers to its own two members, so it has to outlive whatever asked for a model. The
// descriptions stay owned by the fixture.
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
        // A failed assertion returns from SetUp at once, leaving sides and trace null. GoogleTest
        // then skips the test body but still runs TearDown, whose resets accept null.
        ASSERT_TRUE(left->createFromLogicalModel("Param21", false));
        ASSERT_TRUE(right->createFromLogicalModel("Param21", false));
        sides = std::make_unique<TwoSides>(left.get(), right.get());
        info.setOwner(sides.get());
        info.setNumber(17);
        // Created last, so lines traced while the descriptions are built are not recorded.
        trace = std::make_unique<ConverterTraceLines>();
    }
    void TearDown() override
    {
        trace.reset();
        sides.reset();
        // Does nothing when a derived fixture has released this description to another owner, as
        // ProfileTest does.
        right.reset();
        left.reset();
        DDTest::TearDown();
    }

    MorivaPart* leftPart(const char* path) { return left->findPart(path); }
    MorivaPart* rightPart(const char* path) { return right->findPart(path); }
    // Null both for a path without a part and for a part of another type, as with the next two
    // helpers.
    MorivaOctetString* octets(const char* path) { return dynamic_cast<MorivaOctetString*>(rightPart(path)); }
    MorivaVisibleString* visible(const char* path) { return dynamic_cast<MorivaVisibleString*>(rightPart(path)); }
    MorivaNumValue* number(const char* path) { return dynamic_cast<MorivaNumValue*>(rightPart(path)); }
    // Needs both flags; a part with just one of them counts as unmarked.
    static bool marked(const MorivaPart* part)
    {
        return part->hasFlagsDeep(MorivaPartFlags::P_ASWDEFINED) && part->hasFlagsDeep(MorivaPartFlags::P_MODIFIED);
    }
    // Clears both flags that marked() tests, so marks found afterwards are new ones.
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
