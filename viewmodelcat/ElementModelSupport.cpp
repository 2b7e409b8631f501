#include "viewmodelcat/ElementModelSupport.h"

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "viewmodelcat/NodeModel.h"
#include "viewmodelcat/SpecFields.h"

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

} // namespace elementModels
