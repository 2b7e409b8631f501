#pragma once
// The identification-string editors of a form: each sits over a
// placeholder of the form and is bound to one object. One that follows the
// form's model shows the object's texts again after the model reloaded.
#include "views/editors/GeneralEditID.h"

class Res2ndGenView;

// False when the form has no content or no such placeholder.
bool placeIdEditor(Res2ndGenView& form, GeneralEditID& editor, int placeholderId, const CString& objectName,
                   bool followModel);
// Field index of a model's "|"-separated parameter list; empty when missing.
CString parameterAt(const CString& list, size_t index);
