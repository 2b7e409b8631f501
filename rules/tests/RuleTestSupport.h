#pragma once
// A description of the catalogue meter family to bind rules to, and the
// helpers that read rule models and set and read parts by reference.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/LogicalModel.h"
#include "meterinterfacecat/morivacat/MorivaDescrManager.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "meterinterfacecat/morivacat/PhysicalModel.h"
#include "meterinterfacecat/morivacat/RuleModel.h"
#include "platform/Folders.h"
#include "rules/Rule.h"
#include "rules/RuleFactory.h"

namespace ruletest {

inline const std::string kCatalogue = std::string(QUORLA_SOURCE_DIR) + "/testdata/models";

// One rule's text as the rules write it.
inline std::string ruleText(const std::string& className, int number, bool update, bool observer,
                            const std::string& refs, const std::string& keys = std::string())
{
    return "class " + className + " " + std::to_string(number) + " \n\tUpdateRule " + (update ? "1" : "0") +
           " \n\tObserver " + (observer ? "1" : "0") + " \n\tPartRefs \"" + refs + "\" \n" + keys;
}

// A main rule's text as the rules write it; the keys follow.
inline std::string mainText(const std::string& className, int number, const std::string& keys, bool observer = true)
{
    return "\nclass " + className + " " + std::to_string(number) + " \n\tAsObserver\t" + (observer ? "1" : "0") +
           " \n" + keys;
}

inline std::string key(const std::string& name, const std::string& value)
{
    return "\t" + name + "\t" + value + " \n";
}

inline std::string modelBody(const std::vector<std::string>& rules)
{
    std::string body = "RuleDefCount " + std::to_string(rules.size()) + " \n";
    for (const std::string& rule : rules)
        body += rule;
    return body;
}

inline void readModel(RuleModel& model, const std::string& body)
{
    StreamReader reader{CString(body)};
    model.read(reader);
}

inline std::string writeModel(RuleModel& model)
{
    std::ostringstream out;
    model.write(out);
    return out.str();
}

// Numbers as decimal digits, texts and octets as their characters.
inline void setValue(MorivaPart* part, const std::string& value)
{
    if (auto* number = dynamic_cast<MorivaNumValue*>(part))
        number->setValue64(stringToInt64(value.c_str()));
    else if (auto* visible = dynamic_cast<MorivaVisibleString*>(part))
        visible->setValue(value.c_str());
    else if (auto* octets = dynamic_cast<MorivaOctetString*>(part))
        octets->setValue(ByteArray(value.begin(), value.end()));
    else
        ADD_FAILURE() << "no value kind";
}

inline std::string valueOf(const MorivaPart* part)
{
    if (auto* number = dynamic_cast<const MorivaNumValue*>(part))
        return std::to_string(number->getValue64());
    if (auto* visible = dynamic_cast<const MorivaVisibleString*>(part))
        return visible->getValue().GetString();
    if (auto* octets = dynamic_cast<const MorivaOctetString*>(part))
        return std::string(octets->getValue().begin(), octets->getValue().end());
    return "?";
}

// One rule of each classic class, over parts of the catalogue description
// of the kinds the class handles.
struct ClassicRule {
    std::string className;
    std::string refs;
    std::string keys;
};

inline const std::vector<ClassicRule>& classicRules()
{
    static const std::vector<ClassicRule> rules = {
        {"EnumDependenciesRule", "DSC01,ControlState,0;DSC01,ControlMode,0",
         "\tRange1 \"0;1..3\" \n\tRange2 \"5;7..9\" \n\tLink \"0-1;1-0\" \n"},
        {"RangeRule", "DMC01,ActivationDelay,0", "\tRange \"0..9\" \n"},
        {"MaxDifferenceRule", "CFG01,TransmittingContacts,0", "\tMaxDifference 5 \n"},
        {"CharSetRule", "IDN03,VisibleValue,0", "\tCharSet (0..9;;;-) \n"},
        {"StringFormatRule", "IDN01,VisibleValue,0;IDN02,VisibleValue,0", "\tEmptyAllowed 1 \n"},
        {"MinMaxSizeRule", "CFG01,SoftwareVersion,0", "\tMinSize 2 \n\tMaxSize 4 \n\tEmptyAllowed 0 \n"},
        {"UpdateRule_IDDependency", "IDN01,OctetValue,0;IDN02,VisibleValue,0;HDL01,CommSpeed,0", ""},
        {"UpdateRule_IDInc", "HDL01,CommSpeed,0;IDN02,OctetValue,0", "\tIncDefault 300 \n"},
        {"UpdateRule_SetEqual", "IDN03,OctetValue,0;IMC01,OctetValue,0", ""},
        {"UpdateRule_TInputs1", "CLK01,ClockBase,0;CFG01,LEDPulseLength,0", ""},
        {"UpdateRule_TInputs2", "CLK01,ClockBase,0;IMC02,OctetValue,0", "\tDefaultText \"0000\" \n"},
        {"UpdateRule_ImpulseLength",
         "DSC01,ControlState,0;DSC01,ControlMode,0;CFG01,LEDPulseLength,0;CFG01,TestMeterConstant,0", ""},
        {"UpdateRule_TariffSignal", "CFG01,TransmittingContacts,0;CFG01,Frequency,0;CFG01,ActivePulseNbr,0",
         "\tBitNumber 2 \n"},
        {"UpdateRule_Phases", "MMS01,RelaisPulseDuration,0", ""},
        {"UpdateRule_Nippers", "ALN01,AssociationStatus,0;HDL01,CommSpeed,0", ""},
        {"UpdateRule_IECIdentification", "CFG01,Frequency,0;IDN02,IdString,0", ""},
        {"UpdateRule_SetEmpty", "CLK01,ClockBase,0;IDN03,OctetValue,0", "\tRange \"0;5..9\" \n\tEmptyAllowed 0 \n"},
        {"UpdateRule_HelpClampInscription", "HDL01,CommSpeed,0;IMC01,OctetValue,0", "\tDefValue \"CLAMP\" \n"},
        {"UpdateRule_Timeoutput", "HDL01,CommSpeed,0;DMC01,ActivationDelay,0", ""},
        {"UpdateRule_Ratio", "CFG01,ActivePulseNbr,0;HDL01,CommSpeed,0;IDN03,LogicalName,0", ""},
        {"UpdateRule_ERegUnit",
         "ERT01,ScalerUnit,1;ERT02,ScalerUnit,1;ERT03,ScalerUnit,1;ERT04,ScalerUnit,1;ERG01,ScalerUnit,1;"
         "ERG02,ScalerUnit,1;ERG03,ScalerUnit,1;ERG04,ScalerUnit,1",
         ""},
    };
    return rules;
}

// The classic rules as one model body, numbered from 1; every second one an
// update rule, every third one not observing.
inline std::string classicModelBody()
{
    std::vector<std::string> texts;
    int number = 1;
    for (const ClassicRule& rule : classicRules()) {
        texts.push_back(ruleText(rule.className, number, number % 2 == 0, number % 3 != 0, rule.refs, rule.keys));
        ++number;
    }
    return modelBody(texts);
}

// The catalogue family's description, found through the test's own
// settings, with the rule factory installed.
class CatalogueRuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/rulesXXXXXX";
        ASSERT_NE(::mkdtemp(templ), nullptr);
        m_root = templ;
        platform::setFolderRootForTesting(m_root + "/root");
        CAppRegistry::setApplicationNames({"Norvane", "Quorla\\2.1", "Quorla"});
        ASSERT_TRUE(CAppRegistry().writeString("Path", "DataPath", (kCatalogue + "/").c_str()));
        resetCaches();
        RuleFactory::install();
        description = std::make_unique<DeviceDescription>();
        ASSERT_TRUE(description->createFromLogicalModel("Param21", false)) << description->getErrorText().GetString();
    }
    void TearDown() override
    {
        description.reset();
        RuleFactoryBase::setMaker(nullptr);
        resetCaches();
        CAppRegistry::clearApplicationNames();
        platform::setFolderRootForTesting("");
        std::filesystem::remove_all(m_root);
    }
    static void resetCaches()
    {
        LogicalModel::deleteCache();
        PhysicalModel::deleteCache();
        MorivaDescrManager::destroyInstance();
    }

    MorivaPart* part(const std::string& reference) const
    {
        MorivaPart* found = description->findPart(reference.c_str());
        EXPECT_NE(found, nullptr) << reference;
        return found;
    }

    std::unique_ptr<DeviceDescription> description;

private:
    std::string m_root;
};

} // namespace ruletest
