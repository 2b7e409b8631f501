/*
 * Compares the meter's configuration ID with the one the selected groups would give, and asks
 * before a send that would change it. confirmSend and showConfiguration both rely on
 * checkConfiguration, which trims the selection, runs the read job and marks the differences.
 */
#include "app/paramdialogs/fieldparam/GroupFieldParam_Dlg.h"

#include <algorithm>

#include "app/documents/DocumentMessages.h"
#include "app/paramdialogs/fieldparam/ConfigurationReadJob.h"
#include "app/paramdialogs/fieldparam/MeterConfigCheckDlg.h"
#include "app/paramdialogs/fieldparam/SendToMeterDlg.h"
#include "ui/Styles.h"

GroupFieldParam_Dlg::GroupFieldParam_Dlg(const CString& configurationId, int accessLevel, DDConverterBase* converter,
                                         DLMS_Interface* connection, const CString& text)
    : FP_Dlg_Interface(configurationId, accessLevel), m_connection(connection), m_converter(converter), m_text(text)
{
}

CString GroupFieldParam_Dlg::markerLine(const CString& first, const CString& second)
{
    // Each position gets a blank or a '^': "A1B" and "A2B" give " ^ ", so a marker without '^'
    // means no difference was found.
    const int length = std::min(first.GetLength(), second.GetLength());
    CString marker;
    for (int i = 0; i < length; ++i)
        marker += first[i] == second[i] ? ' ' : '^';
    return marker;
}

bool GroupFieldParam_Dlg::readConfigurationIds(const CString& selectedKeys, CString& deviceId, CString& newId)
{
    if (m_converter == nullptr || m_connection == nullptr)
        return false;
    ConfigurationReadJob job(m_converter, m_connection, selectedKeys);
    // The job's results are valid only after visit has returned.
    job.visit(nullptr, nullptr);
    if (job.hasError() || !job.succeeded())
        return false;
    deviceId = job.getDeviceId();
    newId = job.getNewId();
    return true;
}

bool GroupFieldParam_Dlg::checkConfiguration(CString& treeId, CString& deviceId, CString& newId, CString& marker)
{
    treeId = getConfigurationId();
    // Must come before getSelectedKeys below, because it changes which groups are selected.
    dropUnrequiredConfiguration();
    deviceId.Empty();
    newId.Empty();
    if (!readConfigurationIds(getSelectedKeys(), deviceId, newId)) {
        deviceId.Empty();
        newId.Empty();
    }
    // A selection that yields no ID of its own counts as leaving the device's ID unchanged.
    if (newId.IsEmpty())
        newId = deviceId;
    marker = markerLine(deviceId, newId);
    return marker.Find('^') < 0;
}

bool GroupFieldParam_Dlg::confirmSend()
{
    CString treeId, deviceId, newId, marker;
    if (checkConfiguration(treeId, deviceId, newId, marker))
        return true;
    return documentMessages::showById(kChangeConfigurationText, ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
}

bool GroupFieldParam_Dlg::showConfiguration()
{
    MeterConfigCheckDlg dialog(this, getConfigurationElement(), &getDialog());
    dialog.doModal();
    // Checked again after the dialog closes, whatever its result, so the answer reflects the
    // selection as it is now.
    CString treeId, deviceId, newId, marker;
    return checkConfiguration(treeId, deviceId, newId, marker);
}
