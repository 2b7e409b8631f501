#pragma once
// The in-memory description of one meter or meter type: its COSEM objects
// in order, the indexes that find them by name, the rules that check their
// values, the header of its file, its view-mask names and descriptive
// attributes, and on demand the meter query object. Documents own one each;
// everything else holds plain pointers to it.
//
// Replacing the object set (reading a body, building from a model) empties
// all three indexes and drops the meter query object before the objects go,
// so no index entry or query outlives the objects it points at.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <vector>

#include "base/AdvSubject.h"
#include "base/Conversion.h"
#include "base/ErrorHandlerInterface.h"
#include "base/StringKey.h"
#include "base/TByValueList.h"
#include "base/TByValueMap.h"
#include "base/TOptionalByValue.h"
#include "base/Trace.h"
#include "base/Tracer.h"
#include "dbinterfacecat/DBObjectMgmt.h"
#include "devicedescriptioncat/DD_Object_Element.h"
#include "meterinterfacecat/morivacat/DeviceDescInfo.h"
#include "meterinterfacecat/morivacat/DeviceDescriptionBase.h"
#include "meterinterfacecat/morivacat/MeterInterfaceMgmt.h"
#include "meterinterfacecat/morivacat/MorivaPartTree.h"
#include "meterinterfacecat/morivacat/RuleBase.h"
#include "platform/CString.h"
#include "platform/Types.h"

class AdvObserver;
class DD_Helper;
class DD_ObjectsFilter;
class DLMS_Data;
class DLMS_ResponseElement;
class DLMS_Interface;
class MorivaByRefList;
class MorivaMember;
class DD_LoopVisitor;
class LogicalModel;
class MorivaArray;
class StringList;
class MorivaAttributeFilter;
class ObjectInfo;
class PersistentDeviceDescDataInterface;
class PhysicalModel;
class StreamReader;

class DeviceDescription : public MorivaPartTree,
                          public DBObjectMgmt,
                          public ErrorHandlerInterface,
                          public AdvSubject,
                          public DeviceDescriptionBase {
public:
    static constexpr const char* kErrorCategory = "DeviceDescriptionCat";
    static constexpr const char* kTracerName = "MeterInterfaceCat";
    static constexpr const char* kSectionName = "DeviceDescr";
    static constexpr const char* kBodyKeyword = "device_model_device_description";
    static constexpr const char* kBodyVersion = "V_1_0_0";
    static constexpr const char* kKindKey = "KindOfDeviceDescription";
    static constexpr const char* kKindLogical = "logical";
    static constexpr const char* kKindPhysical = "physical";
    static constexpr const char* kRuleInterfacePrefix = "RuleInterfacePart";
    // The logical model id of second-generation descriptions.
    static constexpr const char* kSecondGenerationModelId = "Param21";
    // A logical model whose name holds this designation gets text values in
    // its string registers.
    static constexpr const char* kStringRegisterModel = "NVR560";
    static constexpr int kRestrictionMaskLayer = 0;
    static constexpr int kArticleMaskLayer = 2;
    static constexpr int kDeviceTypeMaskLayer = 5;
    // Older bodies without a view-mask list have this many layers.
    static constexpr int kDefaultMaskLayers = 7;
    // More objects than a model can hold make a body unreadable.
    static constexpr int kMaxObjectCount = 0xFFFF;

    // The settings of the meter interface are read from the registry when
    // none are given; either way they are gone when the constructor returns.
    explicit DeviceDescription(std::unique_ptr<MeterInterfaceMgmt> settings = nullptr, bool traceAppend = false);
    ~DeviceDescription() override;

    // --- MorivaPartTree: see the path forms at findPart in the source.
    MorivaPart* findPart(const CString& path) override;

    // --- the file body (format of the device-description file)
    virtual void writeToStream(std::ostream& out);
    // Replaces name, flags and view masks; with objects also the object set.
    virtual void readFromReader(StreamReader& reader, bool withObjects);
    virtual void readFromStream(std::istream& in, bool withObjects);
    virtual CString getSectionName() const { return kSectionName; }
    virtual bool differs(DeviceDescription* other) { return !isEqual(other); }
    // Copies the values of a description of the same logical model; a
    // mismatch is only traced.
    virtual void assignValues(DeviceDescription* other);
    // Copies the values of a description of another model by object and
    // attribute name; adds to dropped each part of other that this one
    // lacks or cannot take ("OBJ01", "OBJ01.Attribute"). Parts only this
    // one has keep their values.
    void assignValuesByName(const DeviceDescription& other, StringList& dropped);
    virtual bool isEqual(DeviceDescription* other);
    virtual void writeDesignations(std::ostream& out);
    virtual void readWithTemplateRule(std::istream& in);
    virtual void readWithTemplateRuleFromReader(StreamReader& reader);
    virtual void readComplete(std::istream& in);
    virtual void readCompleteFromReader(StreamReader& reader);
    // The values of objects already there, from an object text stream.
    virtual void loadObjectValues(StreamReader& reader);
    // Skips to the body keyword inside another document and reads the body.
    virtual void readEmbedded(StreamReader& reader);

    // --- ErrorHandlerInterface: also the errors of the rules. A lower
    // layer's failure (the database's, the meter's) is told in its words:
    // the description's error 1 that carries it has none of its own.
    void resetError() override;
    CString getErrorText(ErrorTextModule module = nullptr) const override { return getSpecificErrorText(module); }
    CString getDetailText() const override { return getSpecificDetailText(); }

    // --- DBObjectMgmt
    bool store(bool onlyHeader) override;
    bool load(bool onlyHeader) override;
    bool writeToFile(ObjectInfo& info) override;
    bool readFromFile(ObjectInfo& info) override;
    bool open(bool onlyHeader) override;
    int getPersistenceId() const override { return m_persistenceId; }
    CString getDataSetName() const override { return m_name; }

    // --- DeviceDescriptionBase: lookups ignore letter case
    MorivaObject* getObject(int index) const override;
    int getObjectCount() const override { return m_objects.getCount(); }
    MorivaObject* findObjectByName(const CString& name) const override;
    MorivaAttribute* findAttribute(const CString& objectName, const CString& attributeName) const override;
    MorivaMember* findMember(const CString& objectName, const CString& memberName) const override;
    MorivaPart* findPartByIndex(const CString& objectName, const CString& memberName, int n) const override;
    MorivaPart* findPartByPath(const CString& objectName, const CString& memberName,
                               const CString& path) const override;
    bool hasObject(const CString& name) const override { return getObjectIndex(name) >= 0; }
    bool hasAttribute(const CString& objectName, const CString& attributeName) const override;
    bool hasPart(const CString& objectName, const CString& attributeName, int n) const override;
    bool locateObject(const MorivaObject* object, int& objectIndex) const override;
    bool locateAttribute(const MorivaAttribute* attribute, int& objectIndex, int& attributeIndex) const override;
    bool locatePart(const MorivaPart* part, int& objectIndex, int& attributeIndex, int& leaf) const override;
    Tracer* getTracer() const override { return &m_tracer; }

    // --- the object set
    MorivaAttribute* getAttribute(int objectIndex, int attributeIndex) const;
    // Appends and registers; returns 0.
    int addObject(MorivaObject* object);
    // Empties the indexes and registers every object again, in order.
    void rebuildIndex();
    // Deletes the objects from the index on (those a read that was ended
    // did not reach); the rest stay registered.
    void removeObjectsFrom(int index);
    // Every attribute not named by the filter (all without one) gets its
    // default value; true when every reset succeeded.
    bool resetValues(const MorivaAttributeFilter* exclusions);

    // The object's name and its index in digits; -1 when neither is known.
    int getObjectIndex(const CString& name) const;
    MorivaObject* findObjectByShortName(WORD baseAddress) const;
    // Letter case counting.
    MorivaObject* findObjectByLogicalName(const CString& text) const;
    // A number, or the name of an object (letter case counting); -1.
    int parseObjectIndex(const CString& text) const;

    // --- flags over all objects
    void setFlagsOnAllObjects(DWORD mask);
    void clearFlagsOnAllObjects(DWORD mask, bool notify);
    bool hasFlagsOnAnyObject(DWORD mask) const;
    void clearFlagged();
    void clearTouched();
    bool isTouched() const;
    void clearFieldParam();

    // --- rules and consistency
    RuleList& getRuleList() { return m_rules; }
    // Evaluates the rules until one fails; the result becomes Consistent.
    bool checkRules();
    void setRulesConsistent(bool value);
    void setModelsConsistent(bool value);
    // A Boolean attribute found again as findAttribute("RuleInterfacePart",
    // name); the observer watches its value.
    MorivaAttribute* addRuleInterfacePart(const CString& name, AdvObserver* observer);

    // --- visiting
    void accept(DD_LoopVisitor* visitor);

    // --- models (creation from logical and physical models)
    bool createFromLogicalModel(const CString& modelName, bool applyDefaults);
    bool createFromPhysicalModel(const CString& modelName);
    // A version-2 default-value file.
    bool applyDefaultValues(const CString& fileName);
    LogicalModel* getLogicalModel() const { return m_logicalModel; }
    PhysicalModel* getPhysicalModel() const { return m_physicalModel; }
    CString getPhysicalModelName() const { return m_physicalModelName; }

    // --- meter access, over a DLMS layer held by the caller for the call
    // What a whole read tells while it runs, on the reading thread: before
    // each object, its index of the object count; false ends the read there.
    using ReadProgress = std::function<bool(int index, int count, const MorivaObject& object)>;
    // Reads every object with an even short-name base.
    void readFromMeter(DLMS_Interface* interface, bool selective, bool markMode,
                       const ReadProgress& progress = ReadProgress());
    // The flagged members, or the touched ones when flaggedOnly is false.
    void writeToMeter(DLMS_Interface* interface, int ignored, bool flaggedOnly);
    // The members marked for reading back; by read group for "Z45".
    void readMarkedMembers(DLMS_Interface* interface);
    // The members marked for writing (transfer mark 0x2) of one write pass,
    // 1 to 10: those of that phase, a member without one in pass 1.
    void writeMarkedObjects(DLMS_Interface* interface, int pass);
    // Every member marked for writing, in one queue.
    void writeDescription(DLMS_Interface* interface);
    // Whether the association's level (a mask with its bit) may write every
    // member marked for writing, by the members' write rights; when not,
    // first is the first object refused and needed the levels that would
    // do (0 when none would).
    bool checkWriteAccess(MorivaObject*& first, WORD& needed, DLMS_Interface* interface, WORD levelMask);
    // kAllMembers takes services too. The caller deletes the list.
    static constexpr DWORD kAllMembers = 0x400;
    MorivaByRefList* collectMembers(DWORD selection, DWORD mask, BYTE group);
    // One queue of reads or writes of the members, in list order.
    void sendCommandQueue(DLMS_Interface* interface, MorivaByRefList* members, bool read);
    // Reads the object's attributes (the marked ones when selective) through
    // the command queue, as a logical-name association asks them.
    void readObjectByLogicalName(DLMS_Interface* interface, MorivaObject& object, bool selective, bool markMode);
    CString readFirmwareVersion(DLMS_Interface* interface);
    CString readDeviceId(DLMS_Interface* interface);
    // True when the write rights meet the access-level mask.
    bool getMinimalAccessRights(WORD& readRights, WORD& writeRights, DLMS_Interface* interface, WORD levelMask);
    bool checkVaaAccessLists();
    // A data-access result of the meter as error 21..29.
    void setAccessError(BYTE result, const CString& text);
    static DWORD accessErrorCode(BYTE result);
    // The words of that error.
    static CString accessErrorText(BYTE result);
    // The activation time written after a redirected calendar write.
    ByteArray getCalendarActivationTime() const;

    // Replaces the objects by those of the meter's association view; true
    // when the description holds an error afterwards. The current
    // association's object holds the object list as it was read.
    bool createFromAssociationView(DLMS_Interface* interface, DD_ObjectsFilter* filter, bool manufacturerSpecific);
    // Whether the object's attribute (index from 0) is the object list of
    // the current association, which the description is made of.
    bool isCurrentObjectList(const MorivaObject& object, int attributeIndex) const;
    // The entries of the object list of the meter's current association,
    // read anew and appended to entries; the objects stay as they are.
    // False, with the error held, when it could not be read.
    bool readCurrentObjectList(DLMS_Interface* interface, DD_Object_Element_List& entries);
    // The association in which the objects were last found to be those of
    // the meter on the line (DLMS_Interface::getAssociationNumber); 0 since
    // they were made otherwise or read from a file.
    std::uint64_t getMeterAssociation() const { return m_meterAssociation; }
    void setMeterAssociation(std::uint64_t association) { m_meterAssociation = association; }
    // A name the meter reports (logical device name, software id) becomes
    // the description's name, and so its file name, only when it is a safe
    // file-name text; otherwise error 16 and the name stays.
    bool setNameFromMeter(const CString& name);

    // --- descriptive attributes
    CString getName() const { return m_name; }
    void setName(const CString& name) { m_name = name; }
    CString getLogicalModelId() const { return m_logicalModelId; }
    void setLogicalModelId(const CString& id) { m_logicalModelId = id; }
    bool isSecondGeneration() const { return m_logicalModelId == kSecondGenerationModelId; }
    CString getTreeType() const { return m_treeType; }
    // "Ppara" and "Rpara" in any letter case are stored in that form.
    void setTreeType(const CString& treeType);
    bool isArticle() const { return m_article != 0; }
    void setArticle(bool value) { m_article = value ? 1 : 0; }
    bool isTemplate() const { return m_template != 0; }
    void setTemplate(bool value) { m_template = value ? 1 : 0; }
    bool isConsistent() const { return m_consistent != 0; }
    void setConsistent(bool value) { m_consistent = value ? 1 : 0; }
    bool isLocked() const { return m_locked != 0; }
    void setLocked(bool value) { m_locked = value ? 1 : 0; }
    bool isModified() const { return m_modified != 0; }
    void setModified(bool value) { m_modified = value ? 1 : 0; }
    void setPersistenceId(int id) { m_persistenceId = id; }
    int getType() const { return m_type; }
    void setType(int type) { m_type = type; }
    WORD getUpdateVersion() const { return m_updateVersion; }
    void setUpdateVersion(WORD version) { m_updateVersion = version; }
    std::int64_t getCreationTime() const { return m_creationTime; }
    void setCreationTime(std::int64_t time) { m_creationTime = time; }
    std::int64_t getModificationTime() const { return m_modificationTime; }
    void setModificationTime(std::int64_t time) { m_modificationTime = time; }
    CString getCreatorName() const { return m_creatorName; }
    void setCreatorName(const CString& name) { m_creatorName = name; }
    CString getModifierName() const { return m_modifierName; }
    void setModifierName(const CString& name) { m_modifierName = name; }
    BYTE getCalendarActivationVariant() const { return m_calendarActivationVariant; }
    void setCalendarActivationVariant(BYTE variant) { m_calendarActivationVariant = variant; }
    CString getResetValueList() const { return m_resetValueList; }
    void setResetValueList(const CString& list) { m_resetValueList = list; }
    CString getDeviceId() const { return m_deviceId; }
    void setDeviceId(const CString& id) { m_deviceId = id; }
    CString getFirmwareVersion() const { return m_firmwareVersion; }
    void setFirmwareVersion(const CString& version) { m_firmwareVersion = version; }
    WORD getAssociationShortName() const { return m_associationShortName; }
    BYTE getManufacturerSpecific() const { return m_manufacturerSpecific; }

    // --- view masks, one name per layer
    int getViewMaskCount() const { return static_cast<int>(m_viewMaskNames.size()); }
    bool getViewMaskName(CString& name, int layer) const;
    CString getViewMaskNameAt(int layer) const;
    CString getRestrictionViewMaskName() const { return getViewMaskNameAt(kRestrictionMaskLayer); }
    CString getArticleViewMaskName() const { return getViewMaskNameAt(kArticleMaskLayer); }
    CString getDeviceTypeViewMaskName() const { return getViewMaskNameAt(kDeviceTypeMaskLayer); }
    // Pads the list with empty names up to the layer; always true.
    bool setViewMaskName(const CString& name, int layer);

    DeviceDescInfo& getFileInfo() { return m_fileInfo; }
    DD_Object_Element_List& getElementList() { return m_elementList; }

    // --- catalogue fields: filled before the description is stored, read by
    // the data interface
    void updateCatalogueFields();
    // 1 article, 2 template, 0 otherwise.
    int getCatalogueType() const { return m_catalogueType; }
    CString getMeterTypeText() const { return m_meterTypeText; }
    CString getSoftwareText() const { return m_softwareText; }
    CString getFacePlateText() const { return m_facePlateText; }
    CString getCuSoftwareText() const { return m_cuSoftwareText; }
    CString getVoltageText() const { return m_voltageText; }
    CString getCurrentText() const { return m_currentText; }
    CString getLabelText() const { return m_labelText; }
    int getFamilyIndex() const { return m_familyIndex; }
    int getCountryCode() const { return m_countryCode; }

    // Made on first use.
    DD_Helper* getHelper();
    // Classifies the meter family again.
    void refreshHelper();

private:
    // Drops the meter query object and empties the indexes, then deletes
    // every object; the rule-interface attributes stay findable.
    void clearObjects();
    void registerObject(MorivaObject* object, int index);
    void registerAttributes(MorivaObject* object);
    void registerMembers(MorivaObject* object);
    void registerRuleInterfaceParts();
    void appendAndRegister(MorivaObject* object);
    // The object count of a body, or -1 (error 10) when it is no count.
    int readObjectCount(StreamReader& reader);
    void readObjects(StreamReader& reader, int count);
    // The current association's object, once the objects are made, takes
    // the object list as the meter sent it.
    void takeReadObjectList(const DLMS_Data& list);
    // An object of the current association as the layer reaches it, its
    // object list not read yet (the layer's command queue emptied).
    std::unique_ptr<MorivaObject> makeCurrentAssociation(DLMS_Interface& interface) const;
    // Reads the association object's object list into it; the list as the
    // meter sent it goes to sent. Null when the value is no array.
    MorivaArray* readObjectList(MorivaObject& association, DLMS_Interface* interface,
                                std::unique_ptr<DLMS_Data>& sent);
    // A failed database operation: the database error becomes the cause of
    // error 1.
    bool reportDatabaseFailure();
    bool loadFromDatabase(bool onlyHeader, bool openForEditing);
    void addClassDescriptionError();
    // Connects when the association is not up.
    void connectIfNeeded(DLMS_Interface* interface);
    // Error 1 with the layer's error as cause, when it holds one.
    bool takeInterfaceError(DLMS_Interface* interface, const CString& text = CString());
    // Result k of the run for the member whose command went to address.
    void evaluateResponse(DLMS_Interface* interface, MorivaMember* member, int k, WORD address, bool read);
    // A calendar's activation: where the meter did not take it, each of its
    // active members written to the passive set says so; where it did, the
    // activation member of the list takes the time written and says so.
    void tellActivation(const DLMS_ResponseElement* activation, const std::vector<MorivaMember*>& actives,
                        MorivaMember* activationMember, const ByteArray& activationTime);
    // The rights from the VAA words of the object "SecurityAccess".
    void evaluateSecurityObject(int mode, const std::vector<int>& lists, bool securityUsed, WORD& readRights,
                                WORD& writeRights, DLMS_Interface* interface);

    WORD m_associationShortName = 0xFA00;
    std::uint64_t m_meterAssociation = 0;
    BYTE m_manufacturerSpecific = 1;
    TByValueList<MorivaObject> m_objects;
    TOptionalByValue<Trace> m_traceFile;
    mutable Tracer m_tracer;
    LogicalModel* m_logicalModel = nullptr;
    DeviceDescInfo m_fileInfo;
    RuleList m_rules;
    TByValueMap<StringKey, int, 1> m_nameIndex;
    PhysicalModel* m_physicalModel = nullptr;
    TByValueMap<StringKey, MorivaAttribute, 0> m_attributeIndex;
    DD_Object_Element_List m_elementList;
    TByValueList<MorivaAttribute> m_ruleInterfaceParts;
    TByValueMap<StringKey, MorivaMember, 0> m_memberIndex;
    std::vector<CString> m_viewMaskNames;
    CString m_physicalModelName = "Initial value";
    BYTE m_modified = 0;
    CString m_deviceId;
    CString m_firmwareVersion;
    TOptionalByValue<DD_Helper> m_helper;
    CString m_name;
    BYTE m_article = 0;
    BYTE m_template = 0;
    BYTE m_consistent = 1;
    CString m_logicalModelId;
    CString m_treeType;
    int m_persistenceId = 0;
    std::int64_t m_creationTime = 0;
    std::int64_t m_modificationTime = 0;
    BYTE m_locked = 0;
    CString m_creatorName;
    CString m_modifierName;
    int m_type = -1;
    WORD m_updateVersion = 0;
    CString m_resetValueList;
    BYTE m_calendarActivationVariant = 1;
    BYTE m_modelsConsistent = 1;
    BYTE m_rulesConsistent = 1;
    PersistentDeviceDescDataInterface* m_dataInterface = nullptr;
    int m_catalogueType = 0;
    CString m_meterTypeText;
    CString m_softwareText;
    CString m_facePlateText;
    CString m_cuSoftwareText;
    CString m_voltageText;
    CString m_currentText;
    CString m_labelText;
    int m_familyIndex = -1;
    int m_countryCode = 0;
};

// False without a description; else whether the text before the path's
// first "." names one of its objects.
bool isObjectInDescription(const CString& path, const DeviceDescription* description);
