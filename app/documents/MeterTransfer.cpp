#include "app/documents/MeterTransfer.h"

#include <algorithm>
#include <memory>

#include "devicedescriptioncat/DeviceDescription.h"
#include "meterinterfacecat/morivacat/MorivaByRefList.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"

namespace meter_transfer {

bool writeMarkedPass(DeviceDescription& description, DLMS_Interface* layer, int pass, DWORD mask)
{
    std::unique_ptr<MorivaByRefList> marked(description.collectMembers(DeviceDescription::kAllMembers, mask, 0));
    MorivaByRefList inPass;
    for (int i = 0; i < marked->getList().getCount(); ++i) {
        auto* member = dynamic_cast<MorivaMember*>(marked->getList().getAt(i));
        if (member != nullptr && std::max<int>(member->getPhase(), 1) == pass)
            inPass.getList().add(member);
    }
    if (inPass.getList().getCount() == 0)
        return false;
    description.sendCommandQueue(layer, &inPass, false);
    return true;
}

} // namespace meter_transfer
