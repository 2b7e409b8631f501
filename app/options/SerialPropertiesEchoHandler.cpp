#include "app/options/SerialPropertiesEchoHandler.h"

#include "base/ResourceMgmt.h"
#include "comm/physical/SerialAsynchInterface.h"
#include "ui/Controls.h"
#include "ui/Services.h"
#include "ui/Text.h"
#include "views/dialogs/MessageBoxA.h"

bool SerialPropertiesEchoHandler::detectEcho(const CString& portName, ui::ComboBox* echoCombo)
{
    SerialAsynchInterface line(portName, false, false, true);
    bool echo = false;
    if (!line.hasError())
        echo = line.detectEcho();
    if (line.hasError()) {
        MessageBoxA::showErrorHandlerReport(&line, ui::MB_OK, 0, CString(), false);
    } else {
        CString text;
        if (!ResourceMgmt::loadString(text, kRecommendedText) || text.IsEmpty())
            text = "Recommended settings for";
        const int item = echo ? 1 : 0;
        CString choice;
        if (echoCombo && item < echoCombo->getCount())
            choice = ui::toCp1252(echoCombo->getLBText(item));
        text += " " + portName + ":\n\n" + choice + "\n\n";
        if (MessageBoxA::showMessageBox(text, ui::MB_OKCANCEL, MessageBoxA::IconInformation, 0) == ui::IDOK &&
            echoCombo)
            echoCombo->setCurSel(item);
    }
    line.close();
    return false;
}
