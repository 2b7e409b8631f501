#include "devicedescriptioncat/DD_ServiceTool.h"

#include <memory>

#include "base/RealError.h"
#include "base/ResourceMgmt.h"
#include "devicedescriptioncat/DDError.h"
#include "devicedescriptioncat/DD_LoopVisitor.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "dlms/types/LogicalNameAnalyser.h"
#include "meterinterfacecat/morivacat/MorivaAttribute.h"
#include "meterinterfacecat/morivacat/MorivaByRefList.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"
#include "meterinterfacecat/morivacat/MorivaOctetString.h"

namespace {

CString mismatchText(MorivaAttribute* own, MorivaAttribute* read)
{
    CString text;
    ResourceMgmt::loadString(text, DDError::kTextBase + DDError::kLogicalNameMismatch);
    text += "  ";
    const auto* ownName = dynamic_cast<const MorivaOctetString*>(own->getValuePart());
    const auto* readName = dynamic_cast<const MorivaOctetString*>(read->getValuePart());
    if (ownName != nullptr && readName != nullptr)
        text += LogicalNameAnalyser(ownName->getValue()).getObisText() + "  <--> " +
                LogicalNameAnalyser(readName->getValue()).getObisText();
    return text;
}

} // namespace

void DD_ServiceTool::verifyLogicalNames(DeviceDescription* description, DLMS_Interface* interface)
{
    if (description == nullptr)
        return;
    DD_VCopy copier;
    description->accept(&copier);
    std::unique_ptr<DeviceDescription> copy(copier.getCopy());
    if (!copy)
        return;
    DD_VMarkLN_CV marker;
    marker.setLogicalNamesOnly(true);
    copy->accept(&marker);

    std::unique_ptr<MorivaByRefList> queue(copy->collectMembers(0, MorivaPartFlags::P_FLAG, 0));
    if (queue && queue->getList().getCount() > 0)
        copy->sendCommandQueue(interface, queue.get(), true);
    queue.reset();

    if (copy->hasError()) {
        const RealError* error = copy->getError();
        description->setError(copy->getErrorCode(), copy->getSeverity(), copy->getDetailText(),
                              error != nullptr ? error->getInner() : nullptr);
        return;
    }
    const int count = std::min(description->getObjectCount(), copy->getObjectCount());
    for (int i = 0; i < count; ++i) {
        MorivaAttribute* own = description->getObject(i)->getAttribute(0);
        MorivaAttribute* read = copy->getObject(i)->getAttribute(0);
        if (own == nullptr || read == nullptr || !read->isFlagged())
            continue;
        if (own->isEqual(read)) {
            own->clearStatusText();
            continue;
        }
        const CString text = mismatchText(own, read);
        own->setStatusText(text);
        description->setError(DDError::kLogicalNameMismatch, SEVERITY_ERROR, text);
    }
}
