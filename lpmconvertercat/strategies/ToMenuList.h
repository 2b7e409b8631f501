#pragma once
// "MENU_LIST": switches one entry of a menu list on or off. The physical
// part is an octet string of 16-bit menu codes (low byte first) framed by
// marks; the menu parameter names every code the menu may hold, and the
// entry index the one this strategy controls. Writing a non-zero number
// puts that code into the list, 0 takes it out.
#include <cstdint>
#include <vector>

#include "lpmconvertercat/strategies/SetStrategy.h"

class ToMenuList : public SetStrategy {
public:
    static constexpr std::uint16_t kStart = 0xFFFE;
    static constexpr std::uint16_t kEnd = 0x0397;
    static constexpr std::uint16_t kTerminator = 0xFFFF;

    ToMenuList(const CString& menuParameter, std::uint32_t entryIndex)
        : m_menuParameter(menuParameter), m_entryIndex(entryIndex)
    {
    }

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return true; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;

private:
    using Words = std::vector<std::uint16_t>;

    bool parseMenuParameter();
    void buildNewList();
    bool editEntry(bool present);
    void removeLaterEndMarks();
    void writePhysicalList(class MorivaOctetString* part) const;
    static void traceList(const char* title, const Words& words);

    Words m_full;
    Words m_new;
    Words m_initial;
    CString m_menuParameter;
    std::uint32_t m_entryIndex;
};
