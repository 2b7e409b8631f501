#pragma once
// A link stack that answers from the fuzzer's input: the input is cut at
// each 0x7E into answers, one per request; the last piece repeats.
#include <cstddef>
#include <cstdint>

#include "dlms/client/DLMS_ComInterfaceHandler.h"
#include "dlms/client/DLMS_Interface.h"

namespace fuzzing {

class FuzzStack : public DLMS_ComInterfaceHandler {
public:
    FuzzStack(DLMS_Interface* layer, const uint8_t* data, size_t size)
        : DLMS_ComInterfaceHandler(layer, nullptr, false, nullptr), m_data(data), m_size(size)
    {
    }
    bool hasLowerLayer() const override { return true; }
    void sendReceive(const ByteArray&, ByteArray& response) override
    {
        if (m_pos >= m_size)
            return;
        size_t end = m_pos;
        while (end < m_size && m_data[end] != 0x7E)
            ++end;
        response.assign(m_data + m_pos, m_data + end);
        m_pos = end + 1;
    }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

} // namespace fuzzing
