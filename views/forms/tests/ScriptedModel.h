#pragma once
// A model of the catalogue whose value text the test chooses, and which
// keeps what its form sends back instead of writing the meter; its group
// is on the meter and writable unless the test says otherwise.
#include <vector>

#include "platform/CString.h"

template <class Model>
class ScriptedModel : public Model {
public:
    using Model::Model;
    CString getValueString() const override { return shown; }
    void setValueString(const CString& text) override { sent.push_back(text); }
    bool isAvailable() const override { return available; }
    bool isReadWrite(bool, int, int, bool) const override { return writable; }
    bool isVisible(bool, int, int) const override { return true; }
    CString lastSent() const { return sent.empty() ? CString() : sent.back(); }

    CString shown;
    bool available = true;
    bool writable = true;
    std::vector<CString> sent;
};
