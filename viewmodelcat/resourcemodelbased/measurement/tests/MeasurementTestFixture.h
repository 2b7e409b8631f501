#pragma once
// The catalogue meter of a chosen family with the parts the measured-quantity
// and register models bind, golden print texts beside the tests, and the
// check that reading a model changes no part.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/resourcemodelbased/monitors/tests/MonitorTestFixture.h"

class MeasurementTest : public MonitorModelTest {
protected:
    // The changes that asking the model everything it answers made; empty
    // when it wrote nothing.
    std::string changesOfReading(const Res2ndGenModel& model)
    {
        const std::string before = snapshot();
        (void)model.getValueString();
        (void)model.isAvailable();
        (void)model.evaluateAvailable();
        (void)model.checkRules();
        (void)model.isValid();
        (void)model.printText();
        (void)model.getOneLineText();
        (void)model.getCaptionText();
        return changesSince(before);
    }

    static void expectGolden(const CString& text, const char* name)
    {
        MonitorModelTest::expectGolden(text, name, "measurement");
    }
};
