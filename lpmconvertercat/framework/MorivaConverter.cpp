#include "lpmconvertercat/framework/MorivaConverter.h"

#include "base/Conversion.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "lpmconvertercat/framework/ConverterKeywordTable.h"
#include "lpmconvertercat/framework/DDConverterBase.h"
#include "lpmconvertercat/framework/LPMstreamReader.h"
#include "lpmconvertercat/strategies/StrategyTrace.h"

namespace {

constexpr const char* kConverterSource = "lpmconvertercat\\morivaconverter";

// The feature named at the end of an "AVAILABLE" token; else its last six
// characters (the "$" form of an object group).
CString availabilityOf(const CString& token)
{
    for (const char* name : DDConverterBase::kFeatureNames) {
        const CString feature(name);
        if (token.GetLength() >= feature.GetLength() &&
            token.Right(feature.GetLength()).CompareNoCase(feature) == 0)
            return feature;
    }
    return token.Right(6);
}

} // namespace

bool MorivaConverter::parseGroupOption(const CString& token, CString& group, std::uint8_t& phase,
                                       std::uint8_t& transferOption, bool restricted)
{
    group.Empty();
    phase = 0;
    transferOption = 0;
    const StringList fields(token.Mid(3), "_", true);
    bool result = false;
    if (fields.getCount() == 2 || fields.getCount() == 3) {
        group = fields.getAt(0);
        phase = convertToUInt8(fields.getAt(1), result);
        if (fields.getCount() == 3) {
            const CString option = fields.getAt(2);
            auto is = [&](const char* word) { return option.CompareNoCase(word) == 0; };
            if (restricted) {
                if (is("SaveOnly") || is("UpLd") || is("WriteOnly"))
                    transferOption = 1;
                else if (is("ReadOnly") || is("LoadOnly"))
                    transferOption = 2;
                else
                    result = false;
            } else if (is("SaveOnly")) {
                transferOption = 3;
            } else if (is("UpLd") || is("WriteOnly")) {
                transferOption = 1;
            } else if (is("ReadOnly")) {
                transferOption = 2;
            } else if (is("LoadOnly")) {
                transferOption = 4;
            } else if (is("WriteAlways")) {
                transferOption = 5;
            } else {
                result = false;
            }
        }
    }
    if (!result) {
        strategyTrace::error(kConverterSource, __LINE__,
                             "MorivaConverter syntax error: group -phase options must be something like "
                             "\"FP_A2_10\" or \"FP_A2_10_UpLd\"");
        strategyTrace::error(kConverterSource, __LINE__, "or \"FP_A2_10_SaveOnly\" or \"FP_A2_10_LoadOnly\"");
    }
    return result;
}

MorivaConverter* MorivaConverter::create(const CString& definition, DDConverterBase* set, int lineNumber)
{
    LPMstreamReader reader(definition, false);
    reader.addSeparator(' ');
    reader.addSeparator('\n');
    const CString numberToken = reader.readToken();
    bool numberOk = false;
    const std::uint32_t number = convertToUInt32(numberToken, numberOk);
    if (!numberOk) {
        strategyTrace::error(kConverterSource, __LINE__, "couldn't get converter number out of this: %s",
                             numberToken.GetString());
        return nullptr;
    }
    const CString keyword = reader.readToken();
    std::unique_ptr<MorivaConverter> converter = ConverterKeywordTable::create(keyword);
    if (!converter) {
        strategyTrace::error(kConverterSource, __LINE__, "Not implemented converter: %s", keyword.GetString());
        return nullptr;
    }
    MorivaConvInfo& info = converter->getInfo();

    bool optionGiven = false;
    bool optionOk = true;
    CString group;
    std::uint8_t phase = 0;
    std::uint8_t transferOption = 0;
    CString token = reader.readToken();
    if (token.Left(3) == "FP_") {
        DeviceDescription* logical = set ? set->getLogicalDescription() : nullptr;
        const bool restricted = logical == nullptr || logical->getTreeType().IsEmpty();
        optionGiven = true;
        optionOk = parseGroupOption(token, group, phase, transferOption, restricted);
        info.setPhase(phase);
    } else {
        reader.ungetToken();
    }
    token = reader.readToken();
    if (token.Left(9).CompareNoCase("AVAILABLE") == 0)
        info.setAvailability(availabilityOf(token));
    else
        reader.ungetToken();

    info.setOwner(set);
    info.setNumber(static_cast<std::int32_t>(number));
    info.setLineNumber(lineNumber);
    const std::int64_t position = reader.getPosition();
    const CString command = position < definition.GetLength() ? definition.Mid(static_cast<int>(position)) : CString();
    if (!converter->parseCommand(command, info) || !optionOk)
        return nullptr;
    if (optionGiven) {
        converter->setGroupName(group);
        converter->setTransferOption(transferOption);
    }
    return converter.release();
}
