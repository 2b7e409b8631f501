#pragma once
// The header of one view mask in a ".ttm" file (a typed data file): the
// view-model name as header text, the mask name as source title, and the
// keys "FileVersionNr" and "LockLevel" among its declarations.
#include <cstdint>

#include "base/GeneralFileInfo.h"

class ViewModelMaskInfo : public GeneralFileInfo {
public:
    static constexpr const char* kFormatName = "View_Model_Mask_Version_V_1_3";
    static constexpr const char* kFileVersionKey = "FileVersionNr";
    static constexpr const char* kLockLevelKey = "LockLevel";

    ViewModelMaskInfo();
    ~ViewModelMaskInfo() override = default;

    // 0 when the key is absent or no number.
    std::uint16_t getFileVersionNr();
    void setFileVersionNr(std::uint16_t number);
    // False, leaving level alone, when the key is absent or no 8-bit number.
    bool getLockLevel(std::uint8_t& level);
    void setLockLevel(std::uint8_t level);
};
