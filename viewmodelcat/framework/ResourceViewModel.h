#pragma once
// A node bound to meta-model references of its own: it observes each of
// them and exchanges its value with its view as one value text, one field
// per bound part. The base of the parameter-group models.
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/NodeModel.h"

class DeviceDescription;
class DeviceDescriptionBase;
class ModelInfo;

class ResourceViewModel : public NodeModel {
public:
    // Field 0 of the specification is the title; with withDialogId field 1
    // is the dialog id.
    ResourceViewModel(const ModelInfo& references, const CString& specification, bool withDialogId,
                      std::uint16_t viewTypeCode);
    ~ResourceViewModel() override;

    CString getValueString() const override;
    void setValueString(const CString& text) override;
    std::uint16_t viewTypeCode() const override { return m_viewTypeCode == 0 ? 300 : m_viewTypeCode; }
    void collectParts(ModelInfo& target) const override;
    bool isEnabled() const override { return m_enabled && NodeModel::isEnabled(); }
    CString printText() const override;

    virtual void writeDefaults();
    virtual void writeDefaultsSoft();
    virtual void writeDefaultValues(bool /*force*/) {}
    virtual CString getResourceText(unsigned id) const;
    virtual bool mustSendToMeter() const { return false; }

    // False, keeping everything, when the other holds nothing.
    bool adoptModelInfo(const ModelInfo& other);
    // Replaces the references even by an empty set, so that sending and
    // visibility follow the new ones alone.
    void setModelInfo(const ModelInfo& other);
    bool bindReferences(const CString& references, DeviceDescriptionBase* description);
    // The objects become those of the other, observed, the first naming the
    // resource; attributes and parts stay.
    void replaceObjects(const ModelInfo& objects);
    ModelInfo* getModelInfo() const { return m_references.get(); }
    void setResourceName(const CString& name) { m_resourceName = name; }
    const CString& getResourceName() const { return m_resourceName; }
    void setEnabled(bool value) { m_enabled = value; }
    bool isEnabledFlag() const { return m_enabled; }
    int getDialogId() const { return m_dialogId; }
    void setDialogId(int id) { m_dialogId = id; }

private:
    // With the notifications of every reference held.
    void writeDefaultsHeld(bool force);

    int m_dialogId = 0;
    CString m_valueText;
    std::unique_ptr<ModelInfo> m_references;
    std::uint16_t m_viewTypeCode;
    bool m_enabled = true;
    CString m_resourceName;
};
