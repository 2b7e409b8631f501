#pragma once
// The base of every protocol layer. A layer is a subject (for the layer above
// and the user interface), an observer (of the layer below or of its worker)
// and an error state named after its category. Layers are linked downward by
// a plain pointer; the object that builds a chain owns its layers.
#include "base/AdvObserver.h"
#include "base/AdvSubject.h"
#include "base/ErrorHandlerInterface.h"
#include "platform/CString.h"

class InterThreadNotifyPost;
class Tracer;

class InterfaceBase : public AdvSubject, public AdvObserver, public ErrorHandlerInterface {
public:
    explicit InterfaceBase(const CString& categoryName);
    ~InterfaceBase() override;

    InterfaceBase(const InterfaceBase&) = delete;
    InterfaceBase& operator=(const InterfaceBase&) = delete;

    // Only the DLMS and link layers have a settings subject worth watching.
    virtual void attachSettingsObserver(AdvObserver* observer, InterThreadNotifyPost* poster);
    virtual void detachSettingsObserver(AdvObserver* observer);
    virtual Tracer* getTracer();
    // The upper layer hears this layer's news on the notifying thread.
    virtual void attachUpperLayer(InterfaceBase* upper);
    virtual void detachUpperLayer(InterfaceBase* upper);

    // News from the watched subject goes on upward, without its hint.
    void update() override;

    virtual CString getCategoryName() const;

    // A lower layer that would close the chain into a circle is refused
    // (false), so that the walk down always ends.
    bool setLowerLayer(InterfaceBase* lower);
    InterfaceBase* getLowerLayer() const { return m_lowerLayer; }

    // Empty category: the layer directly below. Otherwise the first layer of
    // the chain, from this one down, whose category equals it; null if none.
    InterfaceBase* getInterface(const CString& category);

private:
    InterfaceBase* m_lowerLayer = nullptr;
    CString m_categoryName;
};
