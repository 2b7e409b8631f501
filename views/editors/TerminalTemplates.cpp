#include "views/editors/TerminalTemplates.h"

#include <mutex>

#include "ui/Dialog.h"
#include "views/editors/TRM_GND.h"
#include "views/editors/TRM_GND_OKA.h"
#include "views/editors/TRM_INP.h"
#include "views/editors/TRM_OTP.h"

namespace {

using ui::ItemKind;
constexpr ui::Style kVisible = ui::WS_CHILD | ui::WS_VISIBLE;
constexpr ui::Style kList = kVisible | ui::WS_TABSTOP | ui::CBS_DROPDOWNLIST | ui::WS_VSCROLL;
constexpr ui::Style kEdit = kVisible | ui::WS_TABSTOP | ui::WS_BORDER | ui::ES_AUTOHSCROLL;
constexpr ui::Style kReadOnly = kVisible | ui::WS_BORDER | ui::ES_AUTOHSCROLL | ui::ES_READONLY;
constexpr ui::Style kRadio = kVisible | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON;

// The pulse rows of the energy-direction and transmitting-contact editors,
// from top y down.
std::vector<ui::DialogItem> pulseRows(const PulseValueSubDlg::Ids& ids, int y, const char* constantLabel)
{
    return {
        {ItemKind::Static, -1, constantLabel, 7, y + 2, 100, 8, kVisible},
        {ItemKind::Edit, ids.constant, "", 110, y, 60, 12, kReadOnly},
        {ItemKind::Static, ids.constantUnit, "[imp/%sh]", 174, y + 2, 50, 8, kVisible},
        {ItemKind::Button, ids.valueRadio, "Output Pulse Value", 7, y + 18, 100, 10, kRadio | ui::WS_GROUP},
        {ItemKind::Edit, ids.value, "", 110, y + 17, 60, 12, kEdit},
        {ItemKind::Static, ids.valueUnit, "[%sh/imp]", 174, y + 19, 50, 8, kVisible},
        {ItemKind::Static, ids.minimum, "(min=%.6f)", 110, y + 31, 80, 8, kVisible},
        {ItemKind::Button, ids.inverseRadio, "1 / Output Pulse Value", 7, y + 44, 100, 10, kRadio},
        {ItemKind::Edit, ids.inverse, "", 110, y + 43, 60, 12, kEdit},
        {ItemKind::Static, ids.inverseUnit, "[imp/%sh]", 174, y + 45, 50, 8, kVisible},
    };
}

void registerAll()
{
    SubDlgView::registerChildTemplate(TRM_OTP::kTemplateId, 240, 160,
        {
            {ItemKind::Button, TRM_OTP::kPulseId, "pulse output", 7, 4, 110, 10, kRadio | ui::WS_GROUP},
            {ItemKind::Button, TRM_OTP::kStaticId, "static output", 7, 16, 110, 10, kRadio},
            {ItemKind::Button, TRM_OTP::kDirectionId, "energy direction output", 120, 4, 110, 10, kRadio},
            {ItemKind::Button, TRM_OTP::kTestPulseId, "test pulse output", 120, 16, 110, 10,
             ui::WS_CHILD | ui::WS_TABSTOP | ui::BS_AUTORADIOBUTTON},
            {ItemKind::Static, TRM_OTP::kPlaceholderId, "", 0, 30, 236, 126, kVisible},
        });
    SubDlgView::registerChildTemplate(TRM_INP::kTemplateId, 240, 52,
        {
            {ItemKind::Static, -1, "Input Signal", 7, 6, 60, 8, kVisible},
            {ItemKind::ComboBox, TRM_INP::kSignalId, "", 70, 4, 110, 80, kList},
            {ItemKind::Button, TRM_INP::kInvertedId, "inverted", 186, 5, 50, 10,
             kVisible | ui::WS_TABSTOP | ui::BS_AUTOCHECKBOX},
            {ItemKind::Static, TRM_INP::kDelayLabelId, "Activation Delay", 7, 24, 60, 8, kVisible},
            {ItemKind::Edit, TRM_INP::kDelayId, "", 70, 22, 40, 12, kEdit},
            {ItemKind::Static, TRM_INP::kDelayUnitId, "s", 114, 24, 10, 8, kVisible},
        });
    SubDlgView::registerChildTemplate(TRM_GND::kTemplateId, 240, 20, {{ItemKind::Static, TRM_GND::kLabelId, "", 7, 4, 226, 10, kVisible}});
    SubDlgView::registerChildTemplate(TRM_GND_OKA::kTemplateId, 240, 22,
        {
            {ItemKind::Static, -1, "Connection", 7, 6, 60, 8, kVisible},
            {ItemKind::ComboBox, TRM_GND_OKA::kConnectionId, "", 70, 4,
             110, 60, kList},
        });

    std::vector<ui::DialogItem> direction = {
        {ItemKind::Static, -1, "Measured Quantity", 7, 6, 100, 8, kVisible},
        {ItemKind::ComboBox, TRM_OTP_ED::kQuantityId, "", 110, 4, 120, 80, kList},
        {ItemKind::Static, -1, "Indication", 7, 22, 100, 8, kVisible},
        {ItemKind::ComboBox, TRM_OTP_ED::kIndicationId,
         "", 110, 20, 120, 60, kList},
    };
    for (const ui::DialogItem& item : pulseRows(TRM_OTP_ED::kIds, 38, "Output Pulse Constant"))
        direction.push_back(item);
    SubDlgView::registerChildTemplate(TRM_OTP_ED::kTemplateId, 236, 100, direction);

    std::vector<ui::DialogItem> qj = {
        {ItemKind::Static, -1, "Measured Quantity", 7, 6, 100, 8, kVisible},
        {ItemKind::ComboBox, TRM_OTP_PO_QJ::kQuantityId, "", 110, 4, 120, 80, kList},
    };
    for (const ui::DialogItem& item : pulseRows(TRM_OTP_PO_QJ::kIds, 22, "Output Pulse Constant"))
        qj.push_back(item);
    qj.push_back({ItemKind::Static, -1, "Maximum Output Frequency", 7, 82, 100, 8, kVisible});
    qj.push_back({ItemKind::Edit, TRM_OTP_PO_QJ::kFrequencyId, "", 110, 80, 60, 12, kReadOnly});
    qj.push_back({ItemKind::Static, -1, "Hz", 174, 82, 20, 8, kVisible});
    qj.push_back({ItemKind::Static, -1, "Output Pulse Length", 7, 98, 100, 8, kVisible});
    qj.push_back({ItemKind::Edit, TRM_OTP_PO_QJ::kPulseLengthId, "", 110, 96, 60, 12, kReadOnly});
    qj.push_back({ItemKind::Static, -1, "[ms]", 174, 98, 20, 8, kVisible});
    SubDlgView::registerChildTemplate(TRM_OTP_PO_QJ::kTemplateId, 236, 114, qj);

    SubDlgView::registerChildTemplate(TRM_OTP_PO::kTemplateId, 236, 100,
        {
            {ItemKind::Static, -1, "Measured Quantity", 7, 6, 100, 8, kVisible},
            {ItemKind::ComboBox, TRM_OTP_PO::kQuantityId, "", 110, 4, 120, 80, kList},
            {ItemKind::Static, TRM_OTP_PO::kConstantLabelId, "Primary Output Pulse Constant", 7, 24, 100, 8,
             kVisible},
            {ItemKind::Edit, TRM_OTP_PO::kConstantId, "", 110, 22, 60, 12, kEdit},
            {ItemKind::Static, TRM_OTP_PO::kConstantUnitId, "[imp/%sh]", 174, 24, 50, 8, kVisible},
            {ItemKind::Static, TRM_OTP_PO::kMaximumId, "(max=%i)", 110, 36, 80, 8, kVisible},
            {ItemKind::Static, TRM_OTP_PO::kWeightLabelId, "Primary Output Pulse Weight", 7, 50, 100, 8, kVisible},
            {ItemKind::Edit, TRM_OTP_PO::kWeightId, "", 110, 48, 60, 12, kReadOnly},
            {ItemKind::Static, TRM_OTP_PO::kWeightUnitId, "[%sh/imp]", 174, 50, 50, 8, kVisible},
            {ItemKind::Static, -1, "Maximum Output Frequency", 7, 66, 100, 8, kVisible},
            {ItemKind::Edit, TRM_OTP_PO::kFrequencyId, "", 110, 64, 60, 12, kReadOnly},
            {ItemKind::Static, -1, "Hz", 174, 66, 20, 8, kVisible},
            {ItemKind::Static, -1, "Output Pulse Length", 7, 82, 100, 8, kVisible},
            {ItemKind::Edit, TRM_OTP_PO::kPulseLengthId, "", 110, 80, 60, 12, kReadOnly},
            {ItemKind::Static, -1, "[ms]", 174, 82, 20, 8, kVisible},
        });
    SubDlgView::registerChildTemplate(TRM_OTP_SO::kTemplateId, 236, 40,
        {
            {ItemKind::Static, -1, "Output Control Signal", 7, 6, 100, 8, kVisible},
            {ItemKind::ComboBox, TRM_OTP_SO::kSignalId, "", 110, 4, 120, 80, kList},
            {ItemKind::Static, TRM_OTP_SO::kLogicLabelId, "Output Logic", 7, 22, 100, 8, kVisible},
            {ItemKind::ComboBox, TRM_OTP_SO::kLogicId,
             "", 110, 20, 120, 60, kList},
        });
}

} // namespace

void registerTerminalTemplates()
{
    static std::once_flag once;
    std::call_once(once, registerAll);
}
