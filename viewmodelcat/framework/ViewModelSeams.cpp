#include "viewmodelcat/framework/ViewModelSeams.h"

#include "viewmodelcat/framework/CountryDirectory.h"
#include "viewmodelcat/generic/IdStringModels.h"
#include "viewmodelcat/resourcemodelbased/configuration/ConfigurationChange.h"

const seams::Table& viewModelSeams()
{
    static const seams::Table table = {
        {"viewmodelcat: country directory (setCountryDirectory)", [] { return getCountryDirectory() != nullptr; }},
        {"viewmodelcat: identification-string check (idStrings::setCheck)", idStrings::isCheckInstalled},
        {"viewmodelcat: identification-string question (idStrings::setQuestion)", idStrings::isQuestionInstalled},
        {"viewmodelcat: configuration-change host (setConfigurationChangeHost)",
         isConfigurationChangeHostInstalled},
    };
    return table;
}
