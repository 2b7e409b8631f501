// A catalogue of M-Bus devices from arbitrary bytes: every record it keeps
// gives its line, its fields and is found by its number at or before its
// own place.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "viewmodelcat/resourcemodelbased/communication/MBusDeviceList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MBusDeviceList* list = MBusDeviceList::getInstance();
    // No file: a record beyond the text reads nothing else.
    list->setFilePath("/nonexistent/MBusDevices.xml");
    list->readText(CString(std::string(reinterpret_cast<const char*>(data), size)));
    const int count = list->getCount();
    for (int i = 0; i < count && i < 64; ++i) {
        (void)list->getDeviceLine(i, true);
        (void)list->getDeviceLine(i, false);
        (void)list->getCaptureMBusDevice4(i);
        const int found = list->findByConfigId(list->getConfigId(i));
        if (found < 0 || found > i)
            std::abort();
    }
    (void)list->getDeviceLine(count, false);
    list->deleteInstance();
    return 0;
}
