#include "app/options/CTracePropertyPage.h"

#include "base/FileString.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "views/controls/RegistryControls.h"

namespace {

struct LayerRow {
    int group, level, file, browse, flush;
    const char* caption;
    const char* trace;
    const char* traceLevel;
    const char* fileName;
    const char* flushName;
};

// In the order the export writes them.
constexpr LayerRow kLayers[] = {
    {4573, 4698, 4582, 4583, 4579, "Tracing: &SerialComm", "SerialCommTrace", "SerialCommTraceLevel", "SerialCommFile",
     "SerialCommFlush"},
    {4608, 4701, 4588, 4538, 4586, "Tracing: &HDLC", "HDLCTrace", "HDLC_TraceLevel", "HDLC_File", "HDLC_Flush"},
    {4596, 4703, 4604, 4532, 4600, "Tracing: &IEC1107", "IEC1107Trace", "IEC1107_TraceLevel", "IEC1107_File",
     "IEC1107_Flush"},
    {4572, 4705, 4616, 4526, 4612, "Tracing: &DLMS", "DLMSTrace", "DLMS_TraceLevel", "DLMS_File", "DLMS_Flush"},
    {4609, 4707, 4592, 4539, 4590, "Tracing: &WRAPPER", "Wrapper_Trace", "Wrapper_TraceLevel", "Wrapper_File",
     "Wrapper_Flush"},
};
constexpr LayerRow kMeterInterface = {4606, 0, 4624, 4536, 4620, "Tracing: &MeterInterface", "MorivaTrace", nullptr,
                                      "Moriva_File", "Moriva_Flush"};
constexpr const char* kSection = "PropertyPages";
constexpr const char* kMeterSection = "MeterInterface";
constexpr int kGroupHeight = 50;

std::vector<ui::DialogItem> groupItems(const LayerRow& row, int top)
{
    using namespace pageStyle;
    std::vector<ui::DialogItem> items = {
        {ui::ItemKind::Button, row.group, row.caption, 7, top, 242, kGroupHeight - 4, kGroupBox},
        {ui::ItemKind::Static, ui::IDC_STATIC, "&Trace-Filename", 14, top + 13, 60, 8, kChild},
        {ui::ItemKind::Edit, row.file, "", 78, top + 11, 145, 12, kEdit},
        {ui::ItemKind::Button, row.browse, "&...", 226, top + 11, 16, 12, kTab},
        {ui::ItemKind::Button, row.flush, "Force &Flushing", 14, top + 30, 80, 10, kCheck},
    };
    if (row.level) {
        items.push_back({ui::ItemKind::Static, ui::IDC_STATIC, "Resolution", 110, top + 31, 40, 8, kChild});
        items.push_back({ui::ItemKind::ComboBox, row.level, "", 152, top + 29, 70, 60, kDropList});
    }
    return items;
}

} // namespace

CTracePropertyPage::CTracePropertyPage() : PersistentPropertyPage(kTemplateId, "TracerCom", nullptr, TracerGroup)
{
    std::vector<ui::DialogItem> items;
    int top = 4;
    for (const LayerRow* row : {&kLayers[3], &kLayers[4], &kLayers[1], &kLayers[2], &kLayers[0], &kMeterInterface}) {
        for (ui::DialogItem& item : groupItems(*row, top))
            items.push_back(std::move(item));
        top += kGroupHeight;
    }
    registerPageTemplate(kTemplateId, 256, 310, "Communication", std::move(items));
    for (const LayerRow& row : kLayers) {
        ownGroupCheck(row.group, kSection, row.trace, 0);
        ownCombo(row.level, kSection, row.traceLevel, 2, false, {"High", "Medium", "Low   "});
        ownEdit(row.file, kSection, row.fileName, false, "");
        ownCheck(row.flush, kSection, row.flushName, 0);
    }
    ownGroupCheck(kMeterInterface.group, kMeterSection, kMeterInterface.trace, 0);
    ownEdit(kMeterInterface.file, kMeterSection, kMeterInterface.fileName, false, "");
    ownCheck(kMeterInterface.flush, kMeterSection, kMeterInterface.flushName, 0);
}

void CTracePropertyPage::exportRegistryText(CString& out)
{
    writeSectionLine(out, kSection, true);
    for (const LayerRow& row : kLayers) {
        writeBound(out, row.group, true);
        writeBound(out, row.flush, true);
        writeBound(out, row.file, false);
        writeBound(out, row.level, true);
    }
    writeSectionLine(out, kMeterSection, true);
    writeBound(out, kMeterInterface.group, true);
    writeBound(out, kMeterInterface.flush, true);
    writeBound(out, kMeterInterface.file, false);
}

bool CTracePropertyPage::onNotify(const ui::Notification& n)
{
    if (n.code == ui::BN_CLICKED)
        for (const LayerRow* row : {&kLayers[0], &kLayers[1], &kLayers[2], &kLayers[3], &kLayers[4], &kMeterInterface})
            if (n.id == row->browse)
                return browseTraceFile(*this, row->file);
    return PersistentPropertyPage::onNotify(n);
}

bool browseTraceFile(ui::Dialog& page, int editId)
{
    const FileString current(ui::toCp1252(page.getItemText(editId)));
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Open;
    request.fileName = ui::toUtf8(current.getFileTitle() + "." + current.getExtension());
    request.filter = "TraceFile (*.txt)|*.txt|All Files (*.*)|*.*||";
    request.defaultExtension = "txt";
    request.confirmOverwrite = true;
    request.parent = &page;
    const ui::FileDialogResult result = ui::fileDialog(request);
    if (result.ok && !result.paths.empty())
        page.setItemText(editId, result.paths.front());
    return true;
}
