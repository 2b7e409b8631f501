#include "base/RunProgress.h"

#include <utility>

#include "base/Seams.h"

namespace {

seams::Slot<RunProgressOpener>& openerSlot()
{
    static seams::Slot<RunProgressOpener> opener;
    return opener;
}

} // namespace

RunProgressOpener setRunProgressOpener(RunProgressOpener opener)
{
    return openerSlot().install(std::move(opener));
}

bool isRunProgressOpenerInstalled()
{
    return openerSlot().isInstalled();
}

RunProgress* openRunProgress(bool& opened)
{
    opened = false;
    const RunProgressOpener opener = openerSlot().get();
    return opener ? opener(opened) : nullptr;
}
