// Meter answers of any shape through the DLMS layer's exchange: the LLC
// header check, short-name block reassembly and the final decoding.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "dlms/client/DLMS_ComInterfaceHandler.h"
#include "dlms/client/DLMS_Interface.h"
#include "dlms/types/DLMS_PDUBases.h"
#include "dlms/types/DLMS_ReadRequest.h"

namespace {

// Answers come from the input, cut at each 0x7E; the last piece repeats.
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DLMS_Interface layer(false, false, nullptr);
    layer.adoptComInterfaceHandler(new FuzzStack(&layer, data, size));
    layer.setProtocolState(DLMS_Interface::STATE_INITIATED);
    DLMS_ReadRequest request;
    request.appendVariableAccess(static_cast<std::int16_t>(0x1234));
    std::unique_ptr<DLMS_Response> response(layer.sendReceive(request));
    return 0;
}
