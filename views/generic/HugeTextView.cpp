/*
 * Builds a text box with an export button below it and moves the text between box, value and file.
 * The constructor decides once, from the model, whether the text is a secret; that choice sets the
 * kind of box and later what the export writes. Inside the box lines end in a bare line feed,
 * while the value and the exported file use CR LF. If the view cannot be created, the control
 * pointers stay null, which the value methods test for.
 */
#include "views/generic/HugeTextView.h"

#include <algorithm>

#include "base/CAppRegistry.h"
#include "base/ExportFile.h"
#include "base/SafeFileName.h"
#include "platform/DataProtection.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "viewmodelcat/framework/NodeModel.h"
#include "views/dialogs/MessageBoxA.h"

HugeTextView::HugeTextView(NodeModel* boundModel, ui::Window* parent)
{
    setModel(boundModel);
    const CString caption = model ? model->helpText() + model->title() : CString();
    if (!createView(parent, 1, ui::Rect{}, caption))
        return;
    const int x = getMarginX();
    const int y = getMarginY();
    const int w = getViewWidth();
    const int paneHeight = parent ? parent->getRect().height() : 0;
    m_secret = model && model->bindsSecret();
    auto* box = new ui::Edit;
    if (m_secret) {
        // Only a one-line box masks what it holds, on screen and on the
        // clipboard alike.
        box->create(this, kTextId, ui::Rect{x, y, w - getGap(), y + 23},
                    ui::WS_CHILD | ui::WS_BORDER | ui::WS_TABSTOP | ui::ES_AUTOHSCROLL);
        box->setPasswordChar('*');
    } else {
        // The box leaves 80 of the pane's height free but is at least 160 high: a pane of 600
        // gives 520, and a pane of 200, or no parent, gives 160.
        box->create(this, kTextId, ui::Rect{x, y, w - getGap(), std::max(paneHeight - 80, 160) + y},
                    ui::WS_CHILD | ui::WS_VSCROLL | ui::WS_BORDER | ui::WS_TABSTOP | ui::ES_WANTRETURN |
                        ui::ES_AUTOVSCROLL | ui::ES_MULTILINE);
    }
    // The text is held whole, however long.
    box->setLimitText(0);
    box->setFont(getFont());
    if (model && model->isReadOnly(true, -1, -1, false))
        box->setReadOnly(true);
    addChild(box);
    m_text = box;

    // Taken after the box has been added, because the button is placed from the height the view
    // reports with the box in it.
    const int h = getHeight();
    auto* button = new ui::Button;
    button->create(this, kExportId, ui::Rect{w - 100, h - getRowHeight() + 10, w - getGap(), h - getRowHeight() + 40},
                   ui::WS_CHILD | ui::WS_BORDER | ui::WS_TABSTOP, "Export");
    button->setFont(getFont());
    addChild(button);
    m_export = button;
    resize({w, getHeight()});
    framed = true;
}

HugeTextView::~HugeTextView() = default;

CString HugeTextView::getValueString() const
{
    if (!m_text)
        return CString();
    CString text = ui::toCp1252(m_text->getText());
    // The box keeps bare line feeds; the value has CR LF.
    text.Replace("\r\n", "\n");
    // Existing CR LF pairs were reduced to line feeds first; without that step "\r\n" would turn
    // into "\r\r\n" here.
    text.Replace("\n", "\r\n");
    return text;
}

void HugeTextView::setValueString(const CString& text)
{
    GroupView::setValueString(text);
    if (!m_text)
        return;
    CString shown = text;
    // Reverses the line end conversion of getValueString, so a text that is set and read back
    // keeps its CR LF.
    shown.Replace("\r\n", "\n");
    ApplyScope applying(*this);
    m_text->setText(ui::toUtf8(shown));
}

void HugeTextView::setAllReadOnly()
{
    if (model && m_text)
        m_text->setReadOnly(true);
}

bool HugeTextView::onNotify(const ui::Notification& n)
{
    // The source is compared as well as the id, so a control elsewhere that happens to use the
    // same id does not start an export.
    if (n.id == kExportId && n.code == ui::BN_CLICKED && n.source == m_export) {
        exportText();
        return true;
    }
    return GroupView::onNotify(n);
}

void HugeTextView::exportText()
{
    ui::FileDialogRequest request;
    request.kind = ui::FileDialogRequest::Save;
    request.defaultExtension = "txt";
    // A title from the data file only becomes a file name when it is safe.
    const CString title = model ? model->title() : CString();
    if (isSafeFileNameText(title))
        request.fileName = ui::toUtf8(title);
    request.filter = "Raw Text Format (*.txt)|*.txt||";
    request.confirmOverwrite = false;
    request.parent = this;
    // The start folder only: the process's current directory stays.
    request.folder = ui::toUtf8(CAppRegistry().readString("CurrentDirectory", "ExportFiles", ""));
    const ui::FileDialogResult result = ui::fileDialog(request);
    // A cancelled dialog ends the export without a message and without touching a file.
    if (!result.ok || result.paths.empty())
        return;
    CString error;
    // For a secret the constant mask is written instead of the box's content, so neither the
    // characters nor their number reach the file. Other text goes out in code page 1252 with CR
    // LF, as getValueString returns it.
    const CString text = m_secret ? CString(platform::MASKED_SECRET_TEXT) : getValueString();
    // Not written must not look like written.
    if (!writeExportFile(result.paths[0], text.str(), error))
        MessageBoxA::showMessageBox(error, MessageBoxA::ButtonsOk, MessageBoxA::IconStop, 0);
}
