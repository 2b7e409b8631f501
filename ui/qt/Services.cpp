/*
 * Asks the user through message boxes, file and font dialogs and popup menus, and reads and writes
 * the clipboard. The dialog and menu functions follow one path: check the GUI thread, hand the
 * request to a sink if one is set, give a neutral answer if there is no QApplication, and
 * otherwise run a modal Qt window and translate its outcome. The sinks are shared state, and each
 * setter returns the previous one so that a caller can put it back. makeMessageBox builds the box
 * that messageBox runs, and fillMenu the entries that trackPopupMenu shows.
 */
#include "ui/Services.h"

#include <algorithm>
#include <utility>

#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include "base/GuiThreadCheck.h"
#include "ui/Dialog.h"
#include "ui/qt/Internal.h"
#include "ui/qt/Services.h"
#include "ui/qt/WindowImpl.h"

namespace ui {

using detail::qs;
using detail::u8;

namespace {

// The sink is made on first use, so it can be set during static initialization as well. While it
// is empty the toolkit is used.
MessageBoxSink& boxSink()
{
    static MessageBoxSink sink;
    return sink;
}

FileDialogSink& fileSink()
{
    static FileDialogSink sink;
    return sink;
}

PopupMenuSink& menuSink()
{
    static PopupMenuSink sink;
    return sink;
}

// Counts the calls of messageBox, including those a sink answers.
int g_boxCount = 0;

// Pairs a Qt button with the ID value that messageBox returns for it.
struct ButtonDef {
    QMessageBox::StandardButton button;
    int answer;
};

std::vector<ButtonDef> buttonsOf(unsigned type)
{
    // The order counts: makeMessageBox picks the default button by its index in this list. A type
    // without a case gets a lone OK.
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
        return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
        return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
        return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
        return {{QMessageBox::Ok, IDOK}};
    }
}

// Restores the application's cursor when the box is gone.
class ArrowWhileShown {
public:
    ArrowWhileShown() : m_previous(currentCursor()) { setAppCursor(Cursor::Arrow); }
    ~ArrowWhileShown() { setAppCursor(m_previous); }

private:
    Cursor m_previous;
};

QString filterOf(const std::string& programFilter)
{
    // "Text (*.txt)|*.txt|All (*.*)|*.*" -> "Text (*.txt);;All (*.*)"
    const QStringList parts = qs(programFilter).split('|', Qt::KeepEmptyParts);
    QStringList out;
    // Takes name and pattern in pairs; a last part without a partner is dropped.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            continue;
        QString name = parts[i];
        // Qt reads the patterns from the parentheses, so a name without them gets its own:
        // "Text|*.txt;*.log" becomes "Text (*.txt *.log)".
        if (!name.contains('('))
            name += " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
        out << name;
    }
    return out.join(";;");
}

QScreen* screenOf(QWidget* widget)
{
    QScreen* screen = widget ? widget->screen() : nullptr;
    return screen ? screen : QGuiApplication::primaryScreen();
}

// What a window manager's frame adds above and below a box: the main
// window's, and a title bar's at least.
int frameReserve(const QWidget* parent)
{
    constexpr int kTitleBar = 32;
    const QWidget* window = parent ? parent->window() : nullptr;
    // A missing or hidden parent window has no frame to measure, so the 32 pixels stand.
    const int frame = window && window->isVisible() ? window->frameGeometry().height() - window->geometry().height() : 0;
    return std::max(frame, kTitleBar);
}

// A text taller than the screen leaves room is read in a scrolled pane: the
// box itself stays within the screen, its buttons in sight. Only the box
// knows how wide it lays its text out (narrower than half the screen, less
// its icon and margins), so it is measured after the toolkit has sized the
// box for its text, and only the box's own height is compared. True when
// the box was made smaller.
bool scrollTallText(QMessageBox& box)
{
    constexpr const char* kPane = "quorlaMessageBoxPane";
    // This is the name Qt gives the text label of a message box. Without such a label the box is
    // left as it is.
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    QScreen* screen = screenOf(box.parentWidget());
    QLayout* layout = box.layout();
    // Once the label sits in a pane its parent is no longer the box, so a box shown a second time
    // is not wrapped twice.
    if (!label || !layout || !screen || label->parentWidget() != &box)
        return false;
    const int room = screen->availableGeometry().height() - frameReserve(box.parentWidget());
    if (box.height() <= room)
        return false;
    // The label's place in the box as laid out for the text.
    layout->setGeometry(box.rect());
    const int textWidth = label->width();
    // The height of all but the text: a box of 1200 with a label of 1100 leaves 100.
    const int besideText = box.height() - label->height();
    auto* pane = new QScrollArea(&box);
    pane->setObjectName(kPane);
    pane->setFrameShape(QFrame::NoFrame);
    pane->setWidgetResizable(true);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The text keeps its width; the bar comes beside it.
    const int bar = pane->verticalScrollBar()->sizeHint().width();
    const int width = std::min(box.width() + bar, screen->availableGeometry().width());
    // With room for 1048 and 100 beside the text the pane is 948 high, but never less than four
    // lines of text. It is wider than the text by the bar, unless the screen's width caps the box.
    pane->setFixedSize(textWidth + width - box.width(), std::max(room - besideText, 4 * label->fontMetrics().height()));
    // replaceWidget hands back the label's old layout item, which the caller has to delete; the
    // label itself lives on.
    delete layout->replaceWidget(label, pane);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    pane->setWidget(label);
    // Made while the box shows: the box's showing of its children is over.
    pane->setVisible(true);
    // The layout has to take in the pane before its height is read below.
    layout->activate();
    box.setFixedSize(width, layout->hasHeightForWidth() ? layout->totalHeightForWidth(width)
                                                        : layout->totalMinimumSize().height());
    return true;
}

// The toolkit sizes a box for its text as it shows it: only then can a box
// too tall for the screen be told and fitted.
class ScreenFittedBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override
    {
        QMessageBox::showEvent(event);
        if (!scrollTallText(*this))
            return;
        // The box has changed size since the toolkit placed it, so it is placed again.
        adjustPosition(parentWidget());
        // The toolkit places a box by its top frame alone: the bottom edge
        // of its frame is kept on the screen too.
        const QRect area = screenOf(parentWidget())->availableGeometry();
        const QRect frame = frameGeometry();
        // bottom() is the last row inside the area, hence the + 1. In an area of rows 0 to 1079 a
        // frame 1000 high at 120 moves up to 80; one taller than the area keeps its top edge in
        // sight.
        move(frame.left(), std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    }
};

} // namespace

namespace detail {

// The pointers put in answers belong to the box, so they hold only while it lives. Earlier content
// of answers is dropped.
std::unique_ptr<QMessageBox> makeMessageBox(const MessageBoxRequest& request, std::vector<std::pair<QAbstractButton*, int>>& answers)
{
    QWidget* parent = request.parent && request.parent->hasWindow() ? request.parent->impl()->widget()->window() : nullptr;
    std::unique_ptr<QMessageBox> box = std::make_unique<ScreenFittedBox>(parent);
    box->setWindowTitle(qs(request.caption));
    box->setText(qs(request.text));
    // Keeps Qt from reading markup in the text, so angle brackets show as typed.
    box->setTextFormat(Qt::PlainText);
    switch (request.type & MB_ICONMASK) {
    case MB_ICONSTOP:
        box->setIcon(QMessageBox::Critical);
        break;
    case MB_ICONQUESTION:
        box->setIcon(QMessageBox::Question);
        break;
    case MB_ICONEXCLAMATION:
        box->setIcon(QMessageBox::Warning);
        break;
    case MB_ICONINFORMATION:
        box->setIcon(QMessageBox::Information);
        break;
    default:
        box->setIcon(QMessageBox::NoIcon);
        break;
    }
    const auto defs = buttonsOf(request.type);
    answers.clear();
    for (const ButtonDef& d : defs)
        answers.push_back({box->addButton(d.button), d.answer});
    // The default button bits hold an index in steps of 0x100: MB_DEFBUTTON2 gives 1, which is No
    // in a Yes and No box. An index past the last button leaves the choice to Qt.
    const unsigned def = (request.type & MB_DEFMASK) >> 8;
    if (def < answers.size())
        box->setDefaultButton(static_cast<QPushButton*>(answers[def].first));
    // Escape answers Cancel where there is one, as the system's box does.
    for (const auto& [button, answer] : answers)
        if (answer == IDCANCEL || answers.size() == 1)
            box->setEscapeButton(button);
    box->setProperty("quorlaModalAllowed", true);
    return box;
}

} // namespace detail

int messageBox(const MessageBoxRequest& request)
{
    guiThreadCheck::expectGuiThread("messageBox");
    ++g_boxCount;
    ArrowWhileShown arrow;
    // A copy runs, so a sink that replaces itself through setMessageBoxSink stays whole until it
    // returns.
    if (MessageBoxSink sink = boxSink())
        return sink(request);
    if (!QApplication::instance())
        return IDCANCEL;
    std::vector<std::pair<QAbstractButton*, int>> answers;
    auto box = detail::makeMessageBox(request, answers);
    // 0 means no timeout, and values above the largest int are capped to it. The box is the
    // timer's context, so the call is dropped if the box is gone first.
    if (request.timeoutMs > 0)
        QTimer::singleShot(static_cast<int>(std::min(request.timeoutMs, 0x7fffffffu)), box.get(),
                           [b = box.get()] { b->reject(); });
    detail::closeAtModalDeadline(box.get(), [b = box.get()] { b->reject(); });
    box->exec();
    for (const auto& [button, answer] : answers)
        if (box->clickedButton() == button)
            return answer;
    // Reached when no button was clicked, as after reject() from the timeout or the deadline. An
    // OK box then gives IDOK; a Yes and No box gives IDCANCEL, though it has no such button.
    return answers.size() == 1 ? answers[0].second : IDCANCEL;
}

namespace {
// Not owned: whoever sets it keeps it alive until another, or null, takes its place.
ClipboardSink* g_clipboardSink = nullptr;
} // namespace

bool readClipboardText(std::string& utf8)
{
    // Cleared first, so that a false result comes with an empty string.
    utf8.clear();
    if (g_clipboardSink) {
        if (g_clipboardSink->hasText)
            utf8 = g_clipboardSink->text;
        return g_clipboardSink->hasText;
    }
    const QClipboard* cb = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr;
    if (!cb || !cb->mimeData() || !cb->mimeData()->hasText())
        return false;
    utf8 = u8(cb->text());
    return true;
}

void writeClipboardText(const std::string& utf8)
{
    if (g_clipboardSink) {
        g_clipboardSink->text = utf8;
        g_clipboardSink->hasText = true;
        return;
    }
    if (QClipboard* cb = QGuiApplication::instance() ? QGuiApplication::clipboard() : nullptr)
        cb->setText(qs(utf8));
}

ClipboardSink* setClipboardSink(ClipboardSink* sink)
{
    return std::exchange(g_clipboardSink, sink);
}

MessageBoxSink setMessageBoxSink(MessageBoxSink sink)
{
    return std::exchange(boxSink(), std::move(sink));
}

int messageBoxCount()
{
    return g_boxCount;
}

FileDialogResult fileDialog(const FileDialogRequest& request)
{
    guiThreadCheck::expectGuiThread("fileDialog");
    if (FileDialogSink sink = fileSink())
        return sink(request);
    FileDialogResult result;
    if (!QApplication::instance())
        return result;
    QWidget* parent = request.parent && request.parent->hasWindow() ? request.parent->impl()->widget()->window() : nullptr;
    QFileDialog dialog(parent, qs(request.title), qs(request.folder));
    dialog.setProperty("quorlaModalAllowed", true);
    // Set ahead of the modes and filters, as Qt requires of this option.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    if (request.kind == FileDialogRequest::Folder) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else if (request.kind == FileDialogRequest::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
        if (!request.defaultExtension.empty())
            dialog.setDefaultSuffix(qs(request.defaultExtension));
    } else {
        dialog.setFileMode(request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    }
    if (!request.filter.empty())
        dialog.setNameFilter(filterOf(request.filter));
    if (!request.fileName.empty())
        dialog.selectFile(qs(request.fileName));
    detail::closeAtModalDeadline(&dialog, [d = &dialog] { d->reject(); });
    if (dialog.exec() != QDialog::Accepted)
        return result;
    result.ok = true;
    for (const QString& f : dialog.selectedFiles())
        result.paths.push_back(u8(QFileInfo(f).absoluteFilePath()));
    const QStringList filters = dialog.nameFilters();
    // Counts from 1: the second filter has index 1 and gives 2. With no match indexOf gives -1,
    // and the result is 0.
    result.filterIndex = static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1;
    return result;
}

FileDialogSink setFileDialogSink(FileDialogSink sink)
{
    return std::exchange(fileSink(), std::move(sink));
}

namespace {

FontDialogSink& fontSink()
{
    static FontDialogSink sink;
    return sink;
}

} // namespace

FontDialogResult fontDialog(const FontDialogRequest& request)
{
    guiThreadCheck::expectGuiThread("fontDialog");
    if (FontDialogSink sink = fontSink())
        return sink(request);
    FontDialogResult result;
    // Filled in first, so a dialog that is refused or cancelled gives back the font of the
    // request.
    result.font = request.font;
    if (!QApplication::instance())
        return result;
    // The font dialog is modal: the guard of the modal dialogs sees it too.
    Dialog stand(0, nullptr);
    // stand only represents the font dialog to the guard; the window shown is the QFontDialog
    // below.
    if (!detail::passModalGuard(stand))
        return result;
    QFont initial(qs(request.font.face), std::max(1, request.font.pointSize));
    initial.setBold(request.font.bold);
    initial.setItalic(request.font.italic);
    initial.setUnderline(request.font.underline);
    initial.setStrikeOut(request.font.strikeOut);
    QWidget* parent = request.parent && request.parent->hasWindow() ? request.parent->impl()->widget()->window() : nullptr;
    QFontDialog dialog(initial, parent);
    dialog.setProperty("quorlaModalAllowed", true);
    dialog.setOption(QFontDialog::DontUseNativeDialog, true);
    detail::closeAtModalDeadline(&dialog, [d = &dialog] { d->reject(); });
    if (dialog.exec() != QDialog::Accepted)
        return result;
    const QFont chosen = dialog.selectedFont();
    result.ok = true;
    result.font.face = u8(chosen.family());
    // pointSize() is -1 for a font sized in pixels; the requested size is kept then.
    result.font.pointSize = chosen.pointSize() > 0 ? chosen.pointSize() : request.font.pointSize;
    result.font.bold = chosen.bold();
    result.font.italic = chosen.italic();
    result.font.underline = chosen.underline();
    result.font.strikeOut = chosen.strikeOut();
    result.font.pixelSize = 0;
    return result;
}

FontDialogSink setFontDialogSink(FontDialogSink sink)
{
    return std::exchange(fontSink(), std::move(sink));
}

namespace {

} // namespace

namespace detail {

// Entries are matched by position and reused, so filling a menu again keeps its QActions, and the
// callbacks run for new entries and sub-menus alone. Filling a menu of 5 entries with 3 items
// updates the first three and hides the other two.
void fillMenu(QMenu* menu, const std::vector<MenuItem>& items, const std::function<void(QAction*)>& onNewEntry,
              const std::function<void(QMenu*)>& onNewPopup)
{
    const QList<QAction*> have = menu->actions();
    qsizetype at = 0;
    for (const MenuItem& item : items) {
        QAction* a = at < have.size() ? have[at] : nullptr;
        ++at;
        if (!a) {
            a = new QAction(menu);
            menu->addAction(a);
            if (onNewEntry)
                onNewEntry(a);
        }
        a->setVisible(true);
        if (item.isPopup()) {
            QMenu* sub = a->menu();
            if (!sub) {
                sub = new QMenu(menu);
                if (onNewPopup)
                    onNewPopup(sub);
                a->setMenu(sub);
            }
            // Resets what the entry may have been on an earlier filling: a separator, or a checked
            // or greyed command.
            a->setSeparator(false);
            a->setData(0);
            a->setCheckable(false);
            a->setEnabled(true);
            a->setText(mnemonicText(item.text));
            sub->setTitle(mnemonicText(item.text));
            fillMenu(sub, item.items, onNewEntry, onNewPopup);
            continue;
        }
        // A sub-menu the entry had stays, unused, with its menu.
        if (a->menu())
            a->setMenu(static_cast<QMenu*>(nullptr));
        a->setSeparator(item.isSeparator());
        // trackPopupMenu returns this number, so entries that are not commands carry 0.
        a->setData(item.isSeparator() ? 0 : item.id);
        a->setText(mnemonicText(item.text));
        a->setCheckable(item.checked);
        a->setChecked(item.checked);
        a->setEnabled(!item.grayed);
    }
    for (; at < have.size(); ++at) {
        // Hidden, not deleted, so a later and longer list can use them again.
        have[at]->setVisible(false);
        have[at]->setData(0);
    }
}

} // namespace detail

int trackPopupMenu(const Menu& menu, Point screenPos, Window* owner)
{
    guiThreadCheck::expectGuiThread("trackPopupMenu");
    if (PopupMenuSink sink = menuSink())
        return sink(menu, screenPos);
    if (!QApplication::instance())
        return 0;
    QWidget* parent = owner && owner->hasWindow() ? owner->impl()->widget() : nullptr;
    QMenu popup(parent);
    popup.setProperty("quorlaModalAllowed", true);
    // No callbacks are needed: exec returns the picked entry, so nothing has to be connected.
    detail::fillMenu(&popup, menu.items, {}, {});
    QAction* picked = popup.exec(QPoint(screenPos.x, screenPos.y));
    // 0 stands for a menu closed without a choice, so a command with the id 0 cannot be told from
    // it.
    return picked ? picked->data().toInt() : 0;
}

PopupMenuSink setPopupMenuSink(PopupMenuSink sink)
{
    return std::exchange(menuSink(), std::move(sink));
}

} // namespace ui
