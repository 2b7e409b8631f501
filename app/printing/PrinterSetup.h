#pragma once
// The program's one printer as the settings keep it: the printer and its
// paper under "PrintSetup", the orientation as the page settings hold it
// there. Print, preview and PDF pages take all three.
namespace ui {
class Window;
}

namespace printing {

// The kept printer takes the stored choice.
void loadPrinterChoice();
// The printer set-up dialog on the stored choice; OK stores what the user
// picked.
bool editPrinterSetup(ui::Window* parent);

} // namespace printing
