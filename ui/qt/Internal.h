#pragma once
// What the implementation's files share beyond the interface.
#include <QtGui/QPagedPaintDevice>
#include <QtWidgets/QMenu>
#include <QtWidgets/QStyleOption>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "ui/Dialog.h"
#include "ui/Frame.h"
#include "ui/PageCanvas.h"

namespace ui::detail {

// Counts the modal dialog and asks the guard; false: it must not run.
bool passModalGuard(Dialog& dialog);
// For a modal loop about to run on owner: when the GUI thread has a modal
// deadline (GuiThread::modalDeadlineMs), close runs once it has passed, on
// platform::monotonicMs, so that a test clock drives it as well.
void closeAtModalDeadline(QObject* owner, std::function<void()> close);
// Makes the dialog's widget and items from the template (childOf: as a
// child window, for property pages).
bool createDialogWidget(Dialog& dialog, const DialogTemplate& t, bool modal, QWidget* childOf);
void applyMinMax(Dialog& dialog);
// Fills a toolkit menu from a table in place: its entries are taken again,
// position by position, and those left over hidden, so none is ever
// deleted (a menu may be filled anew while one of its entries is being
// picked). An entry's command is its data; onNewEntry sees each action
// made, onNewPopup each sub-menu made.
void fillMenu(QMenu* menu, const std::vector<MenuItem>& items, const std::function<void(QAction*)>& onNewEntry,
              const std::function<void(QMenu*)>& onNewPopup);

// Keeps a top-level window inside its screen's available area (the panels
// left out). One that is larger is made smaller where it can be resized,
// and otherwise shows its top left corner, with its title. Maximised and
// minimised windows, menus and tool tips are left alone; an MDI child
// keeps the place its frame gives it.
void keepInsideFreeArea(QWidget* window);
// Installed once on the application: every window is kept inside its free
// area as it shows.
void keepWindowsInsideFreeArea();

// The program is idle (the event loop is about to wait; tests call it when
// they have handled what was pending): the frames' idle hooks run.
void runIdle();

// A header section as the style draws a plain one, with the section's
// colour filled in where the model gives one. The style keeps its pictures
// of sections in a cache that does not tell coloured palettes apart, so the
// colour is never left to it.
void drawHeaderSection(QPainter& painter, const QWidget& header, QStyleOptionHeader& option, const QVariant& background);

// Pages on a device that the caller keeps (the preview's printer).
std::unique_ptr<PageCanvas> canvasOnDevice(QPagedPaintDevice* device);
// The kept printer's paper, orientation and margins (the preview takes them).
QPageLayout keptPageLayout();
// Pages of white pixels of the layout's paper at dpi, drawn within its
// margins as a printer draws them.
std::unique_ptr<PageCanvas> rasterOfPaper(const QPageLayout& layout, int dpi);

} // namespace ui::detail
