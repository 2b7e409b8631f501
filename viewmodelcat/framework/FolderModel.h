#pragma once
// The inner nodes of the parameter tree: a folder owns its children; a view
// model is the folder of one view-model record, with an availability
// condition; a CU view model borrows its title from one child.
#include <cstdint>
#include <istream>
#include <memory>
#include <vector>

#include "viewmodelcat/framework/NodeModel.h"

class DeviceDescription;
class LORNEMap;
class MorivaArray;
class MorivaComposite;
class MorivaObject;
class MorivaStructure;
class MorivaTypeDescr;
class RootViewModel;

class FolderModel : public NodeModel {
public:
    // What the tree and the detail pane hear when the children were made anew.
    static constexpr int kHintChildrenMade = 8;
    // The view type code of an array's row whose values are all simple
    // (a profile's entry, a capture object): among the array's rows its
    // view shows them.
    static constexpr std::uint16_t kArrayRowViewCode = 28;
    // What a profile's capture object says of its column: the type of its
    // values (null: not known) and its name.
    struct Column {
        const MorivaTypeDescr* type = nullptr;
        CString title;
    };

    FolderModel();
    // Title from field 0, enumeration values from the rest.
    FolderModel(NodeModel* parent, const CString& spec);
    // One default child per attribute of the object.
    FolderModel(MorivaObject* object, const CString& text);
    FolderModel(MorivaStructure* structure, const CString& title);
    // A row of a profile's buffer: a structure without a description of its
    // own whose elements are the columns' values, by position; titled by
    // the columns when the row has a value for each.
    FolderModel(MorivaStructure* structure, const CString& title, const std::vector<Column>& columns);
    // One row per element, titled with the element type's name. The rows
    // follow the array: when a read changed its elements, they are made
    // anew and the folder tells so (kHintChildrenMade).
    FolderModel(MorivaArray* array, const CString& title);
    // Children held only by reference are taken out first, then the others
    // are deleted.
    ~FolderModel() override;

    void appendChild(NodeModel* child) override { addChild(child, false); }
    int childCount() const override { return static_cast<int>(m_ownedChildren.size()); }
    NodeModel* child(int index) const override;
    CString getValueString() const override { return CString(); }
    void setValueString(const CString&) override {}
    std::uint16_t viewTypeCode() const override { return m_arrayRow ? kArrayRowViewCode : 1; }
    NodeModel* createChild() override;
    void collectParts(ModelInfo& info) const override;
    void collectPartsOfSubtree(ModelInfo& info) const override;
    bool isEnabled() const override;
    void insertChild(NodeModel* child, int index) override;
    void removeChild(NodeModel* child) override;
    CString printText() const override { return CString(); }
    CString getExportText() const override { return printText(); }
    int getImageIndex() const override { return 40; }

    // A child held only by reference belongs to another tree, which may go
    // first: the folder lets go of it then and tells so (kHintChildrenMade).
    virtual void addChild(NodeModel* child, bool alsoReferenced);
    virtual void childHook(void* /*argument*/) {}
    virtual int childKind() const { return 0; }
    // A column heading of the folder's view was clicked (500 + its index).
    virtual void columnClicked(int /*controlId*/) {}
    // Bit k: heading k is shown marked.
    virtual std::uint32_t markedColumns() const { return 0; }

    MorivaObject* getBoundObject() const { return m_boundObject; }
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    // Children made or let go while the folder was held are told when it is
    // released.
    void releaseNotifications() override;
    using NodeModel::releaseNotifications;

protected:
    // The owned children go now (a root empties itself before its indexes).
    void deleteChildren();

private:
    // One default model per element of a structure or an array; the
    // columns stand in for a description the structure lacks.
    void appendDefaultChildren(MorivaComposite* composite, const std::vector<Column>* columns = nullptr);
    class AttributeWatch;
    // An object's folder builds the model of an attribute anew once a read
    // replaced parts that model showed.
    bool hasStaleAttributeModel() const;
    void rebuildStaleAttributeModels();
    // The array's rows: made, and whether the elements are still those
    // they were made of.
    void appendRows();
    // A structure's folder as a row of its array: its values untitled so
    // far named after the structure's members; a row when they are all
    // simple.
    void becomeRow();
    // The rows made anew when the array's elements are no longer those shown.
    void remakeRows();
    bool rowsChanged() const;
    class ReferenceWatch;
    void forgetReferencedChild(const AdvSubject* gone);
    void tellChildrenMade();

    std::vector<NodeModel*> m_ownedChildren;
    MorivaStructure* m_boundStructure = nullptr;
    MorivaArray* m_boundArray = nullptr;
    MorivaObject* m_boundObject = nullptr;
    // By attribute index: the default model built for it.
    std::vector<NodeModel*> m_attributeModels;
    std::unique_ptr<AttributeWatch> m_attributeWatch;
    std::vector<NodeModel*> m_referencedChildren;
    std::unique_ptr<ReferenceWatch> m_referenceWatch;
    // The part each row shows, in row order.
    std::vector<const MorivaPart*> m_rowParts;
    // The shape count when the rows were last found to match the array.
    std::uint64_t m_rowsShape = 0;
    // A change of the array is held for the end of the run that made it.
    bool m_rowCheckHeld = false;
    bool m_arrayRow = false;
    bool m_childrenMadeWhileHeld = false;
};

class ViewModel : public FolderModel {
public:
    ViewModel();
    // Reads one view-model record with its child records.
    ViewModel(std::istream& in, LORNEMap& lorneMap, DeviceDescription* description, RootViewModel* root,
              const CString& title);
    ~ViewModel() override = default;

    std::uint16_t viewTypeCode() const override { return m_noButton ? 19 : 1; }
    bool isVisible(bool nodeOnly, int first, int last) const override;
    bool isVisibleInTree(bool nodeOnly) const override;
    void collectParts(ModelInfo&) const override {}
    CString printText() const override { return CString(); }
    CString quotedTitle() const override;

    bool isAvailable() const override;
    bool anyChildVisibleInTree() const;

    bool isNoButton() const { return m_noButton; }
    const CString& getAvailableCondition() const { return m_availableCondition; }
    const CString& getTypeKeyword() const { return m_typeKeyword; }
    DeviceDescription* getDescription() const { return m_description; }

protected:
    void setDescription(DeviceDescription* description) { m_description = description; }
    void setNoButton(bool value) { m_noButton = value; }
    // The record body: key, count, spec, link fields, Lorne number and the
    // children.
    void readRecord(std::istream& in, LORNEMap& lorneMap, DeviceDescription* description, RootViewModel* root);

private:
    void applySpec(const CString& rawSpec);

    bool m_noButton = false;
    DeviceDescription* m_description = nullptr;
    mutable CString m_availableCondition;
    CString m_typeKeyword;
};

class FolderModelCU : public ViewModel {
public:
    using ViewModel::ViewModel;
    // The one-line text of the first child of view type 394.
    CString title() const override;
};
