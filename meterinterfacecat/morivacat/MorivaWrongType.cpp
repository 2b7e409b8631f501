#include "meterinterfacecat/morivacat/MorivaWrongType.h"

#include <memory>

#include "base/Conversion.h"
#include "base/ResourceMgmt.h"
#include "dlms/types/DLMS_Data.h"
#include "dlms/types/DLMS__TypeDescription.h"
#include "meterinterfacecat/morivacat/MorivaAny.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"

namespace {

constexpr UINT kWrongTypeText = 29975; // "%s: %s expected, the meter sent %s"
constexpr UINT kUnheldTypeText = 30004; // "%s: the meter sent %s, a type this program does not hold"

CString typeOf(const MorivaPart& part)
{
    const std::unique_ptr<DLMS_Data> made(part.toDlmsData());
    return made ? dlmsTypeName(made->getTag()) : CString();
}

// The innermost part that holds the invalid mark, with the data it was
// given; a composite's elements pair with the data's by position.
const MorivaPart* refusing(const MorivaPart* part, const DLMS_Data* data, const DLMS_Data*& given)
{
    if (!part || !data || !part->hasFlagsDeep(MorivaPartFlags::L_UNDEFINED))
        return nullptr;
    if (const auto* any = dynamic_cast<const MorivaAny*>(part))
        return refusing(any->getValuePart(), data, given);
    const DLMS_SequenceOf* items = data->getTag() == DLMS_DataTag::kStructure ? data->asStructure()
                                   : data->getTag() == DLMS_DataTag::kArray   ? data->asArray()
                                                                              : nullptr;
    if (!part->hasOwnFlags(MorivaPartFlags::L_UNDEFINED) && items) {
        for (int i = 0; i < part->getChildCount() && i < items->getElementCount(); ++i) {
            const auto* element = dynamic_cast<const MorivaPart*>(part->getChild(i));
            const auto* item = dynamic_cast<const DLMS_Data*>(items->getElement(i));
            if (const MorivaPart* found = refusing(element, item, given))
                return found;
        }
    }
    given = data;
    return part;
}

} // namespace

CString describeWrongType(const MorivaMember& member, const DLMS_Data* data)
{
    const DLMS_Data* given = nullptr;
    const MorivaPart* part = refusing(member.getValuePart(), data, given);
    if (!part || !given)
        return CString();
    const CString expected = typeOf(*part);
    const CString received = dlmsTypeName(given->getTag());
    CString text;
    if (expected.IsEmpty() || received.IsEmpty() || expected == received ||
        !ResourceMgmt::formatString(text, kWrongTypeText, {member.getName(), expected, received}))
        return CString();
    return text;
}

CString describeUnheldType(const MorivaMember& member, const DLMS_Data* data)
{
    const auto* any = dynamic_cast<const MorivaAny*>(member.getValuePart());
    if (!any || any->getValuePart() || !data || data->getTag() == DLMS_DataTag::kNull)
        return CString();
    CString received = dlmsTypeName(data->getTag());
    if (received.IsEmpty())
        received = "tag " + uint32ToString(data->getTag());
    CString text;
    if (!ResourceMgmt::formatString(text, kUnheldTypeText, {member.getName(), received}))
        text = member.getName() + ": the meter sent " + received + ", a type this program does not hold";
    return text;
}
