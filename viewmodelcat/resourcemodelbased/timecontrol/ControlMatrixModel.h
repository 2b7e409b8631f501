#pragma once
// One row of the meter's control matrix: which input signals (the columns)
// make up one control signal, how (an AND signal gives each column two
// active states), the signal's mode and, for an OR signal, its name.
//
// Value text: row "|" mode. The row has one character per column, column 0
// first: "0" not taking part, "1" bits i and 32 + i of the 64-bit matrix
// (for signals other than AND: bit i), "2" bit i only (AND signals).
//
// Queries write nothing; what the check normalises is stored when the
// model is prepared and when a value is applied. Without its matrix part
// the model is inert. GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaNumValue;
class MorivaVisibleString;

class ControlMatrixModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 325;
    enum class Kind { None, And, Inverted, Or };

    ControlMatrixModel(const ModelInfo& references, const CString& specification);
    ~ControlMatrixModel() override;

    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString getValueString() const override;
    void applyValueString(const CString& text) override;
    void afterValueStringApplied() override;
    void writeDefaultValues(bool enabled) override;
    bool checkRules() const override { return true; }
    void onPrepare(bool flag) override;
    bool isAvailable() const override;
    bool isVisible(bool nodeOnly, int first, int last) const override;
    CString getOneLineText() const override { return CString(); }
    // The detail text: the one-line text, empty.
    CString printText() const override { return CString(); }
    // The spec title; else the resource's frame text; the signal's name
    // when the model has one.
    CString title() const override;
    void setTitle(const CString& text) override;
    // The help prefix (the node key when the registry asks for it), then
    // the frame text without the title when the signal has a name, else
    // the title.
    CString getCaptionText() const override;
    std::uint64_t accessMask64(int i) const override;

    int getColumnCount() const;
    int columnCount() const { return m_columns; }
    Kind kind() const { return m_kind; }
    bool isFixedEop() const { return m_fixEop; }
    bool isFixedDirect() const { return m_fixDirect; }
    // Stores what the check normalises.
    void applyCorrections();

private:
    void applyShape(std::uint16_t width, std::uint16_t leftMargin);
    void fixMode();

    DD_Helper* m_helper = nullptr;
    MorivaNumValue* m_matrix = nullptr;
    MorivaNumValue* m_mode = nullptr;
    MorivaVisibleString* m_name = nullptr;
    int m_columns = 24;
    bool m_fixEop = false;
    bool m_fixDirect = false;
    Kind m_kind = Kind::None;
};
