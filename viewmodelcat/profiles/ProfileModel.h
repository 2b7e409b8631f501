#pragma once
// A profile node of the parameter tree: the buffer attribute of a COSEM
// profile shown as a table through its strategy, which fixes the value text
// that the profile views exchange with the model.
#include <cstdint>
#include <memory>

#include "viewmodelcat/framework/NodeModel.h"
#include "viewmodelcat/profiles/ProfileModelStrategy.h"

class DeviceDescription;
class MorivaAttribute;

class ProfileModel : public NodeModel {
public:
    // Takes the strategy.
    ProfileModel(MorivaAttribute* attribute, DeviceDescription* description, const CString& specText,
                 ProfileModelStrategy* strategy);
    ~ProfileModel() override;

    CString getValueString() const override;
    // The attribute's notifications are held while the strategy writes.
    void setValueString(const CString& value) override;
    std::uint16_t viewTypeCode() const override;
    void collectParts(ModelInfo& info) const override;
    CString printText() const override;
    CString getOneLineText() const override { return CString(); }
    CString specTail() const override;
    // Without rows only the selective-read fields and headers (load
    // profiles; the generic form always has its rows).
    virtual CString getValueText(bool withRows) const;

    ProfileModelStrategy* getStrategy() const { return m_strategy.get(); }
    void setStrategy(ProfileModelStrategy* strategy);
    MorivaAttribute* getProfileAttribute() const { return m_attribute; }
    const CString& getSpecText() const { return m_specText; }
    CString getFirmwareVersionText() const;
    bool isGregorian(bool refresh);

    // The strategy a view-model record of this kind gets; null for another
    // kind. The first part decides the generic kind, the firmware version
    // the load-profile kind.
    static ProfileModelStrategy* createStrategy(const CString& kind, MorivaPart* firstPart,
                                                DeviceDescription* description);

private:
    std::unique_ptr<ProfileModelStrategy> m_strategy;
    CString m_specText;
    MorivaAttribute* m_attribute;
    bool m_gregorian = true;
};

// Writes the profile as an export file; the extension (any case) picks
// the form: "xls" tab-separated, "qx" an empty file, else the text table.
// False with the reason when the file could not be written whole.
bool exportProfileToFile(ProfileModel& model, const CString& path, CString& error);
// The file name that the save dialog proposes for the profile.
CString defaultProfileExportName(const ProfileModel& model);
