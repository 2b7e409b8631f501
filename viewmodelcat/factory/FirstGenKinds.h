#pragma once
// The first-generation element kinds whose classes are built: one node
// record becomes its model here, or null when the record's parts are not
// of the classes the kind binds (the factory then makes its placeholder).
#include <vector>

#include "platform/CString.h"

class DeviceDescription;
class ModelInfo;
class MorivaPart;
class NodeModel;
class RootViewModel;

struct FirstGenRecord {
    const CString& kind;
    const ModelInfo& references;
    // Translated, or the default node name.
    const CString& specification;
    // The kind's extra tokens behind the specification.
    const std::vector<CString>& extraTokens;
    DeviceDescription* description;
    // The node key token, and the root the tree is read into (may be null).
    const CString* key = nullptr;
    RootViewModel* root = nullptr;
};

NodeModel* createFirstGenModel(const FirstGenRecord& record);
// The model that a generic folder gives a part of this class; null when
// that kind is not built.
NodeModel* createTypedDefaultModel(MorivaPart* part, const CString& title);
