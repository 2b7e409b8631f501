#pragma once
// The type shared by the two physical lines, the serial port and the TCP
// connection. A link layer is handed one and finds out at set-up which of the
// two it got.
#include "comm/layer/InterfaceBase.h"

class SerialPhysicalInterface : public InterfaceBase {
public:
    // The number is not used; the lines pass their own kinds.
    SerialPhysicalInterface(const CString& categoryName, int /*unused*/ = 0) : InterfaceBase(categoryName) {}
    ~SerialPhysicalInterface() override = default;
};
