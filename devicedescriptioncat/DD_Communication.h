#pragma once
// Reads the touched IEC command members of a description through the IEC
// 62056-21 layer: one command object per member, run as one list.
#include "base/TByValueList.h"

class DeviceDescription;
class IECData;
class IEC1107_Interface;

class DD_Communication {
public:
    DD_Communication() = default;
    DD_Communication(const DD_Communication&) = delete;
    DD_Communication& operator=(const DD_Communication&) = delete;
    // Out of line: the commands are deleted where their type is complete.
    virtual ~DD_Communication();

    // False without a layer. A member whose command cannot be built adds
    // its code to the description's errors; the others still run.
    bool readTouchedMembers(DeviceDescription* description, IEC1107_Interface* layer);
    int getCommandCount() const { return m_commands.getCount(); }
    IECData* getCommand(int index) const { return m_commands.getAt(index); }

private:
    TByValueList<IECData> m_commands;
};
