#pragma once
// Cuts write data into blocks: n octets of a block are 2 x n characters of
// the hex text. The array is not owned and must outlive the reader.
#include "base/Conversion.h"

class IEC1107_DataReader {
public:
    explicit IEC1107_DataReader(const ByteArray& data);

    // Appends up to 2 x n characters from the position on and advances.
    void readNext(ByteArray& out, int n);
    // The block of the last readNext again.
    void readAgain(ByteArray& out, int n);

    bool hasMore() const { return m_position < m_data.size(); }
    void rewind() { m_position = 0; }
    void setPosition(size_t position) { m_position = position; }
    size_t getPosition() const { return m_position; }

private:
    const ByteArray& m_data;
    size_t m_position = 0;
    size_t m_savedPosition = 0;
};
