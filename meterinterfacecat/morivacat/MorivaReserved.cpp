#include "meterinterfacecat/morivacat/MorivaReserved.h"

#include <ostream>

#include "base/StreamReader.h"
#include "meterinterfacecat/morivacat/MorivaPart.h"
#include "meterinterfacecat/morivacat/MorivaTypeDescr.h"

MorivaReserved::MorivaReserved(const MorivaTypeDescr* type, WORD index) : MorivaMember(type, index)
{
    if (type != nullptr)
        adoptValuePart(type->createMemberPart(this), false);
}

void MorivaReserved::writeToStream(std::ostream& out)
{
    if (getValuePart() == nullptr)
        return;
    writeBlockBody(out);
}

bool MorivaReserved::readFromStream(StreamReader& reader)
{
    reader.getToken();
    reader.getToken();
    return readBlockBody(reader, reader.getToken() == "Flag");
}
