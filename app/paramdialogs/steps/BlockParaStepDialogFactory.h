#pragma once
// The step dialogs of the program's block parametrisation runs, by step.
#include "app/documents/BlockParaDocument.h"

class BlockParaStepDialogFactory : public BlockParaStepDialogs {
public:
    std::unique_ptr<BlockParaStepDialog> createStepDialog(ControlBlockParam& run, DeviceDescription* tree,
                                                           DeviceDescription* device, WORD accessLevelMask,
                                                           BlockParaDocument& document) override;
};
