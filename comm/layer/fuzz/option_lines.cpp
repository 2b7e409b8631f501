// Feeds option text from a profile file to a settings object that is not
// backed by the registry, then exports it again and reads the export back.
#include <cstddef>
#include <cstdint>

#include "comm/layer/BaseManagement.h"
#include "comm/layer/SerialCommMgmt.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));

    SerialCommMgmt settings("COM1", false, false);
    settings.setOptionsFromText(text);
    for (const bool registryForm : {false, true}) {
        const CString exported = settings.exportAsRegistryText(CString(), registryForm);
        SerialCommMgmt copy("COM1", false, false);
        copy.setOptionsFromText(exported);
    }

    BaseManagement plain("HDLCCat");
    plain.setOptionsFromText(text);
    CString name = text;
    CString value = text;
    plain.normalizeOption(name, value);
    if (name.GetLength() > text.GetLength() || value.GetLength() > text.GetLength())
        __builtin_trap();
    return 0;
}
