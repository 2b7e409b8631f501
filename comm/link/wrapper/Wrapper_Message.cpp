#include "comm/link/wrapper/Wrapper_Message.h"

#include "base/StringList.h"
#include "comm/link/wrapper/WrapperMgmt.h"

std::uint16_t Wrapper_MessageReader::readUInt16()
{
    const std::uint16_t high = readByte();
    const std::uint16_t low = readByte();
    return static_cast<std::uint16_t>((high << 8) | low);
}

BYTE Wrapper_MessageReader::readByte()
{
    if (m_position >= m_octets.size())
        return 0;
    return m_octets[m_position++];
}

void WrapperElement::appendTo(ByteArray& octets) const
{
    octets.push_back(static_cast<BYTE>(m_value >> 8));
    octets.push_back(static_cast<BYTE>(m_value & 0xFF));
}

void WrapperElement::readFrom(Wrapper_MessageReader& reader)
{
    m_value = reader.readUInt16();
}

Wrapper_Message::Wrapper_Message(const WrapperMgmt* settings, const ByteArray& apdu)
    : Wrapper_Message(settings, settings ? settings->getSrcPort() : 16, settings ? settings->getDestPort() : 1, apdu)
{
}

Wrapper_Message::Wrapper_Message(const WrapperMgmt* settings, std::uint16_t source, std::uint16_t destination,
                                 const ByteArray& apdu)
    : m_settings(settings), m_length(static_cast<std::uint16_t>(apdu.size())), m_payload(apdu)
{
    setHeader(settings ? settings->getVersion() : 1, source, destination, m_length);
}

Wrapper_Message::Wrapper_Message(const WrapperMgmt* settings) : m_settings(settings)
{
    setHeader(0, 0, 0, 0);
}

void Wrapper_Message::setHeader(std::uint16_t version, std::uint16_t source, std::uint16_t destination,
                                std::uint16_t length)
{
    m_header.removeAll();
    m_header.add(new WrapperElement(version));
    m_header.add(new WrapperElement(source));
    m_header.add(new WrapperElement(destination));
    m_header.add(new WrapperElement(length));
}

std::uint16_t Wrapper_Message::field(int index) const
{
    const WrapperElement* element = m_header.getAt(index);
    return element ? element->getValue() : 0;
}

const ByteArray& Wrapper_Message::encode()
{
    m_encoded.clear();
    for (int i = 0; i < m_header.getCount(); ++i)
        m_header.getAt(i)->appendTo(m_encoded);
    m_encoded.insert(m_encoded.end(), m_payload.begin(), m_payload.end());
    return m_encoded;
}

void Wrapper_Message::parse(const ByteArray& octets)
{
    if (octets.size() < kHeaderSize) {
        m_errorCode.set(Wrapper_Error::INVALID_DATA);
        return;
    }
    Wrapper_MessageReader reader(octets);
    for (int i = 0; i < m_header.getCount(); ++i)
        m_header.getAt(i)->readFrom(reader);
    m_length = field(LENGTH);
    const std::size_t following = octets.size() - kHeaderSize;
    if (following > m_length) {
        m_errorCode.set(Wrapper_Error::INCOMPLETE);
        return;
    }
    m_payload.assign(octets.begin() + kHeaderSize, octets.end());
    if (!versionSupported()) {
        m_errorCode.set(Wrapper_Error::UNSUPPORTED_VERSION);
        return;
    }
    if (m_length != m_payload.size())
        m_errorCode.set(Wrapper_Error::INCOMPLETE);
}

bool Wrapper_Message::versionSupported() const
{
    const StringList versions(m_settings ? m_settings->getSupportedVersions() : CString("1"), ",;", true);
    const CString version = uint16ToString(getVersion());
    for (int i = 0; i < versions.getCount(); ++i)
        if (versions.getAt(i) == version)
            return true;
    return false;
}

std::size_t Wrapper_Message::completeSize(const ByteArray& octets)
{
    if (octets.size() < kHeaderSize)
        return 0;
    const std::size_t length = (static_cast<std::size_t>(octets[6]) << 8) | octets[7];
    return octets.size() >= kHeaderSize + length ? kHeaderSize + length : 0;
}

CString Wrapper_Message::headerText() const
{
    CString text;
    text.Format("Version = %u\t SourcePort = %u\t DestinationPort = %u\t Length = %u", unsigned{getVersion()},
                unsigned{getSourcePort()}, unsigned{getDestinationPort()}, unsigned{getLength()});
    return text;
}
