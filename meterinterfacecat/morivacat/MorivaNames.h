#pragma once
// Scopes the meta-model's name constants, which are process-wide texts of
// the configuration keys.
class MorivaNames {
public:
    virtual ~MorivaNames() = default;
};
