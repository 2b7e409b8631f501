#include "viewmodelcat/resourcemodelbased/communication/PassWordInhibitionModel.h"

#include <vector>

#include "base/Conversion.h"
#include "base/TextFormat.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"
#include "viewmodelcat/framework/GroupSpec.h"
#include "viewmodelcat/framework/ValueText.h"

PassWordInhibitionModel::PassWordInhibitionModel(const ModelInfo& references, const CString& specification)
    : Res2ndGenModel(references, specification, false),
      m_attemptGroups(std::make_unique<GroupSpec>("0~1~2~3~4~5~6~7~8~9~10~11~12~13~14~15",
                                                  "0~1|2|3|4|5|6|7|8|9|10|11|12|13|14|15"))
{
    const CString o = getResourceName();
    if (getModelInfo() && !o.IsEmpty()) {
        ModelInfo own(getModelInfo()->getDeviceDescription());
        if (own.setReferences(o + ".NumberOfAttempts.0!" + o + ".RecoverDuration.0", false, false)) {
            m_attempts = dynamic_cast<MorivaNumValue*>(own.getPart(0));
            m_recoverHours = dynamic_cast<MorivaNumValue*>(own.getPart(1));
        }
    }
    addGroupSpec(m_attemptGroups.get());
    watchElement("CFG01.SoftwareVersion.0", true);
    getPrintShape().labelColumnCount = 1;
}

PassWordInhibitionModel::~PassWordInhibitionModel() = default;

CString PassWordInhibitionModel::getValueString() const
{
    const auto field = [](const MorivaNumValue* part) {
        return int32ToString(part ? static_cast<std::int32_t>(part->getValue64()) : 0);
    };
    return valueText::join({field(m_attempts), field(m_recoverHours)});
}

void PassWordInhibitionModel::applyValueString(const CString& text)
{
    const std::vector<CString> fields = valueText::split(text);
    const auto write = [&fields](MorivaNumValue* part, size_t i) {
        const std::int64_t value = i < fields.size() ? stringToInt(fields[i]) : 0;
        if (part && part->getValue64() != value)
            part->setValue64(value);
    };
    write(m_attempts, 0);
    write(m_recoverHours, 1);
}

void PassWordInhibitionModel::writeDefaultValues(bool force)
{
    writeDefaultValue("NumberOfAttempts.0", "NUM", "7", "0", force, CString());
    writeDefaultValue("RecoverDuration.0", "NUM", "1", "0", force, CString());
    setObjectsState(getResourceName(), force);
}

void PassWordInhibitionModel::onPrepare(bool flag)
{
    if (flag && m_attempts && m_recoverHours && m_attempts->getValue64() != 0 && m_recoverHours->getValue64() != 0)
        writeDefaultValue("State.0", "NUM", "1", "0", true, CString());
}

CString PassWordInhibitionModel::printText() const
{
    const std::vector<CString> fields = valueText::split(getValueString());
    CString recover;
    // The pattern comes from the string table: filled by our own substitution.
    if (!textFormat::format(recover, getResourceText(kRecoverTextId), {fields[1]}))
        recover = getResourceText(kRecoverTextId);
    return getTitleText() + "\n\t" + getResourceText(kAttemptsTextId) + "\t" + fields[0] + "\n\t" + recover;
}
