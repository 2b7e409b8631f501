#include "viewmodelcat/ElementModelSupport.h"

#include "base/Conversion.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "viewmodelcat/NodeModel.h"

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
