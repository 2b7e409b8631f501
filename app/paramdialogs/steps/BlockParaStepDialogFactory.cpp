#include "app/paramdialogs/steps/BlockParaStepDialogFactory.h"

#include "app/documents/ControlBlockParam.h"
#include "app/paramdialogs/steps/AllParameterDlg.h"
#include "app/paramdialogs/steps/BParaCaptureObjectsWarningDlg.h"
#include "app/paramdialogs/steps/BParaConfigDlg.h"
#include "app/paramdialogs/steps/BParaCuAllParamDlg.h"
#include "app/paramdialogs/steps/BParaCuConfigDlg.h"
#include "app/paramdialogs/steps/BParaCuInitStringsDlg.h"
#include "app/paramdialogs/steps/BParaCuSecurityDlg.h"
#include "app/paramdialogs/steps/BParaCuStartDlg.h"
#include "app/paramdialogs/steps/BParaPostAction.h"
#include "app/paramdialogs/steps/BParaPreActionDlg.h"
#include "app/paramdialogs/steps/BParaSecurity.h"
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
    case 2: return std::make_unique<AllParameterDlg>(run, tree, device, accessLevelMask);
    case 3: return std::make_unique<BParaTouDlg>(run, tree, device, accessLevelMask);
    case 4:
    case 17: return std::make_unique<BParaSecurity>(run, tree, device, accessLevelMask);
    case 5: return std::make_unique<BParaConfigDlg>(run, tree, device, accessLevelMask);
    case 6: return std::make_unique<BParaPreActionDlg>(run, tree, device, accessLevelMask);
    case 8: return std::make_unique<BParaCaptureObjectsWarningDlg>(run, tree, device, accessLevelMask);
    case 9: return std::make_unique<BParaPostAction>(run, tree, device, accessLevelMask);
    case 10: return std::make_unique<BParaCuStartDlg>(run, tree, device, accessLevelMask);
    case 11: return std::make_unique<BParaCuAllParamDlg>(run, tree, device, accessLevelMask);
    case 12:
    case 18: return std::make_unique<BParaCuSecurityDlg>(run, tree, device, accessLevelMask);
    case 13: return std::make_unique<BParaCuConfigDlg>(run, tree, device, accessLevelMask);
    case 19: return std::make_unique<BParaCuInitStringsDlg>(run, tree, device, accessLevelMask);
    default: return nullptr;
    }
}
