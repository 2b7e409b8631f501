/*
 * Passes the steps of a configuration change to the installed host, or to the built-in one when
 * none is set. The first half clears the prepared flags and marks the document modified; the
 * second prepares the models and then refreshes the document. Scopes share a depth counter, so
 * that just the outermost one runs either half.
 */
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"

#include <deque>
#include <utility>

#include "base/SaveStatusBar.h"
#include "viewmodelcat/framework/RootViewModel.h"

namespace {

constexpr unsigned kUpdatingTreeText = 14777;

ConfigurationChangeHost builtInHost;
ConfigurationChangeHost* installedHost = nullptr;
// Work given to the built-in host, run in the order it was posted.
std::deque<std::function<void()>> postedWork;
int scopeDepth = 0;

class WaitCursorScope {
public:
    WaitCursorScope() { configurationChangeHost().beginWaitCursor(); }
    ~WaitCursorScope() { configurationChangeHost().endWaitCursor(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;
};

} // namespace

void ConfigurationChangeHost::resetPrepared(RootViewModel& root)
{
    root.resetPrepared(false);
}

void ConfigurationChangeHost::prepareModels(RootViewModel& root)
{
    root.prepareModels(false);
}

void ConfigurationChangeHost::postToGuiThread(std::function<void()> call)
{
    postedWork.push_back(std::move(call));
}

void setConfigurationChangeHost(ConfigurationChangeHost* host)
{
    installedHost = host;
}

bool isConfigurationChangeHostInstalled()
{
    return installedHost != nullptr;
}

ConfigurationChangeHost& configurationChangeHost()
{
    return installedHost ? *installedHost : builtInHost;
}

int runPostedConfigurationWork()
{
    int count = 0;
    while (!postedWork.empty()) {
        // The call leaves the queue before it runs, so work that it posts itself is appended
        // behind it and still run and counted by this loop.
        std::function<void()> call = std::move(postedWork.front());
        postedWork.pop_front();
        call();
        ++count;
    }
    return count;
}

void beginConfigurationChangeOf(RootViewModel* root)
{
    ConfigurationChangeHost& host = configurationChangeHost();
    if (root)
        host.resetPrepared(*root);
    host.markActiveDocumentModified();
}

void finishConfigurationChangeOf(RootViewModel* root)
{
    ConfigurationChangeHost& host = configurationChangeHost();
    {
        // Constructed first and destroyed last, the cursor spans the status text; the inner block
        // ends both before the document is refreshed.
        WaitCursorScope cursor;
        SaveStatusBar status(kUpdatingTreeText);
        if (root)
            host.prepareModels(*root);
    }
    host.refreshActiveDocument();
}

ConfigurationChangeScope::ConfigurationChangeScope(RootViewModel* root, bool markModified)
    : m_root(root), m_outermost(scopeDepth == 0)
{
    ++scopeDepth;
    if (!m_outermost)
        return;
    ConfigurationChangeHost& host = configurationChangeHost();
    if (m_root)
        host.resetPrepared(*m_root);
    if (markModified)
        host.markActiveDocumentModified();
}

ConfigurationChangeScope::~ConfigurationChangeScope()
{
    // Lowered before the finishing pass, so isActive() already returns false while the outermost
    // scope prepares the models.
    --scopeDepth;
    if (m_outermost)
        finishConfigurationChangeOf(m_root);
}

bool ConfigurationChangeScope::isActive()
{
    return scopeDepth > 0;
}
