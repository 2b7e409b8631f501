#pragma once
// One element of a conversion command: bound to objects, attributes and
// parts of one side of a converter, it reads or writes their value as a
// number or as a text in the way its access keyword prescribes. The
// strategy owns none of its nodes; it observes each, so that a node that
// goes away makes the converter invalid.
#include <cstdint>

#include "base/AdvObserver.h"
#include "base/TByReferenceList.h"
#include "platform/CString.h"
#include "platform/Types.h"

class DescriptionComponent;
class ModelInfo;
class MorivaAttribute;
class MorivaConvInfo;
class MorivaObject;
class MorivaPart;

class ElementAccessStrategy : public AdvObserver {
public:
    ElementAccessStrategy() = default;
    ~ElementAccessStrategy() override;

    void subjectGone(AdvSubject* subject) override;
    // Strategies ignore ordinary change notifications.
    void updateWithHint(AdvSubject* source, const Hint* hint) override;

    virtual long double getNumber(bool& ok) = 0;
    virtual CString getString(bool& ok) = 0;
    // Appends the part (null: the "NULL" place holder) and observes it.
    virtual bool addPart(MorivaPart* part);
    // True: converters move the value with getNumber/setNumber, else as text.
    virtual bool isNumeric() = 0;
    virtual bool setNumber(double value) = 0;
    virtual bool setString(const CString& text) = 0;
    virtual void markDefined();
    virtual void clearDefined();
    virtual void clearPartFlags(DWORD mask, bool notify);
    virtual bool hasPartFlags(DWORD mask);
    virtual void setPartFlags(DWORD mask);

    // Null when i is not below the list's count.
    MorivaObject* getObjectAt(int i) const;
    MorivaAttribute* getAttributeAt(int i) const;
    MorivaPart* getPartAt(int i) const;
    int getObjectCount() const { return m_objects.getCount(); }
    int getAttributeCount() const { return m_attributes.getCount(); }
    int getPartCount() const { return m_parts.getCount(); }

    void setConvInfo(MorivaConvInfo* info) { m_convInfo = info; }
    MorivaConvInfo* getConvInfo() const { return m_convInfo; }
    // A deferred address ("*" or "<") as written; empty otherwise.
    const CString& getElementText() const { return m_elementText; }

    // Parts, then attributes, then objects into the ModelInfo (untouched).
    void collectInto(ModelInfo& info) const;
    // Forgets every binding, deleting nothing.
    void clearBindings();
    // Whether the bound nodes carry the marks of the current converter phase.
    bool isSelectedForPhase() const;

    // Binding of an address on one side (left: logical). Each traces its
    // failure and answers false.
    bool bindPart(const CString& address, MorivaConvInfo& info, bool left);
    bool bindObject(const CString& address, MorivaConvInfo& info, bool left);
    bool bindAttribute(const CString& address, MorivaConvInfo& info, bool left);
    // Hands the converter's field-parametrisation phase to a member, or to
    // each member of an object.
    void applyPhase(MorivaConvInfo& info, DescriptionComponent* node);
    // One array-expansion step of the deferred address ("*").
    bool expandArrayElement(std::int16_t index, bool create, bool& beyondEnd, bool left);
    // Binds the deferred address with "<" and ">" removed.
    bool reallocatePartPointer(bool left);

    // The class name used in traces.
    CString getRuntimeClassName() const;

    // Marks a written part P_ASWDEFINED and P_MODIFIED over its subtree,
    // with notification.
    static void markChanged(MorivaPart* part);

protected:
    // The first part, or null.
    MorivaPart* firstPart() const { return getPartAt(0); }
    TByReferenceList<MorivaObject> m_objects;
    TByReferenceList<MorivaAttribute> m_attributes;
    TByReferenceList<MorivaPart> m_parts;
    MorivaConvInfo* m_convInfo = nullptr;
    CString m_elementText;
    bool m_dying = false;

private:
    ModelInfo* sideInfo(MorivaConvInfo& info, bool left) const;
    // Drops entry 0 of the part list (and stops observing it when it is
    // bound nowhere else in this strategy).
    void dropFirstPart();
};
