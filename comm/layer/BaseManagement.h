#pragma once
// The base of every settings object. Each settings class keeps its options
// under its own key of the program's per-user settings, takes single options
// from "name=value" lines and exports all of them as option text: plain
// ("Section.Name=value") or in the registry form that connection profiles
// embed ("\"Name\"=dword:value" below a "[HKEY_CURRENT_USER|Section]" line).
// Settings objects can be linked into a chain and found by category.
#include "platform/CString.h"

class Tracer;

class BaseManagement {
public:
    explicit BaseManagement(const CString& categoryName);
    virtual ~BaseManagement();

    // Both do nothing here; each class decides where its key is.
    virtual void loadFromRegistry();
    virtual void saveToRegistry();
    // Not owned.
    virtual void setTracer(Tracer* tracer);
    // Lines of name=value (LF or CR LF); empty lines are skipped. True when
    // every option was taken (and for a text without options); a rejected
    // option does not stop the others.
    virtual bool setOptionsFromText(const CString& text);
    // One line per option in the class's own order; an empty filter exports
    // every option, another one only the option of that name. Empty here.
    virtual CString exportAsRegistryText(const CString& filter, bool registryForm);
    // False for a name the class does not know.
    virtual bool setOption(const CString& name, const CString& value);
    // Empty category: the next object of the chain. Otherwise the first
    // object, from this one on, whose category equals it; null if none.
    virtual BaseManagement* findSettings(const CString& category);
    // Refused (false) when it would close the chain into a circle.
    virtual bool setNext(BaseManagement* next);
    virtual CString formatIntOption(const CString& name, int value, const CString& filter, bool registryForm,
                                    const CString& section);
    virtual CString formatStringOption(const CString& name, const CString& value, const CString& filter,
                                       bool registryForm, const CString& section);
    virtual CString formatBoolOption(const CString& name, bool value, const CString& filter, bool registryForm,
                                     const CString& section);
    // True for a line in registry form: a dword value, or a quoted name with
    // a quoted value.
    virtual bool parseRegistryValue(const CString& name, const CString& value);

    // Turns a line of either export form back into the bare name and value.
    void normalizeOption(CString& name, CString& value);

    Tracer* getTracer() const { return m_tracer; }
    BaseManagement* getNext() const { return m_nextSettings; }
    CString getCategoryName() const { return m_categoryName; }
    bool isStripSectionPrefix() const { return m_stripSectionPrefix; }
    void setStripSectionPrefix(bool strip) { m_stripSectionPrefix = strip; }

    // "[HKEY_CURRENT_USER|<section>]\n".
    static CString registryHeader(const CString& section);

protected:
    BaseManagement(const BaseManagement&) = default;
    BaseManagement& operator=(const BaseManagement&) = default;

    // The lines under a registry header when asked for and when there are any.
    static CString withHeader(const CString& lines, bool registryForm, const CString& section);
    // A layer's tracer, when one is set, follows its settings' trace switch
    // and level at once: what the trace window shows is what is traced.
    void switchTracer(bool on);
    void setTracerLevel(DWORD level);

private:
    Tracer* m_tracer = nullptr;
    bool m_stripSectionPrefix = true;
    BaseManagement* m_nextSettings = nullptr;
    CString m_categoryName;
};
