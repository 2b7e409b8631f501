#pragma once
// What every area of the meter query object stands on: the helper that owns
// it (for the identity, the family and the other areas) and the part reader
// the areas share. An area is made once by its helper and never copied.
class DD_Helper;
class DD_PartReader;

class DD_Area {
public:
    DD_Area(DD_Helper& helper, DD_PartReader& parts) : m_helper(helper), m_parts(parts) {}
    DD_Area(const DD_Area&) = delete;
    DD_Area& operator=(const DD_Area&) = delete;

protected:
    ~DD_Area() = default;

    DD_Helper& m_helper;
    DD_PartReader& m_parts;
};
