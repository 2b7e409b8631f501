// A profile text of any shape, as an options file or a dialog hands it over:
// read, written again and read back, and applied to session settings.
#include <cstddef>
#include <cstdint>

#include "app/sessions/ConnectionSettings.h"
#include "app/sessions/ParamSessionSettings.h"
#include "app/sessions/fuzz/FuzzFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::fuzzRoot();
    fuzzing::freshSettings();
    const CString text(reinterpret_cast<const char*>(data), static_cast<int>(size));
    ConnectionSettings profile(false);
    profile.parse(text, false);
    ConnectionSettings copy(false);
    copy.parse(profile.toRegistryText(true), false);
    ParamSessionSettings settings;
    copy.applyTo(&settings);
    copy.loadFrom(&settings);
    return 0;
}
