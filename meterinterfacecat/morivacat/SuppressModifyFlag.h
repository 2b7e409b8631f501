#pragma once
// Scope guard: while it lives (with true) setting part flags never sets
// L_MODIFIED. Guards nest, each puts back what it found.
#include "meterinterfacecat/morivacat/MorivaPartFlags.h"

class SuppressModifyFlag {
public:
    explicit SuppressModifyFlag(bool suppress = true) : m_saved(isSuppressModify()) { setSuppressModify(suppress); }
    SuppressModifyFlag(const SuppressModifyFlag&) = delete;
    SuppressModifyFlag& operator=(const SuppressModifyFlag&) = delete;
    virtual ~SuppressModifyFlag() { setSuppressModify(m_saved); }

private:
    bool m_saved;
};
