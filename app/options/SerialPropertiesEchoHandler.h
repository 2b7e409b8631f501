#pragma once
// Finds out whether a COM port echoes what is sent and proposes the
// matching echo setting.
#include "platform/CString.h"

namespace ui {
class ComboBox;
}

class SerialPropertiesEchoHandler {
public:
    enum : unsigned { kRecommendedText = 4505 };

    // Tests the port; OK in the proposal selects its item of the echo
    // combo (0 no echo, 1 echo). A port that does not open shows its error
    // report. Always false: nothing is left open.
    bool detectEcho(const CString& portName, ui::ComboBox* echoCombo);
};
