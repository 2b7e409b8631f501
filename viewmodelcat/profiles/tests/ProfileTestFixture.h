#pragma once
// A load profile in the catalogue meter's profile buffer (LDP01), built
// row by row, under the zone Europe/Berlin.
#include "viewmodelcat/tests/ElementModelFixture.h"
#include "viewmodelcat/tests/ProfileBufferFixture.h"

class ProfileFixture : public ProfileBufferFixture<ElementModelTest> {
protected:
    // A compressed entry: the stamp follows from the one before.
    static MorivaPart* compressed() { return new MorivaStructure; }

    // The standard columns; three rows at 15 minutes.
    void standardProfile()
    {
        captureStandardColumns();
        row({stamp(2026, 3, 2, 10, 0), u32(0x09), i32(125), u32(1000)});
        row({stamp(2026, 3, 2, 10, 15), u32(0x00), i32(5), u32(1005)});
        row({compressed(), u32(0x02), i32(-5), u32(1010)});
        setDate("DateTimeFrom", 2026, 3, 2, 0, 0, 0);
        setDate("DateTimeUntil", 2026, 3, 3, 0, 0, 0);
    }
};
