#pragma once
// The base of every step dialog of a block parametrisation run: the run,
// the prepared tree, the description read from the meter and the
// access-level mask of the connection, and the three ways a step ends.
#include "app/documents/BlockParaDocument.h"
#include "platform/Types.h"
#include "ui/Dialog.h"

class ControlBlockParam;
class DD_Helper;
class DeviceDescription;

class BParaBaseDialog : public ui::Dialog, public BlockParaStepDialog {
public:
    BParaBaseDialog(ControlBlockParam& run, DeviceDescription* tree, DeviceDescription* device,
                    WORD accessLevelMask, UINT templateId, ui::Window* parent);

    int doModal() override;
    bool onInitDialog() override;
    // Every Cancel ends the run alike (and the title bar's close too).
    void onCancel() override;

    // Step dialogs open now; the run's engine may only run while none is.
    static int openCount();
    // The description's helper; null without a description.
    static DD_Helper* helperOf(DeviceDescription* description);
    // The row every step ends with: Back, the default button with its
    // caption ("Next >", "Finish", "OK") and Cancel, from x, 60 units apart.
    static void addStepButtons(ui::DialogTemplate& t, int backId, int x, int y, const char* okCaption);

protected:
    // The access level of the connection: the lowest bit set in the mask.
    int getAccessLevel() const;
    // The step goes on to step with the engine run.
    void confirmStep(int step);
    // Back to step without an engine run.
    void goBack(int step);
    void endRun();

    ControlBlockParam& m_run;
    DeviceDescription* m_tree;
    DeviceDescription* m_device;
    WORD m_accessLevelMask;
};
