#include "devicedescriptioncat/DD_Communication.h"

#include <memory>

#include "comm/link/iec62056_21/IEC1107_CommandItem.h"
#include "comm/link/iec62056_21/IEC1107_Interface.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/IECData.h"
#include "meterinterfacecat/morivacat/MorivaByRefList.h"
#include "meterinterfacecat/morivacat/MorivaMember.h"
#include "meterinterfacecat/morivacat/MorivaObject.h"

bool DD_Communication::readTouchedMembers(DeviceDescription* description, IEC1107_Interface* layer)
{
    if (layer == nullptr || description == nullptr)
        return false;
    std::unique_ptr<MorivaByRefList> members(
        description->collectMembers(DeviceDescription::kAllMembers, MorivaPartFlags::P_ASWDEFINED, 0));
    m_commands.removeAll();
    Tracer* tracer = description->getTracer();
    for (int i = 0; i < members->getList().getCount(); ++i) {
        auto* member = dynamic_cast<MorivaMember*>(members->getList().getAt(i));
        WORD code = 0;
        IECData* command = IECFactory::createIECData(member, code);
        if (code != 0)
            description->addError(code);
        if (command == nullptr)
            continue;
        m_commands.add(command);
        const MorivaObject* object = member->getObject();
        tracer->trace(("iec command " + (object != nullptr ? object->getName() : CString()) + "." +
                       member->getName() + ": " + command->getTraceData())
                          .GetString());
    }

    // The layer owns what it runs: it gets a copy of each item, and the
    // answers come back by position.
    layer->clearCommands();
    for (int i = 0; i < m_commands.getCount(); ++i) {
        const IEC1107_CommandItem* item = m_commands.getAt(i)->getCommandItem();
        const int kind = item != nullptr ? item->getKind() : IECData::kNoCommand;
        layer->addCommandItem(new IEC1107_CommandItem(kind, item != nullptr ? item->getAddress() : ByteArray(),
                                                      item != nullptr ? item->getData() : ByteArray(), false));
    }
    layer->executeCommands(true);
    for (int i = 0; i < m_commands.getCount(); ++i) {
        IECData* command = m_commands.getAt(i);
        if (IEC1107_CommandItem* item = command->getCommandItem()) {
            const CString result = layer->getCommandResult(i);
            ByteArray octets(result.GetString(), result.GetString() + result.GetLength());
            item->setResult(octets);
        }
        command->evaluateAnswer();
    }
    return true;
}
