#include "viewmodelcat/resourcemodelbased/communication/SecondChannelMediumModel.h"

#include <vector>

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "meterinterfacecat/morivacat/MorivaVisibleString.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ValueText.h"
#include "viewmodelcat/resourcemodelbased/communication/MBusTexts.h"

namespace {

// 1 gas, 2 heat, 3 water; 0 for a letter that is no usable medium.
int mediumCode(char letter)
{
    switch (letter) {
    case 'G': return 1;
    case 'H': return 2;
    case 'W': return 3;
    default: return 0;
    }
}

} // namespace

SecondChannelMediumModel::SecondChannelMediumModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false),
      m_choices(std::make_unique<GroupSpec>("0~1~2~3~4", "0|1|2|3|4"))
{
    setResourceName(CString());
    if (ModelInfo* info = getModelInfo()) {
        m_channel = dynamic_cast<MorivaNumValue*>(info->getPart(0));
        m_medium = dynamic_cast<MorivaNumValue*>(info->getPart(1));
        info->setReferences("MUR01.ConfigId.0!MUR02.ConfigId.0!MUR03.ConfigId.0!MUR04.ConfigId.0", false, false);
        for (int i = 0; i < 4; ++i)
            m_configIds[static_cast<size_t>(i)] = dynamic_cast<MorivaVisibleString*>(info->getPart(i));
    }
    addGroupSpec(m_choices.get());
    getPrintShape().labelColumnCount = 1;
}

SecondChannelMediumModel::~SecondChannelMediumModel() = default;

std::int64_t SecondChannelMediumModel::channel() const
{
    return m_channel ? m_channel->getValue64() : 0;
}

CString SecondChannelMediumModel::getMediumLetters() const
{
    CString letters;
    for (const MorivaVisibleString* id : m_configIds)
        if (id)
            letters += id->getValue().Left(1);
    return letters;
}

CString SecondChannelMediumModel::getValueString() const
{
    CString text;
    text.Format("%i|%s", static_cast<std::int32_t>(channel()), getMediumLetters().GetString());
    return text;
}

void SecondChannelMediumModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const std::int32_t chosen = fields.empty() ? 0 : stringToLong(fields[0]);
    if (m_channel)
        m_channel->setValue64(chosen);
    const CString letters = getMediumLetters();
    const int code = chosen > 0 && chosen <= letters.GetLength() ? mediumCode(letters[chosen - 1]) : 0;
    if (m_medium)
        m_medium->setValue64(code);
}

bool SecondChannelMediumModel::checkRules() const
{
    const std::int64_t chosen = channel();
    if (chosen == 0)
        return true;
    if (chosen < 0 || chosen > 4)
        return false;
    const CString letters = getMediumLetters();
    return chosen <= letters.GetLength() && mediumCode(letters[static_cast<int>(chosen) - 1]) != 0;
}

void SecondChannelMediumModel::writeDefaultValues(bool force)
{
    setObjectsState(getResourceName(), force);
}

CString SecondChannelMediumModel::printText() const
{
    CString text = getTitleText() + "\n";
    const auto line = [this, &text](unsigned label, const CString& value) {
        CString row;
        row.Format("\t%s\t%s\n", getResourceText(label).GetString(), value.GetString());
        text += row;
    };
    const std::int64_t chosen = channel();
    if (chosen < 1) {
        line(mbusTexts::kMediumLabel, getResourceText(mbusTexts::mediumNameId('\0')));
        return text;
    }
    const CString letters = getMediumLetters();
    const char letter = chosen <= letters.GetLength() ? letters[static_cast<int>(chosen) - 1] : '\0';
    line(kChannelTextId, int64ToString(chosen));
    line(mbusTexts::kMediumLabel, getResourceText(mbusTexts::mediumNameId(letter)));
    return text;
}
