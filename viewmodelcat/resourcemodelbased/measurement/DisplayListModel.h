#pragma once
// One display list of the meter: the ordered object names the display shows
// in one mode, the stored values shown per register and whether rate
// registers show only while their rate is active. The model also keeps the
// meter's object set in line with the list: it switches the objects a list
// may show, repairs a list naming objects the meter cannot show, and fills
// the default lists of the kinds that have one. The node names the list
// object, optionally the object that counts the captured entries and one
// whose stored values are copied. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/RangeSpec.h"
#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaAttribute;
class MorivaNumValue;

class DisplayListModel : public Res2ndGenModel {
public:
    enum class Kind { None, Stom, Readout, Menu, Autoscroll, ServiceScroll, ManualScroll, SetScroll, Install };

    static constexpr const char* kFourRegisters = "ERT01,ERT02,ERT03,ERT04";
    static constexpr const char* kSixRegisters = "ERT01,ERT02,ERT05,ERT06,ERT07,ERT08";
    static constexpr const char* kInstallationList =
        "ERR01,GDO94,GDO95,IVV04,IVV05,IVV06,IVC05,IVC06,IVC07,IVF01,IVA01,IVA02,IVA03,IVA04,IVA05,IVA06,END01";

    DisplayListModel(const ModelInfo& references, const CString& specification);
    ~DisplayListModel() override;

    // "names|stored values|only active rates".
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 316; }
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    bool isEqualTo(NodeModel* other) override;
    void writeDefaultValues(bool enabled) override;
    bool evaluateAvailable() const override;
    CString getElements() const override;
    bool checkRules() const override;
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    void setRegisterList(const CString& text);
    int getNumberOfEntries() const;
    Kind getListKind() const { return m_kind; }
    bool isMenuLikeKind() const;
    void updateListKindFromType();
    void refreshObjectActivation();
    // The list the meter can show, as the repair would set it.
    CString expectedList() const;

private:
    CString listText() const;
    // What the check repairs: the list, the copied stored values. Traced
    // once per repair.
    void repairList();

    CString m_entriesObjectName;
    CString m_copyObjectName;
    MorivaAttribute* m_registerList = nullptr;
    MorivaNumValue* m_storedValues = nullptr;
    MorivaNumValue* m_onlyActiveRates = nullptr;
    MorivaNumValue* m_numberOfEntries = nullptr;
    MorivaNumValue* m_copySource = nullptr;
    MorivaNumValue* m_link = nullptr;
    std::int32_t m_lastLinkValue = -1;
    Kind m_kind = Kind::None;
    bool m_quadrantSplitSeen = false;
    RangeSpec m_entriesRange{"INT=1;1"};
};
