#pragma once
// The second-generation kinds whose classes are built, by kind name.
#include "platform/CString.h"

class ModelInfo;
class Res2ndGenModel;

// Null for a kind without a class yet.
Res2ndGenModel* createSecondGenModel(const CString& kind, const ModelInfo& references, const CString& specification);
bool isSecondGenKindBuilt(const CString& kind);
