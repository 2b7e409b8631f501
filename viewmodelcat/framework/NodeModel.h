#pragma once
// One node of the parameter tree of a meter type and the base of every view
// model. A node is a subject (its views and linked nodes observe it) and an
// observer (of the parts it edits). Holding a node's notifications holds
// those of its whole subtree; a node is created held, and whoever shows the
// tree releases the root once its items are built.
#include <atomic>
#include <cstdint>
#include <istream>
#include <memory>
#include <vector>

#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "platform/CString.h"

class ModelInfo;
class MorivaPart;
class NodeModel;
class RootViewModel;
class Tracer;
class ViewMaskElement;

// Title, help text, link specification and node key of a node.
class NodeRepresentation {
public:
    virtual ~NodeRepresentation() = default;

    CString title;
    CString helpText;
    CString linkSpec;
    // 0: none; the node then answers with its parent's key.
    std::uint32_t nodeKey = 0;
};

// Layout of the horizontal and resource views.
class Shape {
public:
    Shape(const CString& text = CString(), std::uint16_t first = 10, std::uint16_t second = 10,
          std::uint16_t fourth = 30, std::uint16_t third = 550, std::uint16_t fifth = 180)
        : text(text), gap(first), childrenPerGroup(second), layoutWidth(third), groupGap(fourth), leftMargin(fifth)
    {
    }
    virtual ~Shape() = default;

    CString text;
    std::uint16_t gap;
    std::uint16_t childrenPerGroup;
    std::uint16_t layoutWidth;
    std::uint16_t groupGap;
    std::uint16_t leftMargin;
};

// The print layout of a node.
class PrintShape {
public:
    virtual ~PrintShape() = default;

    void set(int kind, const CString& columnWidths, bool flag, const CString& text);
    // Field i of the widths; 0.5 for column 0 and 0.1 for others without one.
    double columnWidth(int i) const;

    int getKind() const { return m_kind; }
    const CString& getColumnWidths() const { return m_columnWidths; }
    bool getFlag() const { return m_flag; }
    const CString& getText() const { return m_text; }

    int labelColumnCount = 0;
    bool startNewPage = false;
    bool prefixTitle = false;
    // The print-out puts the node's help text in front of its print text.
    bool helpTextFirst = false;

private:
    int m_kind = 1;
    CString m_columnWidths;
    bool m_flag = true;
    CString m_text;
};

// One enumeration text; "#key" names a node whose title and link text form
// the text. Shared through the root, one per distinct text.
class EnumValue : public AdvSubject, public AdvObserver {
public:
    EnumValue(const CString& text, NodeModel* root);
    ~EnumValue() override;

    virtual CString getText() const;
    CString getDisplayText() const;
    NodeModel* getLinkedNode() const { return m_linkedNode; }

    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    void subjectGone(AdvSubject* subject) override;

private:
    CString m_text;
    NodeModel* m_linkedNode = nullptr;
};

class EnumValuesList : public AdvObserver, public AdvSubject {
public:
    explicit EnumValuesList(const CString& text) : m_text(text) {}
    ~EnumValuesList() override = default;

    // Only against a root view model.
    void resolve(NodeModel* root);
    int getCount() const { return static_cast<int>(m_values.size()); }
    CString getText(int i) const;
    CString getDisplayText(int i) const;
    EnumValue* getAt(int i) const;
    const CString& getListText() const { return m_text; }

    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    void subjectGone(AdvSubject* subject) override;

private:
    CString m_text;
    std::vector<EnumValue*> m_values;
};

// What the tree view draws a node with, computed in one pass.
struct CachedFlags {
    bool fieldParam = false;
    bool visible = true;
    bool visibleTree = true;
    bool readWrite = true;
    bool treeReadWrite = true;
    bool ruleResult = true;
    bool childRuleResult = true;
};

class NodeModel : public AdvSubject, public AdvObserver {
public:
    // Hint ids between the meta-model and the models.
    static constexpr int kHintRecheck = 1;
    static constexpr int kHintValueChanged = 2;
    static constexpr int kHintRuleState = 4;
    // Index of the rule mask with one user, seven fixed and two special masks.
    static constexpr int kRuleMaskIndex = 9;

    NodeModel();
    // Leaves every index of the root it was registered with.
    ~NodeModel() override;
    // Counts, process-wide, the nodes made and deleted: while it stands
    // still, every tree holds the nodes it held.
    static std::uint64_t nodeChanges();

    // The node first, then every child subtree.
    void holdNotifications() override;
    // Every child subtree first, then the node, which delivers what arrived
    // while it was held.
    void releaseNotifications() override;
    using AdvSubject::releaseNotifications;

    // --- tree
    // The base keeps nothing.
    virtual void appendChild(NodeModel* child);
    virtual int childCount() const { return 0; }
    virtual NodeModel* child(int /*index*/) const { return nullptr; }
    virtual NodeModel* parent() const { return m_parent; }
    virtual void setParent(NodeModel* node) { m_parent = node; }
    virtual NodeModel* createChild() { return nullptr; }
    virtual void insertChild(NodeModel* /*child*/, int /*index*/) {}
    virtual void removeChild(NodeModel* /*child*/) {}
    virtual int indexInParent() const;
    // Depth first, parent before children; null when none has the key.
    virtual NodeModel* findByKey(std::uint32_t key);

    // --- values
    // The value as one text of "|"-joined fields, and back.
    virtual CString getValueString() const = 0;
    virtual void setValueString(const CString& text) = 0;
    virtual std::uint16_t viewTypeCode() const { return 0; }
    // What the export to the production system writes for the node.
    virtual CString getExportText() const { return getValueString(); }
    virtual CString printText() const;
    virtual CString getOneLineText() const;
    // Why the node would not take a text the user typed into its view, in
    // words; empty when it would.
    virtual CString refusalOfTyped(const CString& /*text*/) const { return CString(); }
    // Whether its view shows the value's blanks as dots, which keeps the
    // leading and trailing blanks of a text in sight.
    virtual bool showsBlanksAsDots() const { return true; }
    // Whether the node is bound to a part that holds a secret.
    bool bindsSecret() const;
    // The texts a reader sees of the node (the tree, the print-out, traces):
    // a node bound to a secret shows the mask in place of its value.
    CString readablePrintText() const;
    CString readableOneLineText() const;
    CString getTabbedValueText() const;
    CString readableTabbedValueText() const;
    virtual bool isEqualTo(NodeModel* other);
    virtual bool isSendToMeter() const { return false; }
    virtual bool isValid() const { return true; }
    virtual bool isAvailable() const { return true; }
    bool isAvailableOrCompared() const { return isAvailable() || m_compareEntry; }
    // A forced state makes the print-out show the node even when it is not
    // available; its value picks the node's print style.
    void setForcedState(bool value)
    {
        m_forced = true;
        m_forcedValue = value;
    }
    void clearForcedState() { m_forced = false; }
    bool getForcedState(bool& value) const
    {
        value = m_forcedValue;
        return m_forced;
    }
    bool isPrintShown() const { return isAvailable() || m_forced; }
    virtual bool isPlainNode() const { return true; }
    virtual bool isEnabled() const { return m_ruleResult && isValid(); }
    bool isValidDeep() const;
    virtual void execute() {}
    virtual void prepare(bool /*flag*/) {}

    // --- representation
    virtual CString title() const { return m_representation.title; }
    virtual void setTitle(const CString& text) { m_representation.title = text; }
    virtual CString helpText() const { return m_representation.helpText; }
    void setHelpText(const CString& text) { m_representation.helpText = text; }
    virtual void setNodeKey(std::uint32_t key) { m_representation.nodeKey = key; }
    std::uint32_t getOwnNodeKey() const { return m_representation.nodeKey; }
    // The own key, else the nearest ancestor's; 0 when none has one.
    std::uint32_t getNodeKey() const;
    virtual CString quotedTitle() const;
    const CString& getLinkSpec() const { return m_representation.linkSpec; }
    // Translated through the linked resource library.
    void setLinkSpec(const CString& text);
    // The link specification (translated) and the Lorne link.
    void readLinkFields(std::istream& in);
    const CString& getLorneLink() const { return m_lorneLink; }
    void setLorneLink(const CString& text) { m_lorneLink = text; }
    const CString& getOrientation() const { return m_orientation; }
    void setOrientation(const CString& text) { m_orientation = text; }
    const CString& getLinkFormat() const { return m_linkFormat; }
    NodeModel* getLorneTarget() const { return m_lorneTarget; }
    int getLinkedNodeCount() const { return static_cast<int>(m_linkedNodes.size()); }
    NodeModel* getLinkedNode(int i) const;

    // --- spec pieces
    void setSpecTail(const CString& spec, int n);
    void setSpecRange(const CString& spec, int n, int m);
    virtual CString specTail() const { return m_specTail; }
    virtual CString specRange() const { return m_specRange; }
    void setEnumValues(const CString& spec, int n);
    EnumValuesList* getEnumValues() const { return m_enumValues.get(); }
    int getEnumValueCount() const;
    CString getEnumValueText(int i) const;
    CString getEnumValueDisplayText(int i) const;

    Shape* getOrCreateShape();
    void setShape(Shape* shape);
    PrintShape& getPrintShape() { return m_printShape; }

    // --- links
    virtual void resolveLinks(NodeModel* root);
    virtual CString expandLinkText() const;

    // --- meta-model bindings
    virtual void collectParts(ModelInfo& /*info*/) const {}
    virtual void collectPartsOfSubtree(ModelInfo& info) const;
    // The parts the node's own mark is set on and read from.
    void collectMarkedParts(ModelInfo& info) const;
    virtual int getImageIndex() const;
    static void addImageIndexOfPart(const MorivaPart* part, int& counter);
    virtual void markForParametrisation(int kind);

    // --- masks
    virtual bool isVisible(bool nodeOnly, int first, int last) const;
    bool isHidden(bool nodeOnly, int first, int last) const { return !isVisible(nodeOnly, first, last); }
    virtual bool isReadWrite(bool nodeOnly, int first, int last, bool force) const;
    bool isReadOnly(bool nodeOnly, int first, int last, bool force) const
    {
        return !isReadWrite(nodeOnly, first, last, force);
    }
    virtual bool isVisibleInTree(bool nodeOnly) const;
    virtual bool isReadWriteInTree(bool nodeOnly, bool force) const;
    virtual std::uint64_t accessMask64(int i) const;
    std::uint64_t getFirstMaskBits(int i) const;
    ViewMaskElement* getMaskElement(int i) const;
    // Sets the text of element index (its view mask becomes modified);
    // nothing without that element.
    void setMaskElementText(const CString& text, int index);
    int getMaskElementCount() const { return static_cast<int>(m_maskElements.size()); }
    void insertMaskElement(ViewMaskElement* element, int index);
    void removeMaskElementDeep(int i);
    void setElementVisible(int i);
    void setElementHidden(int i);
    void setElementReadWrite(int i);
    void setElementReadOnly(int i);
    CString getElementText(int i) const;
    void setElementText(const CString& text, int i);
    void clearMaskElementDeep(int i);
    virtual bool copyMaskFlags(int target, int source);
    void setInheritedReadOnly(bool flag);
    bool isInheritedReadOnly() const { return m_inheritedReadOnly; }
    void refreshInheritedReadOnly();
    int lorneRestrictionState() const;

    // --- flags of the tree view
    // Fills the cached flags of the subtree from the parent's (all true at
    // the root) and sets parentFieldParam when the node or a descendant is
    // a field parameter; answers whether the subtree's rules all pass.
    bool computeCachedFlags(bool& parentFieldParam, bool parentVisible, bool parentVisibleTree,
                            bool parentReadWrite, bool parentTreeReadWrite);
    const CachedFlags& getCachedFlags() const { return m_cached; }

    // --- validity
    void incrementInvalidChildren();
    void decrementInvalidChildren();
    int getInvalidChildCount() const { return m_invalidChildCount; }
    bool getRuleResult() const { return m_ruleResult; }
    void notifyTree();
    void updateWithHint(AdvSubject* source, const Hint* hint) override;
    void subjectGone(AdvSubject* subject) override;
    // A part the node or one below it shows was destroyed (a read that
    // replaced it): the node stays stale until its owner builds it anew.
    // Set on the thread that destroyed the part.
    void subjectDestroyed(AdvSubject* subject) override;
    bool hasLostParts() const { return m_lostParts.load(); }
    void clearLostParts() { m_lostParts.store(false); }

    // --- flags of the views
    void setReachedByLink(bool value) { m_reachedByLink = value; }
    bool isReachedByLink() const { return m_reachedByLink; }
    void setCompareMark(bool side)
    {
        m_compareEntry = true;
        m_compareSide = side;
    }
    bool getCompareMark(bool& side) const
    {
        side = m_compareSide;
        return m_compareEntry;
    }
    // Where a transfer of the node's subtree with the meter stands: 3 while
    // it runs, 4 once it ended (0 before the first).
    void setTransferState(int state) { m_transferState = state; }
    int getTransferState() const { return m_transferState; }
    void setPrintWithTitle(bool value) { m_printWithTitle = value; }
    bool isPrintWithTitle() const { return m_printWithTitle; }
    static bool isMaskChanged();
    static void setMaskChanged();

    // The root whose indexes hold the node; set by the root when it
    // registers the node.
    void setRegistry(RootViewModel* root) { m_registry = root; }
    RootViewModel* getRegistry() const { return m_registry; }

    // The view-model layer's tracer.
    static Tracer* getTracer();

protected:
    void recheckRules();
    // The node no longer shows what its parts hold, as when one of them was
    // destroyed: it stays stale until its owner builds it anew.
    void markPartsLost();

private:
    // The AND of one flag over the elements the range names; false when
    // first lies beyond the elements.
    bool ownFlags(bool (ViewMaskElement::*flag)() const, int first, int last, bool& own) const;

private:
    CString m_lorneLink;
    CString m_orientation;
    NodeModel* m_parent = nullptr;
    std::atomic<bool> m_lostParts{false};
    std::vector<NodeModel*> m_linkedNodes;
    NodeRepresentation m_representation;
    std::vector<ViewMaskElement*> m_maskElements;
    NodeModel* m_lorneTarget = nullptr;
    std::unique_ptr<EnumValuesList> m_enumValues;
    std::unique_ptr<Shape> m_shape;
    PrintShape m_printShape;
    bool m_ruleResult = true;
    CString m_specTail;
    CString m_specRange;
    CString m_linkFormat;
    bool m_reachedByLink = false;
    int m_invalidChildCount = 0;
    bool m_inheritedReadOnly = false;
    bool m_compareEntry = false;
    bool m_compareSide = false;
    bool m_printWithTitle = false;
    int m_transferState = 0;
    bool m_forced = false;
    bool m_forcedValue = false;
    RootViewModel* m_registry = nullptr;
    CachedFlags m_cached;
};

// resolveLinks of the node, then of every child subtree in order.
void resolveLinksInTree(NodeModel* node, NodeModel* root);
