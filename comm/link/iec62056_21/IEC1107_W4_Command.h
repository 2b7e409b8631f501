#pragma once
// One block of a tariff-table write; every block but the last ends with EOT.
#include "comm/link/iec62056_21/IEC1107_Command.h"

class IEC1107_W4_Command : public IEC1107_Command {
public:
    IEC1107_W4_Command(const ByteArray& address, const ByteArray& value, bool lastBlock, Tracer* tracer = nullptr);
    ~IEC1107_W4_Command() override;

    bool isLastBlock() const { return m_lastBlock; }

protected:
    ByteArray prepareValue() const override;
    BYTE endCharacter() const override;

private:
    bool m_lastBlock;
};
