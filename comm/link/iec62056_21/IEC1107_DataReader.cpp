#include "comm/link/iec62056_21/IEC1107_DataReader.h"

#include <algorithm>

IEC1107_DataReader::IEC1107_DataReader(const ByteArray& data) : m_data(data) {}

void IEC1107_DataReader::readNext(ByteArray& out, int n)
{
    m_savedPosition = m_position;
    if (n <= 0 || m_position >= m_data.size())
        return;
    const size_t count = std::min(static_cast<size_t>(n) * 2, m_data.size() - m_position);
    out.insert(out.end(), m_data.begin() + static_cast<std::ptrdiff_t>(m_position),
               m_data.begin() + static_cast<std::ptrdiff_t>(m_position + count));
    m_position += count;
}

void IEC1107_DataReader::readAgain(ByteArray& out, int n)
{
    m_position = m_savedPosition;
    readNext(out, n);
}
