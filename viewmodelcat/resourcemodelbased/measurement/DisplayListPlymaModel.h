#pragma once
// The display list of a Plyma meter: four-character entry codes joined by
// "|" of which the user chooses the time and date pair and the serial
// number of each of four M-Bus devices, with the devices' identification
// texts kept in line with the channels' media. The node names the list
// object and the four channel objects; without their parts the model is
// inert. The switches follow the list: the model keeps no copy of them.
// GUI thread.
#include <cstdint>

#include "viewmodelcat/framework/Res2ndGenModel.h"

class MorivaVisibleString;

class DisplayListPlymaModel : public Res2ndGenModel {
public:
    static constexpr const char* kTimeDateCode = "60A4";
    static constexpr const char* kTimeDateSecondCode = "07E4";
    static constexpr const char* kTimeDateText = "1-0:0.9.1 / 1-0:0.9.2";

    DisplayListPlymaModel(const ModelInfo& references, const CString& specification);
    ~DisplayListPlymaModel() override;

    // Five switches, the time-and-date text, the four identification texts
    // and the configuration code.
    CString getValueString() const override;
    std::uint16_t viewTypeCode() const override { return 388; }
    CString printText() const override;
    CString getOneLineText() const override { return getTitleText(); }
    void writeDefaultValues(bool enabled) override;
    bool evaluateAvailable() const override { return true; }
    void applyValueString(const CString& text) override;
    void onPrepare(bool flag) override;

    // The first characters of the channels' configurations.
    CString getConfigurationCode() const;
    // The medium of the channel (1 to 4): 1, 7, 6 or 8 for E, G, H, W, else 0.
    int getChannelMedium(int channel) const;
    // The list in its allowed form: the time and date pair first, then each
    // allowed device entry in channel order.
    CString normalizedList() const;
    void normalizeRegisterList();

private:
    bool isBound() const { return m_list != nullptr; }
    // The channel's configuration character; 0 for none.
    char channelCharacter(int channel) const;
    CString idText(int channel) const;
    bool timeDateShown(const CString& list) const;
    bool deviceShown(const CString& list, int channel) const;

    CString m_listObjectName;
    MorivaVisibleString* m_list = nullptr;
    MorivaVisibleString* m_idStrings[4] = {};
    MorivaVisibleString* m_configIds[4] = {};
};
