#pragma once
// The built-in default values of a Tav meter by hardware variant (the
// letter at position 39 of the type designation), written into the
// description when the value text changes the meter's structure. Leaving
// variant K first undoes that variant's reset settings. GUI thread.
#include <vector>

#include "platform/CString.h"

class DD_DefValueHandler;
class DD_Helper;
class ModelInfo;

class ConfigDefault_TAV {
public:
    // One entry: the part in comma form ("CFG01,ActivePulseNbr,0") and the
    // value text.
    class PartValueElement {
    public:
        PartValueElement(const CString& reference, const CString& value) : m_reference(reference), m_value(value) {}
        virtual ~PartValueElement() = default;
        CString getReference() const { return m_reference; }
        CString getValue() const { return m_value; }

    private:
        CString m_reference;
        CString m_value;
    };

    // Remembers the current hardware-variant letter.
    explicit ConfigDefault_TAV(DD_Helper* helper);
    virtual ~ConfigDefault_TAV() = default;
    ConfigDefault_TAV(const ConfigDefault_TAV&) = delete;
    ConfigDefault_TAV& operator=(const ConfigDefault_TAV&) = delete;

    // True when every entry written was accepted, the reset after leaving
    // variant K included (also when nothing was written).
    bool apply();
    const CString& getRememberedVariant() const { return m_variant; }

protected:
    // Writes one entry; the handler's answer.
    virtual bool writeElement(DD_DefValueHandler& handler, ModelInfo& info, const PartValueElement& element);

private:
    void addLine(const CString& line);
    void addElement(const CString& reference, const CString& value);
    bool writeAll();
    void resetAfterVariantK();
    void addVariantKDefaults();
    void addVariantMDefaults();
    void addVariantTDefaults();
    void rememberVariant();

    std::vector<PartValueElement> m_elements;
    CString m_variant;
    DD_Helper* m_helper;
};
