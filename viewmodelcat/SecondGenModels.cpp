#include "viewmodelcat/SecondGenModels.h"

#include "viewmodelcat/ConfigurationModel.h"
#include "viewmodelcat/ConfigurationModelOKA.h"
#include "viewmodelcat/ConfigurationModelQJ.h"
#include "viewmodelcat/LorneModel.h"
#include "viewmodelcat/RootViewModel.h"

Res2ndGenModel* createSecondGenModel(const CString& kind, const ModelInfo& references, const CString& specification,
                                     RootViewModel* root)
{
    if (kind == "Lorne")
        return new LorneModel(references, specification);
    if (kind == "Configuration") {
        auto* model = new ConfigurationModel(references, specification, root);
        if (root)
            root->setConfigurationModel(model);
        return model;
    }
    if (kind == "ConfigurationOKA") {
        auto* model = new ConfigurationOKAModel(references, specification, root);
        if (root)
            root->setConfigurationModel(model);
        return model;
    }
    if (kind == "HardwareConfigQJ" || kind == "SoftwareConfigQJ") {
        Res2ndGenModel* model = nullptr;
        if (kind == "HardwareConfigQJ")
            model = new HardwareConfigQJModel(references, specification, root);
        else
            model = new SoftwareConfigQJModel(references, specification, root);
        if (root)
            root->addToPrepareGroup1(model);
        return model;
    }
    return nullptr;
}

bool isSecondGenKindBuilt(const CString& kind)
{
    return kind == "Lorne" || kind == "Configuration" || kind == "HardwareConfigQJ" || kind == "SoftwareConfigQJ" ||
           kind == "ConfigurationOKA";
}
