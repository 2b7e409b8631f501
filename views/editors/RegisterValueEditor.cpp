/*
 * Builds the dialog templates of the three register value editors in code and gives the editors
 * their common label access. Constructing any editor registers all three templates, once per
 * process, so a template is known before an editor's window is made from it. Label texts are
 * converted here between the program's Cp1252 strings and the UTF-8 of the ui layer.
 */
#include "views/editors/RegisterValueEditor.h"

#include <mutex>

#include "ui/Dialog.h"
#include "ui/Text.h"
#include "views/editors/RegisterValueData.h"
#include "views/editors/RegisterValueDemand.h"
#include "views/editors/RegisterValueExtended.h"

namespace {

constexpr ui::Style kShown = ui::WS_CHILD | ui::WS_VISIBLE;

// One row: the caption right-aligned before its value label.
void addRow(ui::DialogTemplate& t, int row, const char* caption, int valueId, int captionId = ui::IDC_STATIC)
{
    // Rows are 11 units apart: row 5 of the demand editor starts at 4 + 55 = 59 and ends at 67,
    // inside its height of 75. The value label takes the width left after 104 units and a margin
    // of 4, so t.cx must be set first.
    const int y = 4 + 11 * row;
    t.items.push_back({ui::ItemKind::Static, captionId, caption, 4, y, 96, 8, kShown | ui::SS_RIGHT});
    t.items.push_back({ui::ItemKind::Static, valueId, "", 104, y, t.cx - 108, 8, kShown});
}

ui::DialogTemplate editorTemplate(int id, int cx, int cy)
{
    ui::DialogTemplate t;
    t.id = id;
    t.cx = cx;
    t.cy = cy;
    t.style = ui::WS_CHILD;
    return t;
}

} // namespace

void RegisterValueEditor::registerTemplates()
{
    static std::once_flag once;
    std::call_once(once, [] {
        ui::DialogTemplate plain = editorTemplate(RegisterValueData::kTemplateId, 271, 18);
        addRow(plain, 0, "Current Value :", RegisterValueData::kValueId);
        ui::registerDialogTemplate(plain);

        ui::DialogTemplate extended = editorTemplate(RegisterValueExtended::kTemplateId, 272, 29);
        addRow(extended, 0, "Current Value :", RegisterValueExtended::kValueId);
        addRow(extended, 1, "Capture Time :", RegisterValueExtended::kCaptureTimeId);
        ui::registerDialogTemplate(extended);

        using D = RegisterValueDemand;
        ui::DialogTemplate demand = editorTemplate(D::kTemplateId, 267, 75);
        addRow(demand, 0, "Current Average Value :", D::kCurrentAverageId);
        addRow(demand, 1, "Last Average Value :", D::kLastAverageId);
        addRow(demand, 2, "Capture Time :", D::kCaptureTimeId);
        addRow(demand, 3, "Start of Capture Period :", D::kStartOfPeriodId);
        addRow(demand, 4, "Period :", D::kPeriodId);
        addRow(demand, 5, "Number of Subintervals :", D::kSubintervalsId, D::kSubintervalsLabelId);
        ui::registerDialogTemplate(demand);
    });
}

RegisterValueEditor::RegisterValueEditor(int templateId) : SubDlgView(templateId)
{
    registerTemplates();
}

CString RegisterValueEditor::labelText(int id) const
{
    return hasWindow() ? ui::toCp1252(getItemText(id)) : CString();
}

void RegisterValueEditor::setLabelText(int id, const CString& text)
{
    // Without a window the text is dropped, so the editors keep their values in members of their
    // own.
    if (hasWindow())
        setItemText(id, ui::toUtf8(text));
}
