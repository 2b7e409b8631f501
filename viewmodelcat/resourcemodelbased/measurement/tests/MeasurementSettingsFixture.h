#pragma once
// The catalogue meter with the display, primary-value, correction and
// losses models built on its objects, and the meter families they tell
// apart.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "viewmodelcat/factory/SecondGenModels.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/tests/CatalogueMeter.h"

// A designation of the given length: the family letter first, '0'
// elsewhere, and the listed characters at their positions.
inline std::string measurementDesignation(char family, std::initializer_list<std::pair<int, char>> at = {},
                                          int length = 45)
{
    std::string text(static_cast<size_t>(length), '0');
    text[0] = family;
    for (const auto& [position, c] : at)
        text[static_cast<size_t>(position)] = c;
    return text;
}

class MeasurementSettingsTest : public CatalogueMeterTest {
protected:
    MeasurementSettingsTest() : CatalogueMeterTest("viewmodelcat/resourcemodelbased/measurement/tests/data") { }

    // The model the factory makes for the kind name; null when it makes none.
    std::unique_ptr<Res2ndGenModel> fromFactory(const char* kind, const char* references,
                                                const char* specification = "TITLE=Group")
    {
        EXPECT_TRUE(isSecondGenKindBuilt(kind)) << kind;
        ModelInfo info(dd.get());
        EXPECT_TRUE(info.setReferences(references, false, false)) << references;
        return std::unique_ptr<Res2ndGenModel>(createSecondGenModel(kind, info, specification, nullptr));
    }

    // A P/Q/R meter: network letter at 2, voltage quality at 37, customer
    // adjustment at 38, losses at 42.
    void pqrMeter(const char* version = "P05", char network = 'M', bool voltageQuality = true, bool losses = false)
    {
        meter(measurementDesignation('P', {{2, network}, {37, voltageQuality ? 'V' : '0'}, {38, 'A'},
                                           {42, losses ? 'L' : '0'}}),
              version);
    }
    // A classic meter: network letter at 2, voltage quality at 24, customer
    // adjustment at 27.
    void classicMeter(const char* version = "B40", char network = 'M', bool voltageQuality = true)
    {
        meter(measurementDesignation('B', {{2, network}, {24, voltageQuality ? 'V' : '0'}, {27, 'A'}}), version);
    }

    // A meter of the configuration-pair family: the user configuration's
    // class at 0, losses at 7.
    void pairMeter(const char* version = "H03", char configurationClass = '8', bool losses = true)
    {
        std::string user(16, '0');
        user[0] = configurationClass;
        user[7] = losses ? 'L' : '0';
        meter(measurementDesignation('H'), version, user);
    }

    // Every text part of the objects holds a readable number or text: no
    // "inf" or "nan" anywhere.
    void expectNoNonFiniteTexts(std::initializer_list<const char*> paths)
    {
        for (const char* path : paths) {
            std::string value = textOf(path);
            for (char& c : value)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            EXPECT_EQ(value.find("inf"), std::string::npos) << path << " = " << value;
            EXPECT_EQ(value.find("nan"), std::string::npos) << path << " = " << value;
        }
    }
};
