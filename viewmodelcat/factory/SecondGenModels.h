#pragma once
// The second-generation kinds whose classes are built, by kind name.
#include "platform/CString.h"

class ModelInfo;
class Res2ndGenModel;
class RootViewModel;

// Null for a kind without a class yet.
// The root, when given, is the tree the model belongs to.
Res2ndGenModel* createSecondGenModel(const CString& kind, const ModelInfo& references, const CString& specification,
                                     RootViewModel* root = nullptr);
bool isSecondGenKindBuilt(const CString& kind);
