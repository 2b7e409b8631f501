#pragma once
// Tariff settings shown as choices: one choice row per meter part or per
// bit over private enumeration parts that the folder translates to and
// from the meter parts, and the tariff-control list kept as text.
#include <cstdint>
#include <memory>
#include <vector>

#include "meterinterfacecat/morivacat/MorivaEnum.h"
#include "viewmodelcat/generic/EnumModels.h"
#include "viewmodelcat/framework/FolderModel.h"

class MorivaOctetString;
class MorivaUInt8;

// Row i shows private part i; row i's key is the folder's key + 2 (i + 1).
class ChoiceRowsFolder : public FolderModel {
public:
    ~ChoiceRowsFolder() override;

    void setNodeKey(std::uint32_t key) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    int getRowCount() const { return static_cast<int>(m_rows.size()); }
    ResEnumModel* getRow(int i) const { return m_rows[static_cast<size_t>(i)]; }

protected:
    ChoiceRowsFolder(const CString& title, int rowCount, const CString& list, const CString& links);
    // Observed after the rows, in the order given.
    void bindMeterParts(const std::vector<MorivaNumValue*>& parts);
    std::uint8_t choice(int row) const { return m_enums[static_cast<size_t>(row)]->getValue(); }
    void setChoice(int row, std::uint8_t value) { m_enums[static_cast<size_t>(row)]->setValue(value); }
    bool isMeterPart(const AdvSubject* subject) const;
    // The link specifications of all rows joined by "|".
    CString linkTexts() const;
    const std::vector<MorivaNumValue*>& meterParts() const { return m_parts; }

    virtual void meterToRows() = 0;
    virtual void rowsToMeter() = 0;

private:
    std::vector<std::unique_ptr<MorivaEnum>> m_enums;
    std::vector<ResEnumModel*> m_rows;
    std::vector<MorivaNumValue*> m_parts;
    bool m_busy = false;
};

// Four parts; a row shows entry 1 when none of the mask bits is set in its
// part, entry 0 otherwise. Every change of a row rewrites all four parts.
class TarifAssignModelBase : public ChoiceRowsFolder {
public:
    ~TarifAssignModelBase() override;
    void collectParts(ModelInfo& info) const override;
    CString getSpecText() const;
    CString quotedTitle() const override { return getSpecText(); }

protected:
    TarifAssignModelBase(const std::vector<MorivaNumValue*>& parts, const CString& title, const CString& list,
                         const CString& links, std::uint32_t mask);
    void meterToRows() override;
    void rowsToMeter() override;

private:
    std::uint32_t m_mask;
};

class ExTarifAssignModel : public TarifAssignModelBase {
public:
    ExTarifAssignModel(const std::vector<MorivaNumValue*>& parts, const CString& title, const CString& list,
                       const CString& links, std::uint16_t mask)
        : TarifAssignModelBase(parts, title, list, links, mask)
    {
    }
    ~ExTarifAssignModel() override;
};

class RegisterTarifAssignModel : public TarifAssignModelBase {
public:
    RegisterTarifAssignModel(const std::vector<MorivaNumValue*>& parts, const CString& title, const CString& list,
                             const CString& links, std::uint32_t mask)
        : TarifAssignModelBase(parts, title, list, links, mask)
    {
    }
    ~RegisterTarifAssignModel() override;
};

// One row per bit of A and B: bit clear in A (0), set in both (1), set in
// A only (2). Rows from 8 on have no bit.
class TarifsignalModel : public ChoiceRowsFolder {
public:
    TarifsignalModel(MorivaUInt8* a, MorivaUInt8* b, std::uint8_t rowCount, const CString& title,
                     const CString& list, const CString& links);
    ~TarifsignalModel() override;
    void collectParts(ModelInfo& info) const override;
    CString getSpecText() const;
    CString quotedTitle() const override { return getSpecText(); }

protected:
    void meterToRows() override;
    void rowsToMeter() override;

private:
    MorivaUInt8* m_a;
    MorivaUInt8* m_b;
};

// Entries "name#flag" joined by "|"; flag "0" is inactive.
class TariffControlModel : public FolderModel {
public:
    TariffControlModel(MorivaOctetString* part, const CString& specification);
    ~TariffControlModel() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return 102; }
    void collectParts(ModelInfo& info) const override;
    // Inactive entries behind "!".
    CString printText() const override;

private:
    MorivaOctetString* m_part;
};
