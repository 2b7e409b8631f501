#include "meterinterfacecat/morivacat/MorivaService.h"

#include <ostream>

#include "base/Conversion.h"
#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaTypeDescr.h"

MorivaService::MorivaService(const MorivaTypeDescr* type, WORD index) : MorivaMember(type, index)
{
    if (type != nullptr)
        adoptValuePart(type->createMemberPart(this), false);
}

void MorivaService::writeToStream(std::ostream& out)
{
    if (getValuePart() == nullptr)
        return;
    CString phase;
    phase.Format("\tPhase %u \n", static_cast<unsigned>(getPhase()));
    out.write(phase.GetString(), phase.GetLength());
    writeBlockBody(out);
}

bool MorivaService::readFromStream(StreamReader& reader)
{
    reader.getToken();
    reader.getToken();
    CString word = reader.getToken();
    if (word == "Phase") {
        // The block this member writes has a phase line; read past it.
        setPhase(static_cast<BYTE>(stringToUInt8(reader.getToken())));
        word = reader.getToken();
    }
    return readBlockBody(reader, word == "Flag");
}
