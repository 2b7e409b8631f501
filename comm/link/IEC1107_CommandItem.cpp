#include "comm/link/IEC1107_CommandItem.h"

#include "base/ConfigKeys.h"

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

void IEC1107_CommandItem::appendResult(const ByteArray& octets)
{
    m_result += CString(std::string(octets.begin(), octets.end()));
}

void IEC1107_CommandItem::setResult(const ByteArray& octets)
{
    m_result = CString(std::string(octets.begin(), octets.end()));
}
