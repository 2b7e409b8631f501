#pragma once
// The developer's look inside a parameter tree: the node explorer shows one
// node model with its texts, the meta-model objects, attributes and parts
// it binds, their flags and rules, and its view-mask elements; the element
// watch lists chosen elements with their values and flags and marks those
// that change. Values of secrets (passwords, keys) are never shown.
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/AdvObserver.h"
#include "platform/CString.h"
#include "ui/Controls.h"
#include "ui/Grid.h"
#include "ui/Tree.h"
#include "views/dialogs/DialogBase.h"

class DescriptionComponent;
class DeviceDescription;
class DeviceDescriptionBase;
class ModelInfo;
class MorivaMember;
class MorivaObject;
class MorivaPart;
class NodeModel;
class RootViewModel;

// The document's application object as the explorer needs it.
class ExplorerApplication {
public:
    virtual ~ExplorerApplication() = default;
    virtual DeviceDescription* getDeviceDescription() const = 0;
    // The names of its description sets, joined by "|".
    virtual CString getDescriptionSetNames() const = 0;
    // A temporary application object over the named set's description,
    // released when the result goes; null when there is no such set.
    virtual std::unique_ptr<ExplorerApplication> openDescriptionSet(const CString& name) = 0;
};

namespace explorer {

// The names of the flag bits an element (or a part below it) carries in
// full, each followed by "," except "L_ALL".
CString flagNames(const DescriptionComponent& element);
// "1" or "0" for bits 0 to 31.
CString flagBits(unsigned flags);
// The value text as the explorer and the watch show it: a secret masked.
CString shownValue(const MorivaPart& part);
// "class " and the run-time class name of the object.
CString className(const void* object, const std::type_info& type);
template <class T>
CString classNameOf(const T& object)
{
    return className(&object, typeid(object));
}
// The reference text of one element in the description; empty without one.
CString referenceText(DeviceDescriptionBase* description, DescriptionComponent* element);

} // namespace explorer

class ElementWatch : public DialogBase, public AdvObserver {
public:
    static constexpr UINT kTemplateId = 14504;
    static constexpr int kListId = 14512;
    static constexpr int kResetId = 14513;
    static constexpr int kReconnectId = 14514;
    static constexpr int kSaveId = 14515;
    static constexpr int kLoadId = 14516;
    enum RowImage { Unchanged = 0, Gone = 1, Changed = 2 };

    explicit ElementWatch(ui::Window* parent);
    ~ElementWatch() override;

    // Every object, then every attribute, then every part of the bindings.
    void addElements(const ModelInfo& bindings);
    void addElement(DescriptionComponent* element, DeviceDescriptionBase* description);
    virtual void reconnect();
    // Every row goes, with its observation.
    void removeAllWatches();
    // Row i watches the element of that description from now on.
    void rebindRow(int row, DescriptionComponent* element, DeviceDescriptionBase* description);
    virtual void save() {}
    virtual void load() {}
    void onResetStates();

    int getRowCount() const { return static_cast<int>(m_rows.size()); }
    int getRowImage(int row) const;
    bool isRowChecked(int row) const;
    void setRowChecked(int row, bool checked);
    // Column 0 "Observed Elements", 1 "Values", 2 "Flags".
    std::string getCellText(int row, int column) const;
    ui::Grid* grid() const;

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    void subjectGone(AdvSubject* subject) override;

    static void registerTemplate();

protected:
    void onElementChanged(AdvSubject* subject);
    void onSubjectGone(AdvSubject* subject);

private:
    struct Row {
        DescriptionComponent* element = nullptr;
        DeviceDescriptionBase* description = nullptr;
        AdvSubject* descriptionSubject = nullptr;
        int image = Unchanged;
        bool checked = false;
        CString reference;
        CString values;
        CString flags;
    };
    void showRow(int row);
    void showAll();
    void watch(Row& row);

    std::vector<Row> m_rows;
};

class NodeModelExplorer : public DialogBase, public AdvObserver {
public:
    static constexpr UINT kTemplateId = 14502;
    static constexpr int kTreeId = 14502;
    static constexpr int kNotifyId = 14504;
    static constexpr int kSubNotifyId = 14505;
    static constexpr int kShowFlagsId = 14506;
    static constexpr int kShowRulesId = 14507;
    static constexpr int kShowMasksId = 14508;
    static constexpr int kAllMorivaNotifyId = 14509;
    static constexpr int kShowDDId = 14510;
    static constexpr int kSetsId = 14511;
    static constexpr int kShowSetId = 14512;
    static constexpr int kShowWatchId = 14513;
    static constexpr int kAddWatchId = 14514;
    static constexpr int kSaveTreeId = 14515;
    // State images of the tree items.
    enum Image { Plain = 0, Modified = 1, ModifiedBroken = 2, Broken = 3, RuleHolds = 4, RuleDisabled = 5, RuleInactive = 6 };

    NodeModelExplorer(RootViewModel* root, NodeModel* node, ExplorerApplication* application, ui::Window* parent);
    ~NodeModelExplorer() override;

    void setModel(RootViewModel* root, NodeModel* node, ExplorerApplication* application);
    void setApplication(ExplorerApplication* application);
    void refreshTree();
    virtual void showWatch();
    NodeModel* getNode() const { return m_node; }
    ui::Tree* tree() const;
    ElementWatch* getWatch() const { return m_watch; }

    bool onInitDialog() override;
    bool onNotify(const ui::Notification& n) override;
    void onCancel() override;
    // A tree asked for while hidden is built when the dialog shows.
    void onShowWindow(bool show) override;
    void update() override;

    static void registerTemplate();
    static std::vector<ui::Image> stateImages();
    // The developer tools are offered only when the per-user value
    // "DeveloperTools" of section "Settings" is not 0 (default 0).
    static bool isDeveloperOptionSet();

private:
    void showNodeButtons();
    ui::TreeItem addItem(ui::TreeItem parent, const CString& text, int image = Plain);
    void addElementItems(const ModelInfo& bindings, ui::TreeItem parent);
    // Whether a rule below the member is broken.
    bool addMemberItem(MorivaMember& member, ui::TreeItem parent);
    // Whether a rule below the part is broken.
    bool addPartItem(MorivaPart& part, ui::TreeItem parent);
    void markBroken(ui::TreeItem item, bool modified);
    void collectBindings(ModelInfo& info) const;
    DeviceDescriptionBase* description() const;
    bool isChecked(int id) const;
    void notifyAllBound();
    void addWatch();
    void saveTree();
    void showDescriptionSet();

    RootViewModel* m_root;
    ElementWatch* m_watch = nullptr;
    NodeModel* m_node;
    ExplorerApplication* m_application = nullptr;
};
