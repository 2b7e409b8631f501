#pragma once
// The catalogue meter with the time, tariff and schedule models built on
// its objects, and type designations of the meter families these models
// tell apart.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "viewmodelcat/framework/RootViewModel.h"
#include "viewmodelcat/tests/CatalogueMeter.h"

// A designation of the given length: the family letter first, '0'
// elsewhere, and the listed characters at their positions.
inline std::string designation(char family, std::initializer_list<std::pair<int, char>> at = {}, int length = 45)
{
    std::string text(static_cast<size_t>(length), '0');
    text[0] = family;
    for (const auto& [position, c] : at)
        text[static_cast<size_t>(position)] = c;
    return text;
}

class TimeControlTest : public CatalogueMeterTest {
protected:
    TimeControlTest() : CatalogueMeterTest("viewmodelcat/resourcemodelbased/timecontrol/tests/data") { }

    void SetUp() override
    {
        CatalogueMeterTest::SetUp();
        root = std::make_unique<RootViewModel>(dd.get(), "", false);
    }
    void TearDown() override
    {
        root.reset();
        CatalogueMeterTest::TearDown();
    }

    // Families and versions, as the meter queries read them.
    // Classic with the calendar base at 25 (B23+).
    void classicMeter(const char* version = "B23", char calendar = 'G')
    {
        meter(designation('B', {{25, calendar}}), version);
    }
    // P/Q/R with the tariff letter at 7 and the calendar base at 32.
    void pqrMeter(const char* version = "P05", char calendar = 'G', char hardwareVariant = '0')
    {
        meter(designation('P', {{7, 'T'}, {32, calendar}, {39, hardwareVariant}}), version);
    }
    void familyTMeter(const char* version = "T23") { meter(designation('T'), version); }
    void familyIMeter(const char* version = "I05") { meter(designation('I', {{7, 'T'}}), version); }

    std::unique_ptr<RootViewModel> root;
};
