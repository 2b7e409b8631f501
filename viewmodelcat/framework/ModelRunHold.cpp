/*
 * Keeps the notifications that arrive during a worker run in a list and replays them when the run
 * ends. Between beginRun and endRun, defer queues what it is given; outside a run it refuses, and
 * the caller handles the notification itself. One mutex guards the shared state but is released
 * around each delivery. Models and sources that go away are struck from both lists, including the
 * one being delivered.
 */
#include "viewmodelcat/framework/ModelRunHold.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <vector>

#include "base/GuiThreadCheck.h"
#include "base/Hint.h"
#include "base/AdvObserver.h"

namespace {

struct HeldNotification {
    AdvObserver* model;
    AdvSubject* source;
    // Only the id travels, as with every queued notification.
    std::unique_ptr<Hint> hint;
};

struct RunHoldState {
    std::mutex lock;
    bool active = false;
    std::vector<HeldNotification> held;
    std::vector<HeldNotification> delivering;
};

RunHoldState& state()
{
    static RunHoldState s;
    return s;
}

} // namespace

namespace modelRunHold {

void beginRun()
{
    std::lock_guard<std::mutex> guard(state().lock);
    state().active = true;
}

void endRun()
{
    RunHoldState& s = state();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        // Clearing the flag before the delivery matters: a model's update calls defer again, which
        // must now return false, or the notification would be queued anew.
        s.active = false;
        s.delivering.swap(s.held);
    }
    // Entries are read by index under the lock and delivered without it. The update may call defer
    // or forgetModel, which lock the same non-recursive mutex, so holding it here would deadlock.
    for (size_t i = 0;; ++i) {
        AdvObserver* model = nullptr;
        AdvSubject* source = nullptr;
        std::unique_ptr<Hint> hint;
        {
            std::lock_guard<std::mutex> guard(s.lock);
            if (i >= s.delivering.size()) {
                s.delivering.clear();
                return;
            }
            model = s.delivering[i].model;
            source = s.delivering[i].source;
            hint = std::move(s.delivering[i].hint);
        }
        // A model that an earlier delivery deleted was forgotten meanwhile.
        if (model)
            model->updateWithHint(source, hint.get());
    }
}

bool isRunActive()
{
    std::lock_guard<std::mutex> guard(state().lock);
    return state().active;
}

bool defer(AdvObserver* model, AdvSubject* source, const Hint* hint)
{
    std::lock_guard<std::mutex> guard(state().lock);
    if (!state().active) {
        // Outside a run only the GUI thread changes what the models show.
        guiThreadCheck::expectGuiThread("view model notified");
        return false;
    }
    state().held.push_back({model, source, hint ? std::make_unique<Hint>(hint->getId()) : nullptr});
    return true;
}

void forgetModel(const AdvObserver* model)
{
    std::lock_guard<std::mutex> guard(state().lock);
    // Entries are emptied instead of erased, so the index that endRun is using stays valid while a
    // delivery deletes models.
    for (auto* list : {&state().held, &state().delivering})
        for (HeldNotification& n : *list)
            if (n.model == model)
                n.model = nullptr;
}

void forgetSource(const AdvObserver* model, const AdvSubject* source)
{
    std::lock_guard<std::mutex> guard(state().lock);
    for (auto* list : {&state().held, &state().delivering})
        for (HeldNotification& n : *list)
            if (n.model == model && n.source == source)
                n.model = nullptr;
}

int heldCount()
{
    std::lock_guard<std::mutex> guard(state().lock);
    // Entries whose model was forgotten remain in the list and are not counted.
    return static_cast<int>(std::count_if(state().held.begin(), state().held.end(),
                                          [](const HeldNotification& n) { return n.model != nullptr; }));
}

} // namespace modelRunHold
