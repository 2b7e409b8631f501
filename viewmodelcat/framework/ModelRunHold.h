#pragma once
// While a worker run owns the description, what its parts tell the models
// of the parameter tree is held and delivered on the GUI thread when the
// run ends, in the order it arrived, so that no model runs beside the
// worker. The document starts and ends the hold on the GUI thread. Views
// that observe parts themselves hold theirs the same way.
class AdvObserver;
class AdvSubject;
class Hint;

namespace modelRunHold {

void beginRun();
// Delivers what was held.
void endRun();
bool isRunActive();

// From a model's update: true when the notification was taken for later.
bool defer(AdvObserver* model, AdvSubject* source, const Hint* hint);
// A model going away, or a subject leaving a model, takes the held
// notifications along.
void forgetModel(const AdvObserver* model);
void forgetSource(const AdvObserver* model, const AdvSubject* source);
int heldCount();

} // namespace modelRunHold
