#pragma once
// One status bit of the meter as one row of the parameter tree: whether it
// triggers an event when it becomes set and when it becomes cleared, and in
// which of the event objects EVT01 to EVT04 it is found. The bit lists are
// hex texts, the most significant digit first; the node's specification
// names the bit ("5=Voltage L1") and the lists' length in bits (LENGTH).
// The model shows what the lists hold; it writes nothing back to them.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class EventModel : public Res2ndGenModel {
public:
    static constexpr std::uint16_t kViewTypeCode = 365;
    static constexpr int kEventObjectCount = 4;
    // The fields of the value text.
    enum Field : int { TriggersIfSet, TriggersIfCleared, Flag3, Flag4, EventObject, FieldCount };

    EventModel(const ModelInfo& references, const CString& specification);
    ~EventModel() override;

    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return kViewTypeCode; }
    CString printText() const override { return CString(); }
    CString getOneLineText() const override { return getTitleText(); }
    void writeDefaultValues(bool /*force*/) override {}
    bool evaluateAvailable() const override { return true; }
    bool checkRules() const override { return true; }
    void applyValueString(const CString& text) override;

    // Whether bit number of a list of length bits is set; a number outside
    // the list or a text too short for it reads as not set.
    static bool isEventBitSet(const CString& listText, int length, int number);

    const CString& getEventListText() const { return m_eventList; }
    int getEventCount() const { return m_eventCount; }
    int getEventNumber() const { return m_eventNumber; }
    int getField(Field which) const { return m_fields[which]; }
    // The "TriggersIfSet" (or "TriggersIfCleared") list of EVT01 + index;
    // null when the meter has none.
    MorivaVisibleString* getTriggerList(int index, bool cleared) const;

private:
    void bindLists();
    void readEventList();
    // Sets the field from the lists of the kind; the event object is the
    // first whose list holds the bit.
    void findEventBit(bool cleared);

    // EVT01-EVT04 set and cleared, EVT01 important, ALR01 operating.
    MorivaVisibleString* m_lists[2 * kEventObjectCount + 2] = {};
    CString m_eventList;
    int m_eventCount = 0;
    int m_eventNumber = 0;
    int m_length = 0;
    int m_fields[FieldCount] = {};
    bool m_found = false;
};
