// Converters, physical description files, production files and the
// second-generation trees of the application object.
#include "app/documents/ApplicationObject.h"
#include "devicedescriptioncat/DDObjectInfo.h"
#include "devicedescriptioncat/DeviceDescription.h"
#include "lpmconvertercat/DDClassConverter.h"
#include "lpmconvertercat/DDConverter.h"

DDConverter* ApplicationObject::getConverter(const CString&, const CString&, AdvObserver*, int) { return nullptr; }
DDConverter* ApplicationObject::getWorkingCopyConverter(const CString&, const CString&, AdvObserver*, int) { return nullptr; }
DDClassConverter* ApplicationObject::getClassConverter(const CString&, DeviceDescription*, AdvObserver*) { return nullptr; }
DDClassConverter* ApplicationObject::findClassConverter(const CString&) const { return nullptr; }
void ApplicationObject::clearConverters() { m_converters.clear(); }
void ApplicationObject::getConverterNames(StringList&) const {}
DeviceDescription* ApplicationObject::getPhysicalDescription(const CString&, int) { return nullptr; }
CString ApplicationObject::buildParamTreeName(const CString& treeType, DeviceDescription*) { return "Param21_" + treeType; }
bool ApplicationObject::readDescriptionKind(DDObjectInfo*, CString&, CString&, CString&, bool, bool& d) { d = false; return false; }
bool ApplicationObject::checkProductionFile(DDObjectInfo*, CString&, CString&, CString&, CString&, CString&) { return false; }
bool ApplicationObject::loadPhysicalDescription(DDObjectInfo*, bool) { return false; }
bool ApplicationObject::convertPhysicalDescription(DDObjectInfo*, bool) { return false; }
bool ApplicationObject::loadProductionFile(DDObjectInfo*, const CString&, const CString&, const CString&) { return false; }
bool ApplicationObject::loadParamTreeDefaults(DeviceDescription*, const CString&) { return false; }
bool ApplicationObject::applyTreeDefaultFiles() { return true; }
bool ApplicationObject::copyConfigurationId(const CString&, const CString&, bool) { return false; }
bool ApplicationObject::loadParamTree() { return false; }
bool ApplicationObject::reloadParamTree() { return false; }
void ApplicationObject::setSoftwareIdAndTreeType(const CString&, const CString&) {}
bool ApplicationObject::storeProductionFile(DDObjectInfo*, const CString&, bool) { return false; }
DeviceDescription* ApplicationObject::makeWorkingCopy() { return nullptr; }
bool ApplicationObject::adoptValuesFrom(ApplicationObject&) { return false; }
