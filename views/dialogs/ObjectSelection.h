#pragma once
// Composing an ordered list of meter objects: a tree of the objects the
// meter type offers, grouped under their group codes, and a list that
// holds the composed references (an object name, optionally "-" and an
// attribute index) with fixed entries at its head and tail, a maximum
// number of entries, moving by command or by dragging, and removal. Both
// keep their texts current while the objects change.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/AdvObserver.h"
#include "platform/CString.h"
#include "ui/Controls.h"
#include "ui/Tree.h"

class DD_Helper;

namespace ui {
class Dialog;
}

// What the two controls ask of the meter's feature queries.
class ObjectQueries {
public:
    virtual ~ObjectQueries() = default;
    virtual CString expandObjectList(const CString& list, bool onlyAvailable, bool skipHidden) const = 0;
    virtual CString filterByProcessing(const CString& list) const = 0;
    virtual CString getTreeText(const CString& name, bool option, bool flag) const = 0;
    // Two columns joined by a tab.
    virtual CString getCaptureObjectText(const CString& reference) const = 0;
    virtual bool isObjectAvailable(const CString& name) const = 0;
    virtual bool hasStoredValues() const = 0;
    virtual bool isHardwareVariant(int kind) const = 0;
    virtual bool isVersionP50Plus() const = 0;
    // "IVV,IVC,IVF,IVQ,IVA,IVP,IPQ".
    virtual CString getIvGroups() const = 0;
    // The meta-model object of that name, null when there is none.
    virtual AdvSubject* findObject(const CString& name) const = 0;
    // The texts of the string elements of the object's "CaptureObjectList"
    // array; false when it has no such array.
    virtual bool getCaptureListTexts(const CString& objectName, std::vector<CString>& texts) const = 0;
};

// The queries of a device description: the tree texts of the parameter
// tree, and capture texts from the frame texts.
class DDHelperObjectQueries : public ObjectQueries {
public:
    explicit DDHelperObjectQueries(const DD_Helper& helper) : m_helper(helper) {}
    CString expandObjectList(const CString& list, bool onlyAvailable, bool skipHidden) const override;
    CString filterByProcessing(const CString& list) const override;
    CString getTreeText(const CString& name, bool option, bool flag) const override;
    CString getCaptureObjectText(const CString& reference) const override;
    bool isObjectAvailable(const CString& name) const override;
    bool hasStoredValues() const override;
    bool isHardwareVariant(int kind) const override;
    bool isVersionP50Plus() const override;
    CString getIvGroups() const override;
    AdvSubject* findObject(const CString& name) const override;
    bool getCaptureListTexts(const CString& objectName, std::vector<CString>& texts) const override;

private:
    const DD_Helper& m_helper;
};

// The base name of a reference: the text before "-".
CString referenceBaseName(const CString& reference);

// Observes the objects of its entries by name; a subject that notifies is
// one of them or a part of one.
class ObjectNameObserver : public AdvObserver {
public:
    void subjectGone(AdvSubject* subject) override;

protected:
    void observeObject(const ObjectQueries* queries, const CString& name);
    void forgetObject(const ObjectQueries* queries, const CString& name);
    // The object name of a notifying subject; empty when it is none of the
    // observed objects or a part of one.
    CString nameOfSubject(AdvSubject* source) const;
    void forgetAllObjects();

private:
    std::map<AdvSubject*, CString> m_names;
};

class ObjectSelectionTree : public ui::Tree, public ObjectNameObserver {
public:
    ObjectSelectionTree() = default;
    ~ObjectSelectionTree() override;

    void setHideCad(bool on) { m_hideCad = on; }
    void setCadAsLad(bool on) { m_cadAsLad = on; }
    void setTextOption(bool on) { m_textOption = on; }
    void setProcessingFilter(bool on) { m_processingFilter = on; }
    void setCaptureText(bool on) { m_captureText = on; }
    void setReadoutList(bool on) { m_readoutList = on; }
    void setServiceScrollList(bool on) { m_serviceScrollList = on; }

    // editedObject: the object whose capture-object list is edited, or empty.
    void fill(const CString& specification, const ObjectQueries* queries, const CString& editedObject,
              bool onlyAvailable, bool skipHidden);
    CString getSelectedId(bool expandGroup) const;
    // The object name or group code of an item.
    CString getId(ui::TreeItem item) const;

    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    // An item dragged from the tree and let go over the target window is
    // handed to dropped by its id (a group code with its names).
    void setDropTarget(const ui::Window* target, std::function<void(const CString&)> dropped);
    bool onMouse(const ui::MouseEvent& e) override;

    // The entries of a specification: names, group codes, and group codes
    // with a bracketed list of names ("MDR[MDR01,MDR02]").
    static std::vector<CString> splitSpecification(const CString& specification);
    // The specification without the named entries: a name other than five
    // characters long takes its bracketed group when there is one; else
    // every entry of that name or a reference of it ("GDO12-3" of "GDO12")
    // goes, in a group or not. Groups left empty go too.
    static CString removeEntries(const CString& specification, const CString& names);
    CString addCaptureVariants(const CString& list, const CString& editedObject) const;

private:
    ui::TreeItem insertObject(const CString& name, ui::TreeItem parent);
    CString idWithGroup(ui::TreeItem item, bool expandGroup) const;
    CString getDisplayText(const CString& name, bool option) const;
    CString textFor(const CString& name) const;

    bool m_hideCad = false;
    bool m_cadAsLad = false;
    std::vector<CString> m_ids; // by item data - 1
    bool m_textOption = false;
    bool m_processingFilter = false;
    bool m_captureText = false;
    bool m_readoutList = false;
    bool m_serviceScrollList = false;
    const ObjectQueries* m_featureQueries = nullptr;
    const ui::Window* m_dropTarget = nullptr;
    std::function<void(const CString&)> m_dropped;
    ui::TreeItem m_pressed = nullptr;
    ui::Point m_pressAt;
};

class ObjectListDragDrop : public ui::ListBox, public ObjectNameObserver {
public:
    // The owner view's report of a value change: called when a drop changed
    // the order.
    explicit ObjectListDragDrop(std::function<void()> notifyValueChanged = {});
    ~ObjectListDragDrop() override;

    bool create(ui::Window* parent, int id, const ui::Rect& rect, ui::Style style);
    bool subclass(ui::Dialog& dialog, int id);

    void setValid(bool valid);
    bool isValid() const { return m_valid; }
    void setReorderable(bool on) { m_reorderable = on; }
    void setTextOption(bool on) { m_textOption = on; }
    void setTextFlag(int flag) { m_textFlag = flag; }
    void setCadAsLad(bool on) { m_cadAsLad = on; }
    void setGroupRemoval(bool on) { m_groupRemoval = on; }
    void setEditable(bool on) { m_editable = on; }
    void setExplicitNames(bool on) { m_explicitNames = on; }
    void setMaxEntries(int max) { m_maxEntries = max; }

    void setLists(const CString& head, const CString& tail, const ObjectQueries* queries);
    void refill(const ObjectQueries* queries);
    void appendObjects(const CString& objectList, const ObjectQueries* queries, bool onlyAvailable);
    CString removeSelected();
    void moveUp();
    void moveDown();
    CString getSelectedRef() const;
    CString getAllRefs() const;
    int getFreeSlots() const;
    virtual bool isFixedEntrySelected() const;
    virtual bool canMoveDown() const;
    virtual bool canMoveUp() const;

    CString buildReferences(const CString& objectList, bool onlyAvailable) const;

    // Dragging: the entry under the press starts it, moves show where it
    // would go, the release drops it there.
    virtual bool BeginDrag(int index);
    virtual void Dragging(int index);
    virtual void Dropped(int source, int target);
    bool isDragging() const { return m_dragSource >= 0; }
    // The entry before which the dragged one would go; -1 when none.
    int insertionMark() const { return m_insertMark; }

    bool onMouse(const ui::MouseEvent& e) override;
    void onPaint(ui::Painter& painter) override;
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

private:
    int headCount() const;
    int tailCount() const;
    bool isMovable(int position) const;
    void insertEntry(int position, const CString& reference);
    void deleteEntry(int position);
    void moveEntry(int from, int to);
    CString entryText(const CString& reference) const;
    CString objectNameOf(const CString& reference) const;
    int itemAt(ui::Point p) const;

    int m_textFlag = 0;
    bool m_valid = true;
    bool m_reorderable = true;
    bool m_textOption = false;
    bool m_cadAsLad = false;
    bool m_groupRemoval = false;
    bool m_editable = true;
    bool m_explicitNames = true;
    std::vector<CString> m_refs;
    CString m_head;
    CString m_tail;
    int m_maxEntries = 0;
    std::function<void()> m_notifyView;
    const ObjectQueries* m_featureQueries = nullptr;
    int m_dragSource = -1;
    int m_insertMark = -1;
    ui::Point m_pressAt;
};
