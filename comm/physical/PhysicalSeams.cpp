#include "comm/physical/PhysicalSeams.h"

#include "comm/physical/NetworkServer.h"

const seams::Table& commPhysicalSeams()
{
    static const seams::Table table = {
        {"comm/physical: incoming-call announcer (NetworkServer::setCallAnnouncer)",
         NetworkServer::isCallAnnouncerInstalled},
    };
    return table;
}
