#pragma once
// What a configuration edit needs of the layers above the models: the
// prepared flags of the tree cleared, every model prepared again under the
// wait cursor and a status text, the active document marked modified and
// its tree refreshed, and work handed to the GUI thread. The program's
// start-up installs a host; without one the tree steps run and the rest
// does nothing, and posted work waits for runPostedConfigurationWork.
#include <functional>

class RootViewModel;

class ConfigurationChangeHost {
public:
    virtual ~ConfigurationChangeHost() = default;

    virtual void resetPrepared(RootViewModel& root);
    virtual void prepareModels(RootViewModel& root);
    virtual void markActiveDocumentModified() {}
    virtual void refreshActiveDocument() {}
    virtual void beginWaitCursor() {}
    virtual void endWaitCursor() {}
    // Queues the call for the GUI thread's queue.
    virtual void postToGuiThread(std::function<void()> call);
};

// Null puts the built-in host back.
void setConfigurationChangeHost(ConfigurationChangeHost* host);
bool isConfigurationChangeHostInstalled();
ConfigurationChangeHost& configurationChangeHost();
// Runs what the built-in host was given to post; the number run.
int runPostedConfigurationWork();

// One configuration change: the outermost scope clears the prepared flags
// when it begins and, when it ends, prepares the tree once under the wait
// cursor and status text 14777 and refreshes the active document once;
// scopes inside it add nothing, so that nested writers share one pass.
class ConfigurationChangeScope {
public:
    // With markModified the active document is marked modified.
    ConfigurationChangeScope(RootViewModel* root, bool markModified);
    ~ConfigurationChangeScope();
    ConfigurationChangeScope(const ConfigurationChangeScope&) = delete;
    ConfigurationChangeScope& operator=(const ConfigurationChangeScope&) = delete;

    bool isOutermost() const { return m_outermost; }
    static bool isActive();

private:
    RootViewModel* m_root;
    bool m_outermost;
};

// Both halves as separate steps, for views that write between them.
void beginConfigurationChangeOf(RootViewModel* root);
// Prepares and refreshes under the wait cursor and status text.
void finishConfigurationChangeOf(RootViewModel* root);
