#pragma once
// One predefined M-Bus device of the catalogue: the texts of its catalogue
// entry, as the file gives them. The M-Bus configuration form interprets
// them; the catalogue does not.
#include "platform/CString.h"

struct MBusDevice {
    CString configId;
    CString medium;
    CString meter;
    CString versionInfo;
    CString measuredValue;
    CString valueSelectionInfo;
    CString dif;
    CString vif;
    CString rtc;
    CString format;
    CString unit;
    CString scale;
    CString unitScaleInfo;
    CString resolution;
    CString disconnector;
    CString valueTypeInfo;
    CString readMBusDevice1;
    CString captureMBusDevice1;
    CString readMBusDevice2;
    CString captureMBusDevice2;
    CString readMBusDevice3;
    CString captureMBusDevice3;
    CString readMBusDevice4;
    CString captureMBusDevice4;
    CString contemporary;
};
