#include "comm/link/iec62056_21/IEC1107_CommandItem.h"

#include "base/ConfigKeys.h"
#include "comm/physical/NetworkTraceMask.h"

namespace {

ByteArray octetsOf(const CString& text) { return ByteArray(text.str().begin(), text.str().end()); }

} // namespace

IEC1107_CommandItem::IEC1107_CommandItem(int kind, const ByteArray& address, const ByteArray& data, bool moreBlocks)
    : ErrorHandlerInterface(keys::iec1107::kCategory), m_kind(kind), m_address(address), m_data(data),
      m_moreBlocks(moreBlocks)
{
}

IEC1107_CommandItem::IEC1107_CommandItem(int kind, const CString& address, const CString& data, bool moreBlocks)
    : IEC1107_CommandItem(kind, octetsOf(address), octetsOf(data), moreBlocks)
{
}

IEC1107_CommandItem::~IEC1107_CommandItem() = default;

CString IEC1107_CommandItem::commandText(int kind)
{
    switch (kind) {
    case R1: return "R1";
    case W1: return "W1";
    case R2: return "R2";
    case W2: return "W2";
    case R5: return "R5";
    case W5: return "W5";
    case R6: return "R6";
    case E2: return "E2";
    case W4: return "W4";
    default: return CString();
    }
}

bool IEC1107_CommandItem::carriesSecret() const
{
    const CString text = commandText(m_kind);
    return text.GetLength() == 2 && NetworkTraceMask::isSecretCommand(static_cast<BYTE>(text[0]), static_cast<BYTE>(text[1]));
}

void IEC1107_CommandItem::appendResult(const ByteArray& octets)
{
    m_result += CString(std::string(octets.begin(), octets.end()));
}

void IEC1107_CommandItem::setResult(const ByteArray& octets)
{
    m_result = CString(std::string(octets.begin(), octets.end()));
}
