#pragma once
// The strategies that only bind nodes to a converter: every value
// operation is refused with the not-implemented error.
#include "lpmconvertercat/strategies/StrategyTrace.h"

template <class Base>
class NoValueStrategy : public Base {
public:
    explicit NoValueStrategy(const char* source) : m_source(source) {}

    long double getNumber(bool& ok) override { return strategyTrace::refusedNumber(m_source, __LINE__, ok); }
    CString getString(bool& ok) override { return strategyTrace::refusedString(m_source, __LINE__, ok); }
    bool isNumeric() override { return false; }
    bool setNumber(double) override { return strategyTrace::refused(m_source, __LINE__); }
    bool setString(const CString&) override { return strategyTrace::refused(m_source, __LINE__); }

private:
    const char* m_source;
};
