// Measured quantities and the value groups C and E of their logical names:
// the four numbers (processing, phase, quadrant set, quadrant operation)
// to two hex codes and a value group C back to the numbers.
#include "base/Conversion.h"
#include "base/StringList.h"
#include "devicedescriptioncat/DD_Helper.h"
#include "devicedescriptioncat/DD_HelperTables.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "devicedescriptioncat/meterquery/DD_Fields.h"
#include "devicedescriptioncat/meterquery/DD_Objects.h"
#include "devicedescriptioncat/meterquery/DD_Parameters.h"
#include "devicedescriptioncat/meterquery/DD_PartReader.h"
#include "devicedescriptioncat/meterquery/DD_Ratings.h"
#include "devicedescriptioncat/meterquery/DD_Versions.h"
#include "meterinterfacecat/morivacat/ModelInfo.h"
#include "meterinterfacecat/morivacat/MorivaNumValue.h"

using namespace dd_tables;

namespace {

CString twoHexDigits(int code)
{
    CString text;
    text.Format("%02X", static_cast<unsigned>(code) & 0xFFu);
    return text;
}

struct QuantityRow {
    int code;
    int processing;
    int quadrants;
    int operation;
};
// Value group C without the phase addition.
constexpr QuantityRow kQuantityRows[] = {
    {1, 1, 9, 0},    {2, 1, 6, 0},    {3, 2, 3, 0},    {4, 2, 12, 0},   {5, 2, 1, 0},   {6, 2, 2, 0},
    {7, 2, 4, 0},    {8, 2, 8, 0},    {9, 3, 9, 0},    {10, 3, 6, 0},   {15, 1, 15, 0}, {16, 1, 15, 1},
    {17, 1, 1, 0},   {18, 1, 2, 0},   {19, 1, 4, 0},   {20, 1, 8, 0},   {130, 2, 15, 0}, {131, 2, 15, 2},
    {132, 2, 9, 0},  {133, 2, 6, 0},
};

} // namespace

bool DD_Ratings::isHardwareLetterT() const
{
    return m_helper.versions().isVersionP05R05OrP50() && m_helper.fields().getDesignationChar39() == "T";
}

CString DD_Ratings::getQuantityCodeC(int processing, int phase, int quadrants, int quadrantOperation) const
{
    const bool pair = m_helper.hasUserConfiguration();
    int base = 0;
    switch (processing) {
    case 1:
        switch (quadrants) {
        case 1:
            base = 17;
            break;
        case 2:
            base = 18;
            break;
        case 4:
            base = 19;
            break;
        case 8:
            base = 20;
            break;
        case 6:
            base = 2;
            break;
        case 9:
            base = m_helper.isFamilyI() || quadrantOperation != 4 ? 1 : 128;
            break;
        case 15:
            if (quadrantOperation == 0)
                base = 15;
            else if (quadrantOperation == 1)
                base = 16;
            else if (quadrantOperation == 4)
                base = isHardwareLetterT() ? 1 : 128;
            break;
        default:
            break;
        }
        break;
    case 2:
        switch (quadrants) {
        case 1:
            base = 5;
            break;
        case 2:
            base = 6;
            break;
        case 4:
            base = 7;
            break;
        case 8:
            base = 8;
            break;
        case 3:
            base = 3;
            break;
        case 12:
            base = 4;
            break;
        case 5:
            base = isHardwareLetterT() ? 5 : 134;
            break;
        case 10:
            base = isHardwareLetterT() ? 8 : 135;
            break;
        case 6:
            base = 133;
            break;
        case 9:
            base = 132;
            break;
        case 13:
        case 15:
            if (quadrantOperation == 0)
                base = 130;
            else if (quadrantOperation == 1 || quadrantOperation == 2)
                base = 131;
            break;
        default:
            break;
        }
        break;
    case 3:
        switch (quadrants) {
        case 9:
            base = 9;
            break;
        case 6:
            base = 10;
            break;
        case 1:
            base = pair || m_helper.isFamilyPQR() ? 134 : 0;
            break;
        case 4:
            base = pair || m_helper.isFamilyPQR() ? 136 : 0;
            break;
        case 2:
            base = pair ? 135 : 0;
            break;
        case 8:
            base = pair ? 137 : 0;
            break;
        default:
            break;
        }
        break;
    case 12:
        base = 83;
        if (m_helper.versions().isVersionP09() && phase == 4) {
            if (quadrants == 9)
                base = 138;
            else if (quadrants == 15)
                base = 139;
        }
        break;
    case 13:
        base = m_helper.versions().isVersionP09() && quadrants == 0 && phase == 4 ? 141 : 83;
        break;
    default:
        base = between(processing, 6, 15) ? 83 : 0;
        break;
    }
    if (processing < 4 && between(phase, 1, 3))
        base += 20 * phase;
    return twoHexDigits(base);
}

CString DD_Ratings::getQuantityCodeE(int processing, int phase, int quadrants, int quadrantOperation) const
{
    int base = 0;
    bool addPhase = true;
    if (m_helper.hasUserConfiguration()) {
        switch (processing) {
        case 6:
            base = 3;
            break;
        case 7:
            base = 12;
            break;
        case 8:
            base = 6;
            break;
        case 9:
            base = 15;
            break;
        case 10:
            base = 20;
            addPhase = false;
            break;
        case 11:
            base = 19;
            addPhase = false;
            break;
        case 12:
            base = quadrants == 6 ? 8 : quadrants == 9 ? 7 : 0;
            break;
        case 13:
            base = quadrants == 3 ? 16 : quadrants == 12 ? 17 : 0;
            break;
        case 14:
            base = 126;
            addPhase = false;
            break;
        case 15:
            addPhase = false;
            switch (quadrantOperation) {
            case 0:
                base = 9;
                break;
            case 1:
                base = 18;
                break;
            case 2:
                base = m_helper.parameters().isBruttoNettoACTPCAZero() ? 21 : 22;
                break;
            case 3:
                base = m_helper.parameters().isBruttoNettoACTNCAZero() ? 23 : 24;
                break;
            case 4:
                base = m_helper.parameters().isBruttoNettoREAPCRZero() ? 25 : 26;
                break;
            case 5:
                base = m_helper.parameters().isBruttoNettoREANCRZero() ? 27 : 28;
                break;
            default:
                break;
            }
            break;
        default:
            addPhase = false;
            break;
        }
    }
    if (m_helper.isClassicFamily() && (quadrants == 5 || quadrants == 10))
        addPhase = false;
    if (addPhase && between(phase, 1, 3))
        base += 10 + 20 * phase;
    return twoHexDigits(base);
}

bool DD_Ratings::parseQuantityCodeC(CString code, int* processing, int* phase, int* quadrants,
                                   int* quadrantOperation) const
{
    int p = 0;
    int h = 0;
    int q = 0;
    int o = 0;
    const int value = stringToInt("0x" + code);
    bool found = false;
    for (int pass = 0; pass < 4 && !found; ++pass) {
        const int v = value - 20 * pass;
        for (const QuantityRow& row : kQuantityRows) {
            if (row.code != v)
                continue;
            p = row.processing;
            q = row.quadrants;
            o = row.operation;
            h = pass == 0 ? 4 : pass;
            found = true;
            break;
        }
    }
    if (processing != nullptr)
        *processing = p;
    if (phase != nullptr)
        *phase = h;
    if (quadrants != nullptr)
        *quadrants = q;
    if (quadrantOperation != nullptr)
        *quadrantOperation = o;
    return found;
}

bool DD_Ratings::parseLogicalName(CString logicalName, int* a, int* b, int* c, int* processing, int* phase,
                                 int* quadrants, int* quadrantOperation, int* d) const
{
    if (logicalName.GetLength() != 12)
        return false;
    const auto group = [&logicalName](int index) { return stringToInt("0x" + logicalName.Mid(index * 2, 2)); };
    if (a != nullptr)
        *a = group(0);
    if (b != nullptr)
        *b = group(1);
    if (c != nullptr)
        *c = group(2);
    if (d != nullptr)
        *d = group(3);
    parseQuantityCodeC(logicalName.Mid(4, 2), processing, phase, quadrants, quadrantOperation);
    return true;
}

CString DD_Ratings::selectAllQuadrantObjects(CString objectList) const
{
    const StringList names(m_helper.objects().expandObjectList(objectList, true, false, false, CString(), false), ",",
                           true);
    CString result;
    for (int i = 0; i < names.getCount(); ++i) {
        const CString name = names.getAt(i);
        ModelInfo info(m_helper.getDeviceDescription());
        MorivaNumValue* parts[2] = {};
        if (!m_parts.queryNumbers(info, name + ".Quadrants.0!" + name + ".QuadrantOperation.0", parts))
            continue;
        if (parts[0]->getValue64() != 15)
            continue;
        const std::int64_t operation = parts[1]->getValue64();
        if (m_helper.isFamilyPQR() && (operation == 0 || operation == 4))
            continue;
        if (!result.IsEmpty())
            result += ",";
        result += name;
    }
    return result;
}
