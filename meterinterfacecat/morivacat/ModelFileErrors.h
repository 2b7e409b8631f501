#pragma once
// The error codes of the model files (category "DeviceModelCat"); their
// texts are the string-table entries 3425 + code. Each kind of model names
// them as a class of its own.
#include "platform/Types.h"

template <class Model>
class ModelFileErrors {
public:
    virtual ~ModelFileErrors() = default;

    static constexpr DWORD kNoError = 0;
    static constexpr DWORD kLowerLayer = 1;
    static constexpr DWORD kClassDescriptionNotFound = 2;
    static constexpr DWORD kModelNotFound = 3;
    // A count that is not a number or out of range, or a body cut short.
    static constexpr DWORD kModelCorrupted = 4;
};
