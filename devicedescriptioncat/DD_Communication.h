#pragma once
// Reads the touched IEC command members of a description through the IEC
// 62056-21 layer: one command object per member, run as one list.
#include "base/TByValueList.h"
// Complete here: every user of the list instantiates its deleting code.
#include "devicedescriptioncat/IECData.h"

class DeviceDescription;
class IEC1107_Interface;

class DD_Communication {
public:
    DD_Communication() = default;
    DD_Communication(const DD_Communication&) = delete;
    DD_Communication& operator=(const DD_Communication&) = delete;
    virtual ~DD_Communication() = default;

    // False without a layer. A member whose command cannot be built adds
    // its code to the description's errors; the others still run.
    bool readTouchedMembers(DeviceDescription* description, IEC1107_Interface* layer);
    int getCommandCount() const { return m_commands.getCount(); }
    IECData* getCommand(int index) const { return m_commands.getAt(index); }

private:
    TByValueList<IECData> m_commands;
};
