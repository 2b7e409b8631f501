// The texts the communication models take from files and meters, from
// arbitrary bytes: a provider list, APN hex digits, a calling string and a
// neighbour-cell list. Lookups never fail and decoded texts fit their input.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "viewmodelcat/resourcemodelbased/communication/APNStructModel.h"
#include "viewmodelcat/resourcemodelbased/communication/PLMI_ProviderName_Convert.h"
#include "viewmodelcat/resourcemodelbased/communication/ShortMessageModel.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const CString text(bytes);

    char path[] = "/tmp/providers_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return 0;
    if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        close(fd);
        std::remove(path);
        return 0;
    }
    close(fd);
    PLMI_ProviderName_Convert* list = PLMI_ProviderName_Convert::getInstance();
    list->reload(path);
    std::remove(path);
    (void)list->getProviderName(22801);
    (void)list->getProviderName(0);
    list->deleteInstance();

    const CString decoded = APNStructModel::decodeHex(text);
    if (decoded.GetLength() * 2 > text.GetLength())
        std::abort();
    if (APNStructModel::decodeHex(APNStructModel::encodeHex(decoded)) != decoded)
        std::abort();
    if (ShortMessageModel::extractPhoneNumber(text).GetLength() > text.GetLength() ||
        ShortMessageModel::extractMessageText(text).GetLength() > text.GetLength())
        std::abort();
    if (ShortMessageModel::escapedLength(text) > text.GetLength())
        std::abort();
    return 0;
}
