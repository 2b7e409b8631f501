#pragma once
// "REFMAP": a two-way table between the text a part holds (a word the user
// sees, or a number's base-10 text) and the value text of the other side.
// The first entry holds the defaults ("undefined=255|Off=0|On=1"). Keys
// compare without case. Converters also use the lookups directly, so the
// strategy may stand without a part.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "lpmconvertercat/strategies/SetGetStrategy.h"

class AccessRefMAP : public SetGetStrategy {
public:
    explicit AccessRefMAP(const CString& table);

    long double getNumber(bool& ok) override;
    CString getString(bool& ok) override;
    bool isNumeric() override { return false; }
    bool setNumber(double value) override;
    bool setString(const CString& text) override;

    CString mapToLeft(const CString& right) const;
    CString mapToRight(const CString& left) const;
    double mapToRightNumber(const CString& left) const;
    CString getTableText() const { return m_table; }

private:
    using Map = std::unordered_map<std::string, CString>;

    void parseDefaults(const CString& entry);
    static std::string key(const CString& text);
    // The part text of a visible-string or numeric part; false for others.
    bool partText(CString& text) const;
    bool lookup(const Map& map, const CString& text, CString& found) const;

    Map m_rightToLeft;
    Map m_leftToRight;
    CString m_table;
    CString m_defaultLeft;
    std::int32_t m_defaultLeftNumber = -1;
    CString m_defaultRight;
    std::int32_t m_defaultRightNumber = -1;
};
