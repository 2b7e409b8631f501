#pragma once
// Whether the signal outputs keep their normal assignment in test mode or
// take the fixed test assignment, which the form lists terminal by terminal.
#include "views/forms/RadioPairView.h"

class TerminalTestModeConfigModel;

class TerminalTestModeConfigView : public RadioPairView {
public:
    static constexpr int kTemplateId = 27843;
    static constexpr int kNormalId = 26152;
    static constexpr int kOwnId = 26153;

    TerminalTestModeConfigView(TerminalTestModeConfigModel* model, ui::Window* parent);
    static void registerTemplate();
};
