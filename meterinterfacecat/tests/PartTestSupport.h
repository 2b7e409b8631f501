#pragma once
// Shared helpers of the part tests: a rule double and a fixture that fixes
// the process-wide switches.
#include <gtest/gtest.h>

#include "meterinterfacecat/morivacat/MorivaRule.h"
#include "meterinterfacecat/morivacat/SetOldStyleStore.h"
#include "meterinterfacecat/morivacat/SuppressModifyFlag.h"

class FakeRule : public MorivaRule {
public:
    explicit FakeRule(bool answer) : answer(answer) {}
    bool checkPart(MorivaPart*) override
    {
        ++asked;
        return answer;
    }
    int getPartCount() const override { return 0; }
    MorivaPart* getPart(int) const override { return nullptr; }
    bool isEnabled() const override { return true; }

    bool answer;
    int asked = 0;
};

// The program runs with "omit flag marks" on; tests fix both store switches
// and the suppress-modify switch so they do not depend on each other.
class PartTest : public ::testing::Test {
protected:
    SetOldStyleStore m_store{false, true};
    SuppressModifyFlag m_modify{false};
};
