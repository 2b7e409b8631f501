#pragma once
// While a worker run owns the description, what its parts tell the models
// of the parameter tree is held and delivered on the GUI thread when the
// run ends, in the order it arrived, so that no model runs beside the
// worker. The document starts and ends the hold on the GUI thread.
class AdvSubject;
class Hint;
class NodeModel;

namespace modelRunHold {

void beginRun();
// Delivers what was held.
void endRun();
bool isRunActive();

// From a model's update: true when the notification was taken for later.
bool defer(NodeModel* model, AdvSubject* source, const Hint* hint);
// A model going away, or a subject leaving a model, takes the held
// notifications along.
void forgetModel(const NodeModel* model);
void forgetSource(const NodeModel* model, const AdvSubject* source);
int heldCount();

} // namespace modelRunHold
