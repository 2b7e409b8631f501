#pragma once
// One attribute whose value is composite (a structure, an array or an
// any-typed value) as a group of element models, one per usable element.
// Labels, print layout and the hex-text option come from the
// specification: title#label 1#label 2...|options.
#include <cstdint>
#include <typeinfo>
#include <utility>
#include <vector>

#include "viewmodelcat/generic/FirstGenModels.h"

class MorivaAttribute;

class GenericAttributeViewModel : public GroupViewModelBase {
public:
    // The structure-changed hint that tells the group view to rebuild.
    static constexpr int kHintMembersRebuilt = 8;

    GenericAttributeViewModel(MorivaAttribute* attribute, const CString& specification);
    ~GenericAttributeViewModel() override;

    CString getValueString() const override;
    // Field i of the "§"-joined text to member i. The attribute's
    // notifications of these writes do not rebuild the members under the
    // loop; when the writes changed the structure, the members are rebuilt
    // once afterwards.
    void setValueString(const CString& text) override;
    void collectParts(ModelInfo& info) const override;
    CString printText() const override;
    CString getExportText() const override;

    // Rebuilds the members when the attribute's structure changed; a change
    // of part flags never does.
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // Appends the members of the part's elements (the attribute's value
    // when none is given).
    void buildMembers(const CString& labels, MorivaPart* part);

    bool isColumnsFlag() const { return m_columns; }
    bool isHexTextFlag() const { return m_hexText; }

private:
    using PartKey = std::pair<const MorivaPart*, const std::type_info*>;

    // The element parts that members are made of, with their labels, in
    // member order; the members themselves only with create.
    void walkMembers(const CString& labels, MorivaPart* part, bool create, std::vector<PartKey>* keys);
    void addMemberOf(MorivaPart* element, const CString& label, bool create, std::vector<PartKey>* keys);
    std::vector<PartKey> currentStructure();
    // Builds when there are no members; tells the view when it made any.
    void buildIfEmpty();
    void rebuild();

    MorivaAttribute* m_attribute;
    CString m_specification;
    bool m_hexText = false;
    bool m_columns = false;
    bool m_writing = false;
    std::vector<PartKey> m_structure;
};
