#pragma once
// The write passes of the meter runs: the members of a description that
// carry a mark, written in the pass of their write phase.
#include "platform/Types.h"

class DeviceDescription;
class DLMS_Interface;

namespace meter_transfer {

constexpr int kWritePasses = 10;

// The members carrying all bits of the mask whose write phase is the pass
// (phase 0 goes with pass 1), in one write queue; nothing is sent when
// there are none. False when none were there.
bool writeMarkedPass(DeviceDescription& description, DLMS_Interface* layer, int pass, DWORD mask);

} // namespace meter_transfer
