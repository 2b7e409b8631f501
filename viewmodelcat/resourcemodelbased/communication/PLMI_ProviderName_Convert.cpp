#include "viewmodelcat/resourcemodelbased/communication/PLMI_ProviderName_Convert.h"

#include "base/CAppRegistry.h"
#include "base/Conversion.h"
#include "base/FileString.h"
#include "base/GeneralFileInfo.h"
#include "base/StreamReader.h"

SingletonSlot<PLMI_ProviderName_Convert> PLMI_ProviderName_Convert::s_slot;

PLMI_ProviderName_Convert* PLMI_ProviderName_Convert::getInstance()
{
    return s_slot.getOrCreate([] { return new PLMI_ProviderName_Convert; });
}

void PLMI_ProviderName_Convert::deleteInstance()
{
    s_slot.destroy();
}

PLMI_ProviderName_Convert::PLMI_ProviderName_Convert()
{
    readFile(getFilePath());
}

CString PLMI_ProviderName_Convert::getFilePath()
{
    CString name = CAppRegistry().readString(kSection, kFileKey, kDefaultFileName);
    if (name.IsEmpty())
        name = kDefaultFileName;
    return FileString(name, CString(), CString(), CString(), "plm", CString(), true, DefaultFolderKind::ProgramFolder);
}

void PLMI_ProviderName_Convert::reload(const CString& path)
{
    m_names.clear();
    readFile(path);
}

void PLMI_ProviderName_Convert::readFile(const CString& path)
{
    GeneralFileInfo file(path);
    file.setFormatName(kFormatName);
    if (!file.openForReadingDefault() || file.getInputStream() == nullptr)
        return;
    {
        // The reader puts the stream back where it stopped: before closing.
        StreamReader reader(*file.getInputStream());
        const CString endMarker = file.getEndMarker();
        for (;;) {
            const CString code = reader.getToken();
            if ((code.IsEmpty() && reader.isEof()) || code == endMarker)
                break;
            CString name = reader.getToken();
            const bool last = name == endMarker;
            if (last)
                name.Empty();
            m_names[static_cast<std::uint32_t>(stringToLong(code))] = name;
            if (last)
                break;
        }
    }
    file.close();
}

CString PLMI_ProviderName_Convert::getProviderName(std::uint32_t code) const
{
    const auto found = m_names.find(code);
    return found != m_names.end() ? found->second : CString();
}
