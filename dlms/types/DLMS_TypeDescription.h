#pragma once
// The static descriptions that structured types are driven by: a factory of
// the described class, the ASN.1 component name and the encoding. They are
// built once, shared by all threads, only read afterwards, and freed by the
// release operations at application exit.
#include <atomic>
#include <mutex>
#include <typeinfo>

#include "dlms/types/DLMS_Object.h"
#include "platform/CString.h"

// A new default object of one concrete class; the caller owns it.
using DLMS_ObjectFactory = DLMS_Object* (*)();

class DLMS_TypeDescription {
public:
    explicit DLMS_TypeDescription(DLMS_ObjectFactory factory = nullptr, const CString& name = CString(),
                                  DLMS_Encoding encoding = DLMS_ENCODING_AXDR, bool universalTag = false);
    DLMS_TypeDescription(const DLMS_TypeDescription&) = delete;
    DLMS_TypeDescription& operator=(const DLMS_TypeDescription&) = delete;
    virtual ~DLMS_TypeDescription() = default;

    // A new object of the described type carrying this description and its
    // encoding (caller owns); null without a factory.
    virtual DLMS_Object* create() const;

    CString getName() const { return m_name; }
    const CString& name() const { return m_name; }
    void setName(const CString& name) { m_name = name; }
    DLMS_ObjectFactory getFactory() const { return m_factory; }
    void setFactory(DLMS_ObjectFactory factory);
    DLMS_Encoding getEncoding() const { return m_encoding; }
    void setEncoding(DLMS_Encoding encoding) { m_encoding = encoding; }
    bool hasUniversalTag() const { return m_universalTag; }
    // Whether the object is exactly of the class create makes (a derived
    // class does not match). The probe's type is remembered after the first
    // call.
    bool matchesType(const DLMS_Object* object) const;

private:
    DLMS_ObjectFactory m_factory;
    CString m_name;
    DLMS_Encoding m_encoding;
    bool m_universalTag;
    mutable std::atomic<const std::type_info*> m_probeType{nullptr};
};

namespace dlms_detail {
struct BuildFrame {
    const void* holder;
    void* description;
    BuildFrame* next;
};
// Descriptions this thread is building, so that a description that refers
// to itself gets the unfinished one instead of building again.
inline thread_local BuildFrame* t_buildFrames = nullptr;
} // namespace dlms_detail

// The static pointer behind which a class keeps its description. get builds
// it on first use, once, whichever threads ask; release deletes it (and what
// it owns), and a later get builds it anew. Usable as a namespace-scope or
// class static: it needs no dynamic initialisation.
//
//   static DLMS_DescriptionHolder<DLMS_SequenceDescription> s_description;
//   s_description.get([] { return new DLMS_SequenceDescription; },
//                     [](DLMS_SequenceDescription* d) { s_index = d->addElement(...); });
template <class D>
class DLMS_DescriptionHolder {
public:
    constexpr DLMS_DescriptionHolder() = default;
    DLMS_DescriptionHolder(const DLMS_DescriptionHolder&) = delete;
    DLMS_DescriptionHolder& operator=(const DLMS_DescriptionHolder&) = delete;

    // create makes the empty description; fill adds its components. The
    // building thread sees the description from the moment it exists, the
    // other threads once it is complete.
    template <class Create, class Fill>
    D* get(Create create, Fill fill)
    {
        if (D* ready = m_ready.load(std::memory_order_acquire))
            return ready;
        for (dlms_detail::BuildFrame* f = dlms_detail::t_buildFrames; f; f = f->next)
            if (f->holder == this)
                return static_cast<D*>(f->description);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (D* ready = m_ready.load(std::memory_order_acquire))
            return ready;
        D* description = create();
        dlms_detail::BuildFrame frame{this, description, dlms_detail::t_buildFrames};
        dlms_detail::t_buildFrames = &frame;
        fill(description);
        dlms_detail::t_buildFrames = frame.next;
        m_ready.store(description, std::memory_order_release);
        return description;
    }
    template <class Fill>
    D* get(Fill fill)
    {
        return get([] { return new D; }, fill);
    }
    // The description, or null before it is built or after a release.
    D* peek() const { return m_ready.load(std::memory_order_acquire); }
    void release()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        delete m_ready.exchange(nullptr, std::memory_order_acq_rel);
    }

private:
    std::atomic<D*> m_ready{nullptr};
    std::mutex m_mutex;
};
