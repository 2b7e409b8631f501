#pragma once
// An octet-string part that holds a date-time, date or time of the
// standard: shown and typed in its readable form, kept as the octets it
// came as; a typed date is a date of the document's calendar.
#include <cstdint>

#include "base/CosemTimeText.h"
#include "viewmodelcat/framework/NodeModel.h"

class MorivaOctetString;
class MorivaTypeDescr;

class CosemTimeModel : public NodeModel {
public:
    // The string table's texts of a refusal: its frame, the names of the
    // kinds, then one a fault (in the order of the faults).
    static constexpr unsigned kRefusalTextId = 29780;
    static constexpr unsigned kFirstKindTextId = 29781;
    static constexpr unsigned kFirstFaultTextId = 29784;

    CosemTimeModel(MorivaOctetString* part, const CString& title, cosemTime::Kind kind);
    ~CosemTimeModel() override;

    // Octets of another length (none: not read) as their hex digits.
    CString getValueString() const override;
    // A refused text changes nothing; the empty text stores no octets.
    void setValueString(const CString& text) override;
    // The octets' hex digits, which the production system reads.
    CString getExportText() const override;
    std::uint16_t viewTypeCode() const override { return 4; }
    void collectParts(ModelInfo& info) const override;
    CString refusalOfTyped(const CString& text) const override;
    bool showsBlanksAsDots() const override { return false; }

    cosemTime::Kind getKind() const { return m_kind; }
    // The calendar of the document the model lies in, read at each use.
    cosemTime::Calendar calendar() const;

    // The kind of the values of that type; false for a type of none.
    static bool kindOfType(const MorivaTypeDescr* type, cosemTime::Kind& kind);

private:
    MorivaOctetString* m_part;
    cosemTime::Kind m_kind;
};
