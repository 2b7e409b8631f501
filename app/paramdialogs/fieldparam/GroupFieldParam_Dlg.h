#pragma once
// "Send to Meter" of a group field parametrisation: before OK takes the
// selection, the configuration ID it would write is compared with the
// meter's, read over the connection as a job on the session worker.
#include "app/paramdialogs/fieldparam/FP_Dlg_Interface.h"

class DDConverterBase;
class DLMS_Interface;

class GroupFieldParam_Dlg : public FP_Dlg_Interface {
public:
    static constexpr UINT kChangeConfigurationText = 15778;

    GroupFieldParam_Dlg(const CString& configurationId, int accessLevel, DDConverterBase* converter,
                        DLMS_Interface* connection, const CString& text);

    // True when the new ID does not differ from the meter's (an ID that
    // only extends the other counts as unchanged).
    bool checkConfiguration(CString& treeId, CString& deviceId, CString& newId, CString& marker);
    bool showConfiguration() override;
    bool confirmSend() override;

    // " " where the two IDs agree, "^" where they differ, over the
    // positions both have.
    static CString markerLine(const CString& first, const CString& second);

protected:
    // The meter's ID and the one the selection would write; false when the
    // read failed or was cancelled (both then empty).
    virtual bool readConfigurationIds(const CString& selectedKeys, CString& deviceId, CString& newId);

private:
    DLMS_Interface* m_connection;
    DDConverterBase* m_converter;
    CString m_text;
};
