#pragma once
// A model of the catalogue whose value text the test chooses, and which
// keeps what its form sends back instead of writing the meter; its group
// is on the meter unless the test says otherwise.
#include <vector>

#include "platform/CString.h"

template <class Model>
class ScriptedModel : public Model {
public:
    using Model::Model;
    CString getValueString() const override { return shown; }
    void setValueString(const CString& text) override { sent.push_back(text); }
    bool isAvailable() const override { return available; }
    CString lastSent() const { return sent.empty() ? CString() : sent.back(); }

    CString shown;
    bool available = true;
    std::vector<CString> sent;
};
