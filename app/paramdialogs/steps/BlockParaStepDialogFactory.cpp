#include "app/paramdialogs/steps/BlockParaStepDialogFactory.h"

#include "app/documents/ControlBlockParam.h"
#include "app/paramdialogs/steps/BParaConfigDlg.h"
#include "app/paramdialogs/steps/BParaTouDlg.h"
#include "app/paramdialogs/steps/BlockParaDlg.h"

std::unique_ptr<BlockParaStepDialog> BlockParaStepDialogFactory::createStepDialog(ControlBlockParam& run,
                                                                                  DeviceDescription* tree,
                                                                                  DeviceDescription* device,
                                                                                  WORD accessLevelMask,
                                                                                  BlockParaDocument& /*document*/)
{
    switch (run.getStep()) {
    case 1: return std::make_unique<BlockParaDlg>(run, tree, device, accessLevelMask);
    case 3: return std::make_unique<BParaTouDlg>(run, tree, device, accessLevelMask);
    case 5: return std::make_unique<BParaConfigDlg>(run, tree, device, accessLevelMask);
    default: return nullptr;
    }
}
