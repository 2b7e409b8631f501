#pragma once
// The root of every load or store request: documents and the application
// take one and decide by its dynamic type what to load or store.
class LoadSaveInfo {
public:
    LoadSaveInfo() = default;
    LoadSaveInfo(const LoadSaveInfo&) = delete;
    LoadSaveInfo& operator=(const LoadSaveInfo&) = delete;
    virtual ~LoadSaveInfo() = default;
};
