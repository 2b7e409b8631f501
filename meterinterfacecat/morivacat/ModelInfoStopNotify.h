#pragma once
// Holds the notifications of every part, attribute and object a ModelInfo
// collected while it lives, around bulk changes of what a model or view is
// bound to. It must not outlive the nodes it holds.
#include "base/StopSubject.h"

class ModelInfo;

class ModelInfoStopNotify : public MultiStopSubject {
public:
    explicit ModelInfoStopNotify(const ModelInfo& modelInfo);
    ~ModelInfoStopNotify() override = default;

    // Parts first, then attributes, then objects; subjects already holding
    // their notifications are left to their holder.
    void add(const ModelInfo& modelInfo);
    using MultiStopSubject::add;
};
