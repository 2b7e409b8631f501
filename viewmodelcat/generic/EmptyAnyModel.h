#pragma once
// An any-typed part that holds nothing (the meter sent null-data): its title
// and no value, which no text can give a kind. Once the part holds a value
// the node is stale, and its owner builds the model of that value's kind.
#include <cstdint>

#include "viewmodelcat/framework/NodeModel.h"

class MorivaAny;

class EmptyAnyModel : public NodeModel {
public:
    EmptyAnyModel(MorivaAny* part, const CString& title);
    ~EmptyAnyModel() override;

    CString getValueString() const override { return CString(); }
    void setValueString(const CString&) override {}
    std::uint16_t viewTypeCode() const override { return 4; }
    void collectParts(ModelInfo& info) const override;
    bool isReadWrite(bool nodeOnly, int first, int last, bool force) const override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

private:
    MorivaAny* m_part;
};
