#include "views/framework/ViewsSeams.h"

#include "platform/OtherProgramWait.h"
#include "ui/Dialog.h"
#include "views/framework/ResourceView.h"

const seams::Table& viewsSeams()
{
    static const seams::Table table = {
        {"views: the document a group switch changed (groupSwitchHooks().documentChanged)",
         [] { return static_cast<bool>(groupSwitchHooks().documentChanged); }},
        {"views: what follows a group switch (groupSwitchHooks().afterChange)",
         [] { return static_cast<bool>(groupSwitchHooks().afterChange); }},
        {"views: what follows an editor's write into an object (objectWrittenHook)",
         [] { return static_cast<bool>(objectWrittenHook()); }},
        {"views: the help page of a dialog's topic (helpTopicHook)",
         [] { return static_cast<bool>(helpTopicHook()); }},
        {"views: the window's wait for another program's lock (platform::setOtherProgramWaiter)",
         platform::isOtherProgramWaiterInstalled},
    };
    return table;
}

std::function<void()>& objectWrittenHook()
{
    static std::function<void()> hook;
    return hook;
}

std::function<void(ui::Window*, unsigned)>& helpTopicHook()
{
    return ui::helpTopicHandler();
}
