#include "viewmodelcat/generic/ElementModelSupport.h"

#include <cctype>

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "viewmodelcat/framework/FolderModel.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/framework/SpecFields.h"

namespace elementModels {

void observe(MorivaPart* part, NodeModel* model)
{
    if (part)
        part->attach(model, static_cast<InterThreadNotifyPost*>(nullptr));
}

void addPart(ModelInfo& info, MorivaPart* part)
{
    if (part)
        info.addPart(part, false);
}

CString withoutTabs(CString text)
{
    text.Remove('\t');
    return text;
}

bool splitRange(const CString& field, CString& low, CString& high)
{
    const std::vector<CString> pieces = splitSkippingEmpty(field, ':');
    if (pieces.size() != 2)
        return false;
    low = pieces[0];
    high = pieces[1];
    return true;
}

CString textToHex(const CString& text)
{
    ByteArray bytes;
    appendTextToByteArray(text, bytes);
    return byteArrayToHexString(bytes);
}

CString hexToText(const CString& hex)
{
    ByteArray bytes;
    hexStringToByteArray(hex, bytes);
    return byteArrayToText(bytes);
}

ByteArray leadingHexBytes(const CString& text)
{
    int valid = 0;
    while (valid < text.GetLength() && std::isxdigit(static_cast<unsigned char>(text[valid])))
        ++valid;
    ByteArray bytes;
    hexStringToByteArray(text.Left(valid - valid % 2), bytes);
    return bytes;
}

ByteArray textBytes(const CString& text)
{
    ByteArray bytes;
    appendTextToByteArray(text, bytes);
    return bytes;
}

bool holdsJalaliDates(DeviceDescription* description)
{
    if (!description)
        return CAppRegistry().readNumber("ZuraViv", "CalendarBase", 0) == 1;
    CString base;
    description->getFileInfo().getValue("CalendarBase", base);
    return base.CompareNoCase("Jalaali") == 0;
}

DeviceDescription* documentDescription(const NodeModel* node)
{
    for (; node; node = node->parent())
        if (const auto* view = dynamic_cast<const ViewModel*>(node))
            if (DeviceDescription* description = view->getDescription())
                return description;
    return nullptr;
}

} // namespace elementModels
