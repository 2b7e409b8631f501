#include "viewmodelcat/SecondGenModels.h"

#include "viewmodelcat/BitModel.h"
#include "viewmodelcat/LinkedEnumModelEx.h"
#include "viewmodelcat/LorneModel.h"
#include "viewmodelcat/SimpleModel.h"
#include "viewmodelcat/SimpleValueModel.h"
#include "viewmodelcat/ValueEnumModel.h"

Res2ndGenModel* createSecondGenModel(const CString& kind, const ModelInfo& references, const CString& specification)
{
    if (kind == "Lorne")
        return new LorneModel(references, specification);
    if (kind == "Simple")
        return new SimpleModel(references, specification);
    if (kind == "Bit")
        return new BitModel(references, specification);
    if (kind == "LinkedEnumModelEx")
        return new LinkedEnumModelEx(references, specification);
    if (kind == "ValueEnum")
        return new ValueEnumModel(references, specification);
    if (kind == "SimpleValue")
        return new SimpleValueModel(references, specification);
    return nullptr;
}

bool isSecondGenKindBuilt(const CString& kind)
{
    return kind == "Lorne" || kind == "Simple" || kind == "Bit" || kind == "LinkedEnumModelEx" || kind == "ValueEnum" ||
           kind == "SimpleValue";
}
