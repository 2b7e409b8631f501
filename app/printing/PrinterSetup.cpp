/*
 * Moves the printer choice between the user's settings and the ui layer, which holds the current
 * one. Names are converted on the way: UTF-8 in the ui, code page 1252 in the settings.
 */
#include "app/printing/PrinterSetup.h"

#include "app/printing/CPageInfo.h"
#include "base/CAppRegistry.h"
#include "ui/PageCanvas.h"
#include "ui/Text.h"

namespace printing {
namespace {

constexpr const char* kSection = "PrintSetup";

CAppRegistry settings() { return CAppRegistry(HKEY_CURRENT_USER, RegistryScope::Profile); }

} // namespace

void loadPrinterChoice()
{
    CAppRegistry reg = settings();
    ui::PrinterChoice choice;
    choice.printerName = ui::toUtf8(reg.readString(kSection, "PrinterName", ""));
    choice.paper = ui::toUtf8(reg.readString(kSection, "PaperSize", ""));
    choice.landscape = CPageInfo::loadLandscape(kSection);
    ui::setPrinterChoice(choice);
}

bool editPrinterSetup(ui::Window* parent)
{
    // Loaded first, so the dialog starts from the stored values and not from an earlier choice in
    // memory.
    loadPrinterChoice();
    // On cancel nothing is written.
    if (!ui::runPrinterSetup(parent))
        return false;
    const ui::PrinterChoice choice = ui::printerChoice();
    CAppRegistry reg = settings();
    reg.writeString(kSection, "PrinterName", ui::toCp1252(choice.printerName));
    reg.writeString(kSection, "PaperSize", ui::toCp1252(choice.paper));
    CPageInfo::saveLandscape(kSection, choice.landscape);
    return true;
}

} // namespace printing
