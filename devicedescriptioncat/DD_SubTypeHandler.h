#pragma once
// Creates the objects of a meter's association view. Objects of the maker's
// own classes need their subtype and own class version before their class
// can be chosen; those are read from the meter in one queue first.
#include "platform/CString.h"
#include "platform/Types.h"

class DD_Object_Element;
class DD_Object_Element_List;
class DD_ObjectsFilter;
class DLMS_Interface;
class DeviceDescription;
class MorivaClassDescr;
class Tracer;

class DD_SubTypeHandler {
public:
    static constexpr WORD kClassIdLimit = 8192;

    DD_SubTypeHandler(DeviceDescription* description, DLMS_Interface* interface, int elementCount,
                      DD_Object_Element_List* elements, bool manufacturerSpecific, DD_ObjectsFilter* filter,
                      Tracer* tracer);
    DD_SubTypeHandler(const DD_SubTypeHandler&) = delete;
    DD_SubTypeHandler& operator=(const DD_SubTypeHandler&) = delete;
    virtual ~DD_SubTypeHandler() = default;

    void run();
    void addSubTypeCommands(const DD_Object_Element& element);
    void createObjects();
    // The next response value; false (value 0) past the end. The index
    // advances in every case.
    bool takeNextValue(int& index, WORD& value);

private:
    bool isAccepted(const DD_Object_Element& element) const;
    void queueRead(WORD address, const char* what, const DD_Object_Element& element);
    void trace(const CString& text) const;

    DeviceDescription* m_description;
    DLMS_Interface* m_interface;
    DD_ObjectsFilter* m_filter;
    DD_Object_Element_List* m_elements;
    bool m_manufacturerSpecific;
    int m_elementCount;
    Tracer* m_tracer;
    const WORD m_classIdLimit = kClassIdLimit;
};
