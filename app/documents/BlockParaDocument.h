#pragma once
// What the block parametrisation engine and the step dialogs need of the
// service document that runs them, and the step dialogs as the document
// shows them. The service document implements the first; the dialogs of
// the block parametrisation implement the second.
#include <memory>

#include "app/documents/DocumentShell.h"

class ControlBlockParam;
class DeviceDescription;
class ParamSession;

class BlockParaDocument : public DocumentAccess {
public:
    virtual ControlBlockParam& getControlBlockParam() = 0;
    // The document's session, or null.
    virtual ParamSession* getSession() = 0;
};

// One step dialog, modal; it sets the next step and the flags of the run.
class BlockParaStepDialog {
public:
    virtual ~BlockParaStepDialog() = default;
    virtual int doModal() = 0;
};

class BlockParaStepDialogs {
public:
    virtual ~BlockParaStepDialogs() = default;
    // The dialog of the run's current step, or null when the step has none.
    virtual std::unique_ptr<BlockParaStepDialog> createStepDialog(ControlBlockParam& run, DeviceDescription* tree,
                                                                   DeviceDescription* device, WORD accessLevelMask,
                                                                   BlockParaDocument& document) = 0;
};
