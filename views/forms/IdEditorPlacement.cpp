#include "views/forms/IdEditorPlacement.h"

#include <vector>

#include "viewmodelcat/framework/Res2ndGenModel.h"
#include "viewmodelcat/framework/ValueText.h"
#include "views/framework/Res2ndGenView.h"

bool placeIdEditor(Res2ndGenView& form, GeneralEditID& editor, int placeholderId, const CString& objectName,
                   bool followModel)
{
    if (!form.placeSubDialog(&editor, GeneralEditID::kTemplateId, placeholderId))
        return false;
    editor.attachObject(objectName, form.getDeviceDescriptionHelper());
    Res2ndGenModel* model = form.getRes2ndGenModel();
    if (followModel && model)
        editor.attachTo(model);
    return true;
}

CString parameterAt(const CString& list, size_t index)
{
    const std::vector<CString> names = valueText::split(list);
    return index < names.size() ? names[index] : CString();
}
