#include "comm/link/hdlc/HDLC_DataReader.h"

#include <algorithm>
#include <climits>

HDLC_DataReader::HDLC_DataReader(const ByteArray* array, int start)
    : m_position(start),
      m_array(array),
      m_mark(start),
      m_size(array ? static_cast<int>(std::min<size_t>(array->size(), INT_MAX)) : -1),
      m_data(array ? array->data() : nullptr)
{
}

BYTE HDLC_DataReader::readByte()
{
    if (!hasMore())
        return 0;
    return m_data[m_position++];
}

DWORD HDLC_DataReader::readUInt(int count)
{
    DWORD value = 0;
    for (int i = 0; i < count; ++i)
        value = (value << 8) | readByte();
    return value;
}

void HDLC_DataReader::read(ByteArray& destination, int count)
{
    m_mark = m_position;
    if (!hasMore())
        return;
    if (count < 0)
        count = 0;
    const int available = m_size - m_position;
    const int taken = std::min(count, available);
    destination.assign(m_data + m_position, m_data + m_position + taken);
    // Moves the full count, as the caller asked, even past the end.
    const long long next = static_cast<long long>(m_position) + count;
    m_position = next > INT_MAX ? INT_MAX : static_cast<int>(next);
}

int HDLC_DataReader::reread(ByteArray& destination, int count)
{
    m_position = m_mark;
    read(destination, count);
    return count;
}
