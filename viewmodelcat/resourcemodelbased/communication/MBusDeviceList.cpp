#include "viewmodelcat/resourcemodelbased/communication/MBusDeviceList.h"

#include <fstream>
#include <string>

#include "base/Tracer.h"
#include "base/XMLHelper.h"
#include "platform/Module.h"
#include "platform/TextFile.h"
#include "viewmodelcat/framework/NodeModel.h"

namespace {

// The children of a device, in the order they are searched.
constexpr std::pair<const char*, CString MBusDevice::*> kChildren[] = {
    {"Medium", &MBusDevice::medium},
    {"Meter", &MBusDevice::meter},
    {"Version_Info", &MBusDevice::versionInfo},
    {"MeasuredValue", &MBusDevice::measuredValue},
    {"MBusValueSelectionQor_Info", &MBusDevice::valueSelectionInfo},
    {"DIF", &MBusDevice::dif},
    {"VIF", &MBusDevice::vif},
    {"RTC", &MBusDevice::rtc},
    {"Format", &MBusDevice::format},
    {"Unit", &MBusDevice::unit},
    {"Scale", &MBusDevice::scale},
    {"UnitScale_Info", &MBusDevice::unitScaleInfo},
    {"Resolution", &MBusDevice::resolution},
    {"Disconnector", &MBusDevice::disconnector},
    {"ValueType_Info", &MBusDevice::valueTypeInfo},
    {"ReadMBusDevice1", &MBusDevice::readMBusDevice1},
    {"CaptureMBusDevice1", &MBusDevice::captureMBusDevice1},
    {"ReadMBusDevice2", &MBusDevice::readMBusDevice2},
    {"CaptureMBusDevice2", &MBusDevice::captureMBusDevice2},
    {"ReadMBusDevice3", &MBusDevice::readMBusDevice3},
    {"CaptureMBusDevice3", &MBusDevice::captureMBusDevice3},
    {"ReadMBusDevice4", &MBusDevice::readMBusDevice4},
    {"CaptureMBusDevice4", &MBusDevice::captureMBusDevice4},
    {"Contemporary", &MBusDevice::contemporary},
};

// The next child element of that name behind after (from the first child
// when after is null); null when there is none.
XmlNode nextChild(const XmlNode& parent, const XmlNode& after, const CString& name)
{
    for (XmlNode n = after ? after.getNextSibling() : parent.getFirstChild(); n; n = n.getNextSibling())
        if (n.getNodeType() == XmlNode::kElement && n.getNodeName() == name)
            return n;
    return XmlNode();
}

// The element's texts; empty when it holds an element.
CString characterData(const XmlNode& element)
{
    CString text;
    for (XmlNode n = element.getFirstChild(); n; n = n.getNextSibling()) {
        if (n.getNodeType() == XmlNode::kElement)
            return CString();
        text += n.getNodeValue();
    }
    return text;
}

// Trailing white space off, one blank, then blanks up to the width.
CString column(CString text, int width)
{
    text.TrimRight();
    text += ' ';
    while (text.GetLength() < width)
        text += ' ';
    return text;
}

void trace(const CString& line)
{
    if (Tracer* tracer = NodeModel::getTracer())
        tracer->trace(line);
}

} // namespace

SingletonSlot<MBusDeviceList> MBusDeviceList::s_slot;

MBusDeviceList::MBusDeviceList() : m_path(platform::moduleFolder() + kFileName) {}

MBusDeviceList* MBusDeviceList::getInstance()
{
    return s_slot.getOrCreate([] { return new MBusDeviceList; });
}

void MBusDeviceList::deleteInstance()
{
    s_slot.destroy();
}

int MBusDeviceList::getCount()
{
    if (m_count <= 0)
        readFile();
    return m_count;
}

void MBusDeviceList::readFile()
{
    m_devices.clear();
    m_count = 0;
    std::ifstream in(platform::toFileSystemPath(m_path), std::ios::binary);
    if (!in) {
        trace("M-Bus device catalogue " + m_path + " cannot be read");
        return;
    }
    std::string bytes(kMaxFileBytes, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    readText(CString(bytes));
}

void MBusDeviceList::readText(const CString& text)
{
    m_devices.clear();
    m_count = 0;
    XmlDocument document;
    if (XMLHelper::loadFromText(document, text, XMLHelper::Damage::KeepBefore) != XMLHelper::XML_OK)
        trace("M-Bus device catalogue " + m_path + " damaged (" + document.getLastError() + ")");
    const XmlNode list = document.getDocumentElement();
    if (!list || list.getNodeName() != "DeviceList")
        return;
    for (XmlNode entry = nextChild(list, XmlNode(), "Device"); entry; entry = nextChild(list, entry, "Device")) {
        MBusDevice device;
        device.configId = entry.getAttribute("ConfigID");
        XmlNode position;
        for (const auto& [name, member] : kChildren) {
            // A child that is missing leaves the position and an empty field.
            if (const XmlNode child = nextChild(entry, position, name)) {
                position = child;
                device.*member = characterData(child);
            }
        }
        m_devices.push_back(device);
    }
    m_count = static_cast<int>(m_devices.size());
}

const MBusDevice* MBusDeviceList::device(int index)
{
    if (index >= m_count)
        readFile();
    if (index < 0 || index >= m_count)
        return nullptr;
    return &m_devices[static_cast<std::size_t>(index)];
}

CString MBusDeviceList::field(int index, CString MBusDevice::*member)
{
    const MBusDevice* found = device(index);
    return found ? found->*member : CString();
}

CString MBusDeviceList::getDeviceLine(int index, bool offeredOnly)
{
    if (index == -1)
        return CString();
    const MBusDevice* found = device(index);
    if (!found || (offeredOnly && found->contemporary != "true"))
        return CString();
    return column(found->configId, 4) + column(found->meter, 25) + column(found->medium, 6) +
           found->valueSelectionInfo;
}

int MBusDeviceList::findByConfigId(const CString& configId)
{
    if (m_count <= 0)
        readFile();
    for (int i = 0; i < m_count; ++i)
        if (m_devices[static_cast<std::size_t>(i)].configId == configId)
            return i;
    return -1;
}

CString MBusDeviceList::getDeviceLineByConfigId(const CString& configId)
{
    const int index = findByConfigId(configId);
    return index < 0 ? CString() : getDeviceLine(index, false);
}
