#pragma once
// Runs one update of a converter whose address is deferred: with "*" once
// per element of the source array, with "<" after binding the physical
// part anew. Made by the converter set for a single update; its own
// strategy lists stay empty.
#include "lpmconvertercat/framework/ConversionPartStrategy.h"

class GenericArrayConverter : public ConversionPartStrategy {
public:
    explicit GenericArrayConverter(MorivaConverter& wrapped) : m_wrapped(wrapped) {}

    bool updatePhysicalPart() override { return run(false); }
    bool updateLogicalPart() override { return run(true); }

private:
    bool run(bool fromPhysical);

    MorivaConverter& m_wrapped;
};
