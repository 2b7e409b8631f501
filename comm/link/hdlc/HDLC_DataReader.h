#pragma once
// A cursor over received or outgoing octets. It never reads outside the
// array: octets past the end read as 0 and leave the position where it is.
// The array must outlive the reader and must not be resized while it is read.
#include "base/Conversion.h"
#include "platform/Types.h"

class HDLC_DataReader {
public:
    explicit HDLC_DataReader(const ByteArray* array = nullptr, int start = 0);
    HDLC_DataReader(const HDLC_DataReader& other) = default;
    HDLC_DataReader& operator=(const HDLC_DataReader& other) = default;
    virtual ~HDLC_DataReader() = default;

    BYTE readByte();
    // Big-endian; octets past the end count as 0.
    DWORD readUInt(int count);
    // Copies up to count octets (fewer when fewer remain) and advances by
    // count; at or past the end the destination is left as it was.
    void read(ByteArray& destination, int count);
    // Reads the last block again from where it started.
    int reread(ByteArray& destination, int count);

    int getPosition() const { return m_position; }
    void setPosition(int position) { m_position = position; }
    bool hasMore() const { return m_position >= 0 && m_position < m_size; }

private:
    int m_position;
    const ByteArray* m_array;
    int m_mark;
    int m_size;
    const BYTE* m_data;
};
