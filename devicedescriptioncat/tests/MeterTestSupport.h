#pragma once
// Descriptions against meters: the catalogue's class descriptions in the
// data folder, a DLMS layer with the scripted link double below it, and the
// octets of short-name answers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "devicedescriptioncat/tests/DDTestSupport.h"
#include "dlms/client/DLMS_Command.h"
#include "dlms/client/tests/FakeLinkStack.h"

namespace metertest {

// A structure of the short-name object list: base, class, version, name.
inline std::string snElement(WORD base, WORD classId, BYTE version, const std::string& logicalName)
{
    char text[64];
    std::snprintf(text, sizeof text, "02 04 10 %02X %02X 12 %02X %02X 11 %02X 09 06 ", base >> 8, base & 0xFF,
                  classId >> 8, classId & 0xFF, version);
    return text + logicalName;
}

// A ReadResponse of one data value.
inline ByteArray readAnswer(const std::string& data)
{
    return testing_support::withAnswerHeader(testing_support::hex("0C 01 00 " + data));
}

inline ByteArray snObjectList(const std::vector<std::string>& elements)
{
    char count[8];
    std::snprintf(count, sizeof count, "01 %02X ", static_cast<unsigned>(elements.size()));
    std::string data = count;
    for (const std::string& element : elements)
        data += element + " ";
    return readAnswer(data);
}

// The scripted layer, associated, with short or logical names.
struct ScriptedMeter : testing_support::LayerWithFakeStack {
    explicit ScriptedMeter(bool shortNames, WORD pduSize = 0xFFFF)
    {
        DLMSMgmt& settings = layer.getDLMSMgmt();
        settings.setShortNameAddressing(shortNames);
        settings.setLoadSoftwareVersion(false);
        layer.initCommandHandler();
        associate(pduSize);
    }
    void answer(const std::string& apdu) { stack->answers.push_back(testing_support::withAnswerHeader(testing_support::hex(apdu))); }
    // The variable names of the short-name reads sent, one per request.
    std::vector<WORD> readAddresses() const
    {
        std::vector<WORD> addresses;
        for (const ByteArray& request : stack->sent)
            if (request.size() >= 8 && request[3] == 0x05 && request[5] == 0x02)
                addresses.push_back(static_cast<WORD>((request[6] << 8) | request[7]));
        return addresses;
    }
    // Short names of the commands of the last run, in order.
    std::vector<WORD> commandAddresses() const
    {
        std::vector<WORD> addresses;
        for (int i = 0; layer.getCommand(i) != nullptr; ++i)
            addresses.push_back(layer.getCommand(i)->getShortName());
        return addresses;
    }
};

// The catalogue's models and class descriptions as the data folder of the
// settings below root (which the caller's fixture made the folder root).
inline void useCatalogue(const std::string& root)
{
    CAppRegistry::setApplicationNames({"Norvane", "Quorla\\2.1", "Quorla"});
    const std::string data = root + "/data/";
    std::filesystem::create_directories(data);
    ASSERT_TRUE(CAppRegistry().writeString("Path", "DataPath", data.c_str()));
    const std::string catalogue = std::string(QUORLA_SOURCE_DIR) + "/testdata/models";
    for (const auto& file : std::filesystem::directory_iterator(catalogue))
        std::filesystem::copy_file(file.path(), data + file.path().filename().string(),
                                   std::filesystem::copy_options::overwrite_existing);
    LogicalModel::deleteCache();
    PhysicalModel::deleteCache();
    MorivaDescrManager::destroyInstance();
}

class MeterTest : public DDTest {
protected:
    void SetUp() override
    {
        DDTest::SetUp();
        copyCatalogue();
    }
    std::unique_ptr<DeviceDescription> makeCatalogueMeter()
    {
        auto description = std::make_unique<DeviceDescription>();
        EXPECT_TRUE(description->createFromLogicalModel("Param21", true));
        EXPECT_FALSE(description->hasError()) << description->getErrorText().GetString();
        return description;
    }
};

} // namespace metertest
