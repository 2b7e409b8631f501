#pragma once
// Base of every converter: parses its conversion command (left elements,
// "vs.", right elements) into a left (logical) and a right (physical) list
// of access strategies, keeps left-side special strategies apart and
// answers the converter framework's questions about either side. A
// subclass only adds how values flow: updatePhysicalPart and
// updateLogicalPart.
#include <cstdint>

#include "base/TByValueList.h"
#include "lpmconvertercat/strategies/ElementAccessStrategy.h"
#include "lpmconvertercat/framework/MorivaConverter.h"
#include "lpmconvertercat/strategies/SpecialElementAccStrat.h"

class ConversionPartStrategy : public MorivaConverter {
public:
    ConversionPartStrategy() = default;
    ~ConversionPartStrategy() override;

    void markPhysicalParts() override;
    bool isSelected() override;
    void unmarkPhysicalParts() override;
    bool hasNoConstantSource() override;
    bool isAnyFlagged(bool physicalSide, DWORD mask) override;
    void setFlagsOnParts(bool physicalSide, DWORD mask) override;
    void clearFlagsOnParts(bool physicalSide, DWORD mask, bool notify) override;
    void collectLogicalParts(ModelInfo& info) override;
    void collectPhysicalParts(ModelInfo& info) override;
    bool parseCommand(const CString& command, MorivaConvInfo& info) override;

    // Iterators positioned at the first entry; the caller deletes them.
    TNewListIterator<ElementAccessStrategy>* newLeftIterator() const;
    TNewListIterator<ElementAccessStrategy>* newRightIterator() const;
    // One array-expansion step over the first left and first right strategy.
    bool expandArrays(bool fromPhysical, std::int16_t index, bool& beyondEnd);
    // Builds the strategies of one side.
    bool parseElementList(const CString& text, bool left, MorivaConvInfo& info);

    const TByValueList<ElementAccessStrategy>& getLeftList() const { return m_left; }
    const TByValueList<ElementAccessStrategy>& getRightList() const { return m_right; }
    const TByValueList<SpecialElementAccStrat>& getSpecialList() const { return m_special; }
    // First strategy of a side, or null.
    ElementAccessStrategy* getFirstLeft() const { return m_left.getCount() > 0 ? m_left.getAt(0) : nullptr; }
    ElementAccessStrategy* getFirstRight() const { return m_right.getCount() > 0 ? m_right.getAt(0) : nullptr; }

protected:
    TByValueList<ElementAccessStrategy> m_left;
    TByValueList<ElementAccessStrategy> m_right;
    TByValueList<SpecialElementAccStrat> m_special;
};
