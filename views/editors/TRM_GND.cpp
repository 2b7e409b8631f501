/*
 * Keeps the terminal's text unchanged for getValueText and sets the label when the text contains
 * MBUS anywhere.
 */
#include "views/editors/TRM_GND.h"

#include "base/ResourceMgmt.h"
#include "ui/Text.h"
#include "views/editors/TerminalTemplates.h"

TRM_GND::TRM_GND() : SubDlgView(kTemplateId)
{
    registerTerminalTemplates();
}

void TRM_GND::setValueText(const CString& text)
{
    m_text = text;
    if (text.Find("MBUS") >= 0)
        setItemText(kLabelId, ui::toUtf8(ResourceMgmt::loadStringOr(kMBusTextId, "M-Bus")));
}
