#pragma once
// A parameter that the Lorne system also knows by a number: one number or
// text part (with TYPE=LINKED a second, linked text), its Lorne number and
// the Lorne link to another node. It enters the root's Lorne map when the
// tree's links are resolved. Shown only while the Lorne switch is on.
#include <cstdint>
#include <vector>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class LorneModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 336;

    LorneModel(const ModelInfo& references, const CString& specification);
    ~LorneModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    bool isVisible(bool nodeOnly, int first, int last) const override;
    void resolveLinks(NodeModel* root) override;
    CString printText() const override;
    CString getOneLineText() const override;
    bool isVisibleInTree(bool nodeOnly) const override;
    bool isAvailable() const override { return true; }
    CString getExportText() const override;
    void writeDefaultValues(bool /*force*/) override {}
    bool checkRules() const override;
    void applyValueString(const CString& text) override;

    virtual std::int32_t getLorneNumber() const { return m_lorneNumber; }

    // False: the text stays; true with enumeration text i put in for the
    // value i, or with the text kept when there is no enumeration.
    bool getEnumValueText(CString& text) const;
    const CString& getAlwaysRW() const { return m_alwaysRW; }
    int getEnumCount() const { return static_cast<int>(m_enumTexts.size()); }

private:
    // Field 0 of the value text.
    CString valueField() const;

    MorivaNumValue* m_numberPart = nullptr;
    MorivaVisibleString* m_textPart = nullptr;
    MorivaVisibleString* m_linkedPart = nullptr;
    std::int32_t m_lorneNumber = 0;
    std::vector<CString> m_enumTexts;
    CString m_alwaysRW = "NO";
};

// The process-wide Lorne switch, on at program start. GUI thread.
void setLorneElementsShown(bool flag);
bool areLorneElementsShown();
