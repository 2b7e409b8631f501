#include "comm/link/iec62056_21/IEC1107_W1_Command.h"

IEC1107_W1_Command::IEC1107_W1_Command(const ByteArray& address, const ByteArray& value, Tracer* tracer)
    : IEC1107_Command("W1", address, value, tracer)
{
}

IEC1107_W1_Command::IEC1107_W1_Command(const ByteArray* received, Tracer* tracer)
    : IEC1107_Command("W1", received, tracer)
{
}

IEC1107_W1_Command::~IEC1107_W1_Command() = default;
