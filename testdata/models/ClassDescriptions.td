TypeDescription_Version_V_1_0 
"" 
TypeDescription 
Begin_Additional_Declaration 
End_Additional_Declaration 
Begin MorivaDescrManager 
Type Service AnyService 	Any 

Type Struct PppAuthentication 	
 	"user_name" 	OctetString 	
 	"password" 	PasswordOctetString 	
End 	 

Type Array AnyList	 of 	Any 

Type Reserved ReservedSlot 

Type Struct WeekProfile 	
 	"week_profile_name" 	OctetString 	
 	"monday" 	UInt8 	
 	"tuesday" 	UInt8 	
 	"wednesday" 	UInt8 	
 	"thursday" 	UInt8 	
 	"friday" 	UInt8 	
 	"saturday" 	UInt8 	
 	"sunday" 	UInt8 	
End 	 

Type Service LongService 	Int16 

Type Array ProfileBuffer	 of 	Any 

Type Array OctetStringList	 of 	OctetString 

Type Array UInt8List	 of 	UInt8 

Type Struct ImageBlock 	
 	"image_block_number" 	UInt32 	
 	"image_block_value" 	OctetString 	
End 	 

Type Struct ImageToActivateEntry 	
 	"image_to_activate_size" 	UInt32 	
 	"image_to_activate_identification" 	OctetString 	
 	"image_to_activate_signature" 	OctetString 	
End 	 

Type Struct IECCommandW1 	
 	"Command" 	VisibleString 	
 	"Code" 	VisibleString 	
 	"Data" 	VisibleString 	
 	"Answer" 	VisibleString 	
End 	 

Type Struct SpecialDayEntry 	
 	"Index" 	UInt16 	
 	"Date" 	DateOctetString 	
 	"DayId" 	UInt8 	
End 	 

Type Struct LogicalUTC2 	
 	"Year" 	UInt16 	
 	"Month" 	UInt8 	
 	"Day" 	UInt8 	
 	"Hour" 	UInt8 	
 	"Minute" 	UInt8 	
 	"Second" 	UInt8 	
 	"ValidDate" 	UInt8 	
 	"ValidTime" 	UInt8 	
 	"ClockStatus" 	UInt8 	
 	"Deviation" 	Int16 	
 	"ValidDeviation" 	UInt8 	
 	"DayOfWeek" 	UInt8 	
 	"Season" 	UInt8 	
 	"WeekNumber" 	UInt8 	
End 	 

Type Struct ProfileDateTime 	
 	"Year" 	UInt16 	
 	"Month" 	UInt8 	
 	"Day" 	UInt8 	
 	"Hour" 	UInt8 	
 	"Minute" 	UInt8 	
 	"Second" 	UInt8 	
 	"ValidDate" 	Boolean 	
 	"ValidTime" 	Boolean 	
End 	 

Type Struct ScriptReference 	
 	"script_logical_name" 	OctetString 	
 	"script_selector" 	UInt16 	
End 	 

Type Struct OctetStringPair 	
 	"First" 	OctetString 	
 	"Second" 	OctetString 	
End 	 

Type Struct LimiterActions 	
 	"action_over_threshold" 	ScriptReference 	
 	"action_under_threshold" 	ScriptReference 	
End 	 

Type Struct QosElement 	
 	"precedence" 	UInt8 	
 	"delay" 	UInt8 	
 	"reliability" 	UInt8 	
 	"peak_throughput" 	UInt8 	
 	"mean_throughput" 	UInt8 	
End 	 

Type Struct PppOption 	
 	"option_type" 	enum 	
 	"option_length" 	UInt8 	
 	"option_data" 	Any 	
End 	 

Type Array UInt32List	 of 	UInt32 

Type Struct SnObjectListElement 	
 	"base_name" 	Int16 	
 	"class_id" 	UInt16 	
 	"version" 	UInt8 	
 	"LogicalName" 	OctetString 	
End 	 

Type Struct StoredRegisterEntry 	
 	"Stored" 	enum 	
 	"Name" 	OctetString 	
End 	 

Type Struct ImageTransferInitiate 	
 	"image_identifier" 	OctetString 	
 	"image_size" 	UInt32 	
End 	 

Type Struct IECCommandR5 	
 	"Command" 	VisibleString 	
 	"Code" 	VisibleString 	
 	"Data" 	VisibleString 	
 	"Answer" 	VisibleString 	
End 	 

Type Struct GsmPin 	
 	"PIN" 	VisibleString 	
 	"Status" 	enum 	
End 	 

Type Array WeekProfileList	 of 	WeekProfile 

Type Struct SeasonProfile 	
 	"season_profile_name" 	OctetString 	
 	"season_start" 	UTC 	
 	"week_name" 	OctetString 	
End 	 

Type Service SpecialDayService 	SpecialDayEntry 

Type Struct LevelEntry 	
 	"Level" 	UInt16 	
 	"Name" 	VisibleString 	
End 	 

Type Struct LogicalUTC 	
 	"Year" 	UInt16 	
 	"Month" 	UInt8 	
 	"Day" 	UInt8 	
 	"Hour" 	UInt8 	
 	"Minute" 	UInt8 	
 	"Second" 	UInt8 	
End 	 

Type Array Int64List	 of 	Int64 

Type Array UInt16List	 of 	UInt16 

Type Struct IECCommandReadWrite 	
 	"Command" 	VisibleString 	
 	"Code" 	VisibleString 	
 	"Data" 	VisibleString 	
 	"Answer" 	VisibleString 	
End 	 

Type Struct ActionSet 	
 	"action_up" 	ScriptReference 	
 	"action_down" 	ScriptReference 	
End 	 

Type Array ImageToActivateList	 of 	ImageToActivateEntry 

Type Struct IECCommandE2 	
 	"Command" 	VisibleString 	
 	"Code" 	VisibleString 	
 	"Answer" 	VisibleString 	
End 	 

Type Struct SapAssignmentEntry 	
 	"SAP" 	UInt16 	
 	"logical_device_name" 	OctetString 	
End 	 

Type Struct GsmNeighbourCells 	
 	"List" 	VisibleString 	
End 	 

Type Array SpecialDayList	 of 	SpecialDayEntry 

Type Struct ElementPlainDateTime 	
 	"Second" 	UInt8 	
 	"Minute" 	UInt8 	
 	"Hour" 	UInt8 	
 	"Day" 	UInt8 	
 	"Month" 	UInt8 	
 	"Year" 	UInt16 	
End 	 

Type Struct ProfileHeaderEntry 	
 	"LogicalName" 	OctetString 	
 	"AttributeIndex" 	UInt8 	
 	"VisibleName" 	VisibleString 	
 	"Scaler" 	Int32 	
 	"Active" 	Boolean 	
 	"Datatype" 	Any 	
 	"IdString" 	VisibleString 	
End 	 

Type Struct ObjectDefinition 	
 	"class_id" 	UInt16 	
 	"LogicalName" 	OctetString 	
End 	 

Type Array VisibleStringList	 of 	VisibleString 

Type Struct ScriptCall 	
 	"ScriptSelector" 	UInt16 	
 	"ScriptLogicalName" 	OctetString 	
End 	 

Type Struct MethodAccessItem 	
 	"method_id" 	Int8 	
 	"access_mode" 	Boolean 	
End 	 

Type Array SnObjectList	 of 	SnObjectListElement 

Type Struct ExecutionTimeEntry 	
 	"time" 	TimeOctetString 	
 	"date" 	DateOctetString 	
End 	 

Type Struct IECCommandReadout 	
 	"Command" 	VisibleString 	
 	"Answer" 	VisibleString 	
End 	 

Type Struct XDlmsContextInfo 	
 	"conformance" 	BitString 	
 	"max_receive_pdu_size" 	UInt16 	
 	"max_send_pdu_size" 	UInt16 	
 	"dlms_version_number" 	UInt8 	
 	"quality_of_service" 	Int8 	
 	"cyphering_info" 	OctetString 	
End 	 

Type Struct GsmInstallationMonitor 	
 	"ProviderPLMN" 	UInt32 	
 	"SignalRSSI" 	UInt8 	
 	"CellCount" 	UInt8 	
 	"GSMState" 	enum 	
End 	 

Type Array SeasonProfileList	 of 	SeasonProfile 

Type Service ObjectDefinitionService 	ObjectDefinition 

Type Service OctetStringService 	OctetString 

Type Struct ElementDateTime 	
 	"Second" 	UInt8 	
 	"Minute" 	UInt8 	
 	"Hour" 	UInt8 	
 	"Day" 	UInt8 	
 	"Month" 	UInt8 	
 	"Year" 	UInt16 	
 	"ValidDate" 	UInt8 	
 	"ValidTime" 	UInt8 	
 	"Season" 	UInt8 	
End 	 

Type Struct MethodAccessItem_v1 	
 	"method_id" 	Int8 	
 	"access_mode" 	enum 	
End 	 

Type Struct CaptureObjectDefinition 	
 	"class_id" 	UInt16 	
 	"LogicalName" 	OctetString 	
 	"attribute_Index" 	Int8 	
 	"data_index" 	UInt16 	
End 	 

Type Struct RingCounts 	
 	"nr_rings_in_window" 	UInt8 	
 	"nr_rings_out_of_window" 	UInt8 	
End 	 

Type Array ActionSetList	 of 	ActionSet 

Type Struct RegisterActMask 	
 	"mask_name" 	OctetString 	
 	"index_list" 	UInt8List 	
End 	 

Type Struct IECCommandW2 	
 	"Command" 	VisibleString 	
 	"Code" 	VisibleString 	
 	"Data" 	VisibleString 	
 	"Answer" 	VisibleString 	
End 	 

Type Struct AssociatedPartners 	
 	"client_SAP" 	Int8 	
 	"server_SAP" 	UInt16 	
End 	 

Type Struct IECProfileSelection 	
 	"FromValue" 	UTC 	
 	"ToValue" 	UTC 	
 	"NumberOfEntries" 	UInt32 	
 	"SelectedValues" 	VisibleStringList 	
End 	 

Type Struct EmergencyScript 	
 	"ScriptLogicalName" 	OctetString 	
 	"ScriptSelector" 	UInt16 	
End 	 

Type Struct AttributeAccessItem_v3 	
 	"attribute_id" 	Int8 	
 	"access_mode" 	enum 	
 	"access_selectors" 	Any 	
End 	 

Type Array ProfileHeader	 of 	ProfileHeaderEntry 

Type Array ObjectDefinitionList	 of 	ObjectDefinition 

Type Struct EmergencyProfile 	
 	"emergency_profile_id" 	UInt16 	
 	"emergency_activation_time" 	UTC 	
 	"emergency_duration" 	UInt32 	
End 	 

Type Struct ActionScript 	
 	"ActionUp" 	ScriptCall 	
 	"ActionDown" 	ScriptCall 	
End 	 

Type Struct AttributeAccessItem 	
 	"attribute_id" 	Int8 	
 	"access_mode" 	enum 	
 	"access_selectors" 	Any 	
End 	 

Type Array ExecutionTimeList	 of 	ExecutionTimeEntry 

Type Struct PresetAdjustingTime 	
 	"preset_time" 	UTC 	
 	"validity_interval_start" 	UTC 	
 	"validity_interval_end" 	UTC 	
End 	 

Type Struct IECCommandR2 	
 	"Command" 	VisibleString 	
 	"Code" 	VisibleString 	
 	"Data" 	VisibleString 	
 	"Answer" 	VisibleString 	
End 	 

Type Array IECAnswerTable	 of 	VisibleStringList 

Type Struct IECWriteData 	
 	"String" 	VisibleString 	
 	"Password" 	VisibleString 	
End 	 

Type Struct MethodAccessItem_v3 	
 	"method_id" 	Int8 	
 	"access_mode" 	enum 	
End 	 

Type Struct LoadProfileData 	
 	"Header" 	ProfileHeader 	
 	"Data" 	ProfileBuffer 	
 	"CapturePeriod" 	UInt32 	
 	"DateTimeFrom" 	ProfileDateTime 	
 	"DateTimeUntil" 	ProfileDateTime 	
 	"Selection" 	UInt8 	
 	"BlockSize" 	UInt32 	
 	"DLMSDeviceID" 	VisibleString 	
End 	 

Type Array OctetStringPairList	 of 	OctetStringPair 

Type Array MethodAccessList_v1	 of 	MethodAccessItem_v1 

Type Struct GprsQualityOfService 	
 	"default" 	QosElement 	
 	"requested" 	QosElement 	
End 	 

Type Array CaptureObjectList	 of 	CaptureObjectDefinition 

Type Struct IpOption 	
 	"IP_Option_Type" 	UInt8 	
 	"IP_Option_Length" 	UInt8 	
 	"IP_Option_Data" 	OctetString 	
End 	 

Type Struct IECCommandR6Profile 	
 	"Command" 	VisibleString 	
 	"Code" 	VisibleString 	
 	"Data" 	IECProfileSelection 	
 	"Header" 	VisibleStringList 	
 	"Answer" 	IECAnswerTable 	
 	"CapturePeriod" 	UInt32 	
End 	 

Type Struct IECCommandR5Profile 	
 	"Command" 	VisibleString 	
 	"Code" 	VisibleString 	
 	"Data" 	IECProfileSelection 	
 	"Header" 	VisibleStringList 	
 	"Answer" 	IECAnswerTable 	
 	"CapturePeriod" 	UInt32 	
End 	 

Type Service ImageInitiateService 	ImageTransferInitiate 

Type Struct IECProfileWrite 	
 	"FromValue" 	UTC 	
 	"ToValue" 	UTC 	
 	"Password" 	VisibleString 	
End 	 

Type Array LevelEntryList	 of 	LevelEntry 

Type Service LongUnsignedService 	UInt16 

Type Service EnumService 	enum 

Type Array ActionScriptList	 of 	ActionScript 

Type Array AttributeAccessList	 of 	AttributeAccessItem 

Type Struct IECCommandW5Profile 	
 	"Command" 	VisibleString 	
 	"Code" 	VisibleString 	
 	"Data" 	IECProfileWrite 	
 	"Answer" 	VisibleString 	
End 	 

Type Service SapAssignmentService 	SapAssignmentEntry 

Type Array MethodAccessList_v3	 of 	MethodAccessItem_v3 

Type Service DoubleLongUnsignedService 	UInt32 

Type Struct AccessRights_v1 	
 	"attribute_access" 	AttributeAccessList 	
 	"method_access" 	MethodAccessList_v1 	
End 	 

Type Struct RangeDescriptor 	
 	"RestrictingObject" 	CaptureObjectDefinition 	
 	"FromValue" 	OctetString 	
 	"ToValue" 	OctetString 	
 	"SelectedValues" 	CaptureObjectList 	
End 	 

Type Array IpOptionList	 of 	IpOption 

Type Struct ModemInitialisation 	
 	"request" 	OctetString 	
 	"response" 	OctetString 	
 	"delay_after_response" 	UInt16 	
End 	 

Type Service ImageBlockService 	ImageBlock 

Type Service RegisterActMaskService 	RegisterActMask 

Type Service PresetTimeService 	PresetAdjustingTime 

Type Service IntegerService 	Int8 

Type Array PppOptionList	 of 	PppOption 

Type Array RegisterActMaskList	 of 	RegisterActMask 

Type Struct DayProfileAction 	
 	"start_time" 	TimeOctetString 	
 	"script_logical_name" 	OctetString 	
 	"script_selector" 	UInt16 	
End 	 

Type Struct SnAccessRightsElement 	
 	"base_name" 	Int16 	
 	"attribute_access" 	AttributeAccessList 	
 	"method_access" 	MethodAccessList_v1 	
End 	 

Type Array AttributeAccessList_v3	 of 	AttributeAccessItem_v3 

Type Struct LnObjectListElement_v1 	
 	"class_id" 	UInt16 	
 	"version" 	UInt8 	
 	"LogicalName" 	OctetString 	
 	"access_rights" 	AccessRights_v1 	
End 	 

Type Struct ScalerUnit 	
 	"Scaler" 	Int8 	
 	"Unit" 	unit_enum 	
End 	 

Type Array SapAssignmentList	 of 	SapAssignmentEntry 

Type Struct IECCommandR1 	
 	"Command" 	VisibleString 	
 	"Code" 	VisibleString 	
 	"Data" 	UInt32 	
 	"Answer" 	VisibleString 	
End 	 

Type Struct ScriptAction 	
 	"service_id" 	enum 	
 	"class_id" 	UInt16 	
 	"LogicalName" 	OctetString 	
 	"index" 	Int8 	
 	"parameter" 	Any 	
End 	 

Type Array MethodAccessList	 of 	MethodAccessItem 

Type Struct IECCommandW5 	
 	"Command" 	VisibleString 	
 	"Code" 	VisibleString 	
 	"Data" 	IECWriteData 	
 	"Answer" 	VisibleString 	
End 	 

Type Array SnAccessRightsList	 of 	SnAccessRightsElement 

Type Array LnObjectList_v1	 of 	LnObjectListElement_v1 

Type Struct TimeWindow 	
 	"start_time" 	UTC 	
 	"end_time" 	UTC 	
End 	 

Type Service LnObjectService_v1 	LnObjectListElement_v1 

Type Array ScriptActionList	 of 	ScriptAction 

Type Struct AccessRights 	
 	"attribute_access" 	AttributeAccessList 	
 	"method_access" 	MethodAccessList 	
End 	 

Type Array TimeWindowList	 of 	TimeWindow 

Type Struct Script 	
 	"script_identifier" 	UInt16 	
 	"actions" 	ScriptActionList 	
End 	 

Type Struct LnObjectListElement 	
 	"class_id" 	UInt16 	
 	"version" 	UInt8 	
 	"LogicalName" 	OctetString 	
 	"access_rights" 	AccessRights 	
End 	 

Type Struct AccessRights_v3 	
 	"attribute_access" 	AttributeAccessList_v3 	
 	"method_access" 	MethodAccessList_v3 	
End 	 

Type Array ModemInitialisationList	 of 	ModemInitialisation 

Type Service LnObjectService 	LnObjectListElement 

Type Array ScriptList	 of 	Script 

Type Array LnObjectList	 of 	LnObjectListElement 

Type Struct LnObjectListElement_v3 	
 	"class_id" 	UInt16 	
 	"version" 	UInt8 	
 	"LogicalName" 	OctetString 	
 	"access_rights" 	AccessRights_v3 	
End 	 

Type Struct ValueDefinition 	
 	"class_id" 	UInt16 	
 	"LogicalName" 	OctetString 	
 	"attribute_Index" 	Int8 	
End 	 

Type Array LnObjectList_v3	 of 	LnObjectListElement_v3 

Type Array DayProfileActionList	 of 	DayProfileAction 

Type Struct ResetTime 	
 	"Time" 	OctetString 	
 	"Date" 	OctetString 	
End 	 

Type Struct DayProfile 	
 	"day_id" 	UInt8 	
 	"day_profile" 	DayProfileActionList 	
End 	 

Type Service LnObjectService_v3 	LnObjectListElement_v3 

Type Array ResetTimeList	 of 	ResetTime 

Type Array DayProfileList	 of 	DayProfile 

Class	 Data
 	 1	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Value" 	Any 	
end 

Class	 Register
 	 3	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Value" 	Any 	
 	"ScalerUnit" 	ScalerUnit 	
 	"reserved_1" 	ReservedSlot 	
 	"reserved_2" 	ReservedSlot 	
 	"reset" 	IntegerService 	ServiceFlag 	
end 

Class	 ExtendedRegister
 	 4	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Value" 	Any 	
 	"ScalerUnit" 	ScalerUnit 	
 	"Status" 	Any 	
 	"CaptureTime" 	UTC 	
 	"reserved_1" 	ReservedSlot 	
 	"reserved_2" 	ReservedSlot 	
 	"reset" 	IntegerService 	ServiceFlag 	
end 

Class	 DemandRegister
 	 5	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"CurrentAverageValue" 	Any 	
 	"LastAverageValue" 	Any 	
 	"ScalerUnit" 	ScalerUnit 	
 	"Status" 	Any 	
 	"CaptureTime" 	UTC 	
 	"StartTimeCurrent" 	UTC 	
 	"Period" 	UInt32 	
 	"NumberOfPeriods" 	UInt16 	
 	"reset" 	IntegerService 	ServiceFlag 	
 	"next_period" 	IntegerService 	ServiceFlag 	
end 

Class	 RegisterActivation
 	 6	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"RegisterAssignment" 	ObjectDefinitionList 	
 	"MaskList" 	RegisterActMaskList 	
 	"ActiveMask" 	OctetString 	
 	"reserved_1" 	ReservedSlot 	
 	"reserved_2" 	ReservedSlot 	
 	"add_register" 	ObjectDefinitionService 	ServiceFlag 	
 	"add_mask" 	RegisterActMaskService 	ServiceFlag 	
 	"delete_mask" 	OctetStringService 	ServiceFlag 	
end 

Class	 Clock
 	 8	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Time" 	UTC 	
 	"TimeZone" 	Int16 	
 	"Status" 	ClockStatus 	
 	"DaylightSavingsBegin" 	UTC 	
 	"DaylightSavingsEnd" 	UTC 	
 	"DaylightSavingsDeviation" 	Int8 	
 	"DaylightSavingsEnabled" 	Boolean 	
 	"ClockBase" 	ClockBaseEnum 	
 	"reserved_1" 	ReservedSlot 	
 	"reserved_2" 	ReservedSlot 	
 	"reserved_3" 	ReservedSlot 	
 	"adjust_to_quarter" 	IntegerService 	ServiceFlag 	
 	"adjust_to_measuring_period" 	IntegerService 	ServiceFlag 	
 	"adjust_to_minute" 	IntegerService 	ServiceFlag 	
 	"adjust_to_preset_time" 	IntegerService 	ServiceFlag 	
 	"preset_adjusting_time" 	PresetTimeService 	ServiceFlag 	
 	"shift_time" 	LongService 	ServiceFlag 	
end 

Class	 ScriptTable
 	 9	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Scripts" 	ScriptList 	
 	"reserved_1" 	ReservedSlot 	
 	"reserved_2" 	ReservedSlot 	
 	"execute" 	LongUnsignedService 	ServiceFlag 	
end 

Class	 Schedule
 	 10	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Entries" 	Any 	
 	"reserved_1" 	ReservedSlot 	
 	"reserved_2" 	ReservedSlot 	
 	"enable_disable" 	AnyService 	ServiceFlag 	
 	"insert" 	AnyService 	ServiceFlag 	
 	"delete" 	AnyService 	ServiceFlag 	
end 

Class	 AssociationSN_v0
 	 12	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ObjectList" 	SnObjectList 	
 	"reserved_1" 	ReservedSlot 	
 	"reserved_2" 	ReservedSlot 	
 	"read_by_logicalname" 	OctetStringService 	ServiceFlag 	
 	"get_attributes_and_services" 	OctetStringService 	ServiceFlag 	
 	"change_LLS_secret" 	OctetStringService 	ServiceFlag 	
 	"change_HLS_secret" 	OctetStringService 	ServiceFlag 	
 	"get_HLS_challenge" 	OctetStringService 	ServiceFlag 	
 	"reply_to_HLS_authentication" 	OctetStringService 	ServiceFlag 	
end 

Class	 AssociationSN_v2
 	 12	 Undefined	 2	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ObjectList" 	SnObjectList 	
 	"AccessRightsList" 	SnAccessRightsList 	
 	"SecuritySetupReference" 	OctetString 	
 	"read_by_logicalname" 	OctetStringService 	ServiceFlag 	
 	"reserved_1" 	ReservedSlot 	
 	"change_LLS_secret" 	OctetStringService 	ServiceFlag 	
 	"change_HLS_secret" 	OctetStringService 	ServiceFlag 	
 	"reserved_2" 	ReservedSlot 	
 	"reply_to_HLS_authentication" 	OctetStringService 	ServiceFlag 	
end 

Class	 AssociationLN_v1
 	 15	 Undefined	 1	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ObjectList" 	LnObjectList_v1 	
 	"AssociatedPartnersId" 	AssociatedPartners 	
 	"ApplicationContextName" 	Any 	
 	"XDlmsContextInfo" 	XDlmsContextInfo 	
 	"AuthenticationMechanismName" 	Any 	
 	"Secret" 	PasswordOctetString 	
 	"AssociationStatus" 	enum 	
 	"SecuritySetupReference" 	OctetString 	
 	"reply_to_HLS_authentication" 	OctetStringService 	ServiceFlag 	
 	"change_HLS_secret" 	OctetStringService 	ServiceFlag 	
 	"add_object" 	LnObjectService_v1 	ServiceFlag 	
 	"remove_object" 	LnObjectService_v1 	ServiceFlag 	
end 

Class	 SapAssignment
 	 17	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"SapAssignmentList" 	SapAssignmentList 	
 	"reserved_1" 	ReservedSlot 	
 	"reserved_2" 	ReservedSlot 	
 	"connect_logical_device" 	SapAssignmentService 	ServiceFlag 	
end 

Class	 ImageTransfer
 	 18	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ImageBlockSize" 	UInt32 	
 	"ImageTransferredBlocksStatus" 	BitString 	
 	"ImageFirstNotTransferredBlockNumber" 	UInt32 	
 	"ImageTransferEnabled" 	Boolean 	
 	"ImageTransferStatus" 	enum 	
 	"ImageToActivateInfo" 	ImageToActivateList 	
 	"reserved_1" 	ReservedSlot 	
 	"image_transfer_initiate" 	ImageInitiateService 	ServiceFlag 	
 	"image_block_transfer" 	ImageBlockService 	ServiceFlag 	
 	"image_verify" 	IntegerService 	ServiceFlag 	
 	"image_activate" 	IntegerService 	ServiceFlag 	
end 

Class	 ActivityCalendar
 	 20	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Calendar_name_active" 	OctetString 	
 	"Season_profile_active" 	SeasonProfileList 	
 	"Week_profile_table_active" 	WeekProfileList 	
 	"Day_profile_table_active" 	DayProfileList 	
 	"Calendar_name_passive" 	OctetString 	
 	"Season_profile_passive" 	SeasonProfileList 	
 	"Week_profile_table_passive" 	WeekProfileList 	
 	"Day_profile_table_passive" 	DayProfileList 	
 	"activate_passive_calendar_time" 	UTC 	
 	"activate_passive_calendar" 	IntegerService 	ServiceFlag 	
end 

Class	 RegisterMonitor
 	 21	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Thresholds" 	AnyList 	
 	"MonitoredValue" 	ValueDefinition 	
 	"Actions" 	ActionSetList 	
end 

Class	 IecHdlcSetup
 	 23	 Undefined	 1	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"CommSpeed" 	enum 	
 	"WindowSizeTransmit" 	UInt8 	
 	"WindowSizeReceive" 	UInt8 	
 	"MaxInfoFieldLengthTransmit" 	UInt16 	
 	"MaxInfoFieldLengthReceive" 	UInt16 	
 	"InterOctetTimeOut" 	UInt16 	
 	"InactivityTimeOut" 	UInt16 	
 	"DeviceAddress" 	UInt16 	
end 

Class	 AutoAnswer
 	 28	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Mode" 	enum 	
 	"ListeningWindow" 	TimeWindowList 	
 	"Status" 	enum 	
 	"NumberOfCalls" 	UInt8 	
 	"NumberOfRingsInWindow" 	RingCounts 	
end 

Class	 NvEventMasks
 	 10120	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"EventMask" 	VisibleString 	
 	"EventMaskCopy" 	VisibleString 	
 	"LinkMask" 	VisibleString 	
 	"Flags" 	UInt8List 	
 	"MissingVoltageDelayL1" 	UInt16 	
 	"MissingVoltageDelayL2" 	UInt16 	
 	"MissingVoltageDelayL3" 	UInt16 	
 	"MissingVoltageEventL1" 	UInt8 	
 	"MissingVoltageEventL2" 	UInt8 	
 	"MissingVoltageEventL3" 	UInt8 	
 	"TriggersIfSet" 	VisibleString 	
 	"TriggersIfCleared" 	VisibleString 	
end 

Class	 NvEventSource
 	 10121	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"State" 	UInt8 	
 	"LogDestination" 	UInt8 	
 	"Label" 	VisibleString 	
end 

Class	 NvRecovery
 	 10122	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"SimpleValueNum1" 	UInt16 	
 	"State" 	UInt8 	
end 

Class	 NvDemandReset
 	 10130	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ResetTimeStamps" 	OctetStringList 	
 	"PerformDemandReset" 	UInt8 	
 	"SynchronToMeasPeriod" 	UInt8 	
 	"MaxResetsPerMonth" 	UInt8 	
end 

Class	 TcpUdpSetup
 	 41	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"TcpUdpPort" 	UInt16 	
 	"IpReference" 	OctetString 	
 	"Mss" 	UInt16 	
 	"NbOfSimConn" 	UInt8 	
 	"InactivityTimeOut" 	UInt16 	
end 

Class	 MacAddressSetup
 	 43	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"MacAddress" 	OctetString 	
end 

Class	 GprsModemSetup
 	 45	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Apn" 	OctetString 	
 	"PinCode" 	UInt16 	
 	"QualityOfService" 	GprsQualityOfService 	
end 

Class	 NvResetSchedule
 	 10140	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"ResetTimeStamps" 	VisibleStringList 	
 	"InternalResetEnable" 	UInt8 	
 	"RecoveryAfterPowerFail" 	UInt8 	
 	"PerformDemandReset" 	UInt8 	
 	"MaxResetsPerMonth" 	UInt8 	
end 

Class	 NvAstroLocation
 	 10142	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"Latitude" 	Int32 	
 	"Longitude" 	Int32 	
end 

Class	 NvControlSignal
 	 10144	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"State" 	UInt8 	
 	"ReturnToNormalTimeout" 	UInt32 	
end 

Class	 NvDailyReset
 	 10146	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"State" 	UInt8 	
 	"SnapshotTime" 	UInt8 	
end 

Class	 SecuritySetup
 	 64	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"SecurityPolicy" 	enum 	
 	"SecuritySuite" 	enum 	
 	"ClientSystemTitle" 	OctetString 	
 	"ServerSystemTitle" 	OctetString 	
 	"security_activate" 	AnyService 	ServiceFlag 	
 	"global_key_transfer" 	AnyService 	ServiceFlag 	
end 

Class	 DisconnectControl
 	 70	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"OutputState" 	Boolean 	
 	"ControlState" 	enum 	
 	"ControlMode" 	enum 	
 	"remote_disconnect" 	IntegerService 	ServiceFlag 	
 	"remote_reconnect" 	IntegerService 	ServiceFlag 	
end 

Class	 Limiter
 	 71	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"MonitoredValue" 	ValueDefinition 	
 	"ThresholdActive" 	Any 	
 	"ThresholdNormal" 	Any 	
 	"ThresholdEmergency" 	Any 	
 	"MinOverThresholdDuration" 	UInt32 	
 	"MinUnderThresholdDuration" 	UInt32 	
 	"EmergencyProfile" 	EmergencyProfile 	
 	"EmergencyProfileGroupIdList" 	UInt16List 	
 	"EmergencyProfileActive" 	Boolean 	
 	"Actions" 	LimiterActions 	
end 

Class	 MBusServerPortSetup
 	 76	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"MBusPortReference" 	OctetString 	
 	"ListOfDlmsServerPhysicalDevices" 	Any 	
end 

Class	 NvTerminal
 	 10170	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"Designation" 	VisibleString 	
 	"ConnectionDiagram" 	VisibleString 	
 	"NUM" 	Int64List 	
 	"State" 	UInt8 	
end 

Class	 NvControlOutput
 	 10172	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"ControlSignalFlash" 	VisibleString 	
 	"ControlSignalStatic" 	VisibleString 	
 	"State" 	UInt8 	
end 

Class	 NvTerminalTestMode
 	 10174	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Mode" 	UInt8 	
 	"String" 	VisibleStringList 	
end 

Class	 G3PlcMacLayerCounters
 	 90	 Undefined	 1	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"MacTxDataPacketCount" 	UInt32 	
 	"MacRxDataPacketCount" 	UInt32 	
 	"MacTxCmdPacketCount" 	UInt32 	
 	"MacRxCmdPacketCount" 	UInt32 	
 	"MacCsmaFailCount" 	UInt32 	
 	"MacCsmaNoAckCount" 	UInt32 	
 	"MacBadCrcCount" 	UInt32 	
 	"MacTxDataBroadcastCount" 	UInt32 	
 	"MacRxDataBroadcastCount" 	UInt32 	
 	"reset" 	IntegerService 	ServiceFlag 	
end 

Class	 NvLossesSettings
 	 10183	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ActiveIronResistor" 	UInt32 	
 	"ActiveCopperResistor" 	VisibleString 	
 	"ReactiveIronResistor" 	UInt32 	
 	"ReactiveCopperResistor" 	VisibleString 	
 	"BruttoNetto" 	UInt8 	
 	"TotalLossesActive" 	UInt8 	
 	"TotalLossesReactive" 	UInt8 	
 	"PositiveNetActive" 	UInt8 	
 	"NegativeNetActive" 	UInt8 	
 	"PositiveNetReactive" 	UInt8 	
 	"NegativeNetReactive" 	UInt8 	
 	"ActiveIronResistorFloat" 	VisibleString 	
 	"ReactiveIronResistorFloat" 	VisibleString 	
 	"RealSquaredCurrentPulses" 	VisibleString 	
 	"RealSquaredVoltagePulses" 	VisibleString 	
 	"RealReactiveSquaredCurrentPulses" 	VisibleString 	
 	"RealReactiveSquaredVoltagePulses" 	VisibleString 	
 	"BruttoNettoACTPCA" 	UInt8 	
 	"BruttoNettoACTNCA" 	UInt8 	
 	"BruttoNettoREAPCR" 	UInt8 	
 	"BruttoNettoREANCR" 	UInt8 	
 	"LossesDisplayList" 	VisibleString 	
 	"ActiveIronResistorFloatPara" 	VisibleString 	
 	"ActiveCopperResistorHiResScalerActive" 	UInt8 	
 	"Num" 	Int64List 	
end 

Class	 G3PlcMacSetup
 	 91	 Undefined	 3	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"MacShortAddress" 	UInt16 	
 	"MacRcCoord" 	UInt16 	
 	"MacPanId" 	UInt16 	
 	"MacKeyTable" 	Any 	
 	"MacFrameCounter" 	UInt32 	
 	"MacToneMask" 	Any 	
 	"MacTmrTtl" 	UInt8 	
 	"MacMaxFrameRetries" 	UInt8 	
 	"MacNeighbourTableEntryTtl" 	UInt8 	
 	"MacNeighbourTable" 	Any 	
 	"MacHighPriorityWindowSize" 	UInt8 	
 	"MacCscmFairnessLimit" 	UInt8 	
 	"MacBeaconRandomizationWindowLength" 	UInt8 	
 	"MacA" 	UInt8 	
 	"MacK" 	UInt8 	
 	"MacMinCwAttempts" 	UInt8 	
 	"MacCenelecLegacyMode" 	UInt8 	
 	"MacFccLegacyMode" 	UInt8 	
 	"MacMaxBe" 	UInt8 	
 	"MacMaxCsmaBackoffs" 	UInt8 	
 	"MacMinBe" 	UInt8 	
 	"MacBroadcastMaxCwEnabled" 	Boolean 	
 	"MacTransmitAtten" 	UInt8 	
 	"MacPosTable" 	Any 	
 	"MacDuplicateDetectionTtl" 	UInt8 	
 	"mac_get_neighbour_table_entry" 	AnyService 	ServiceFlag 	
end 

Class	 G3Plc6LoWPan
 	 92	 Undefined	 3	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"AdpMaxHops" 	UInt8 	
 	"AdpWeakLqiValue" 	UInt8 	
 	"AdpSecurityLevel" 	UInt8 	
 	"AdpPrefixTable" 	Any 	
 	"AdpRoutingConfiguration" 	Any 	
 	"AdpBroadcastLogTableEntryTtl" 	UInt16 	
 	"AdpRoutingTable" 	Any 	
 	"AdpContextInformationTable" 	Any 	
 	"AdpBlacklistTable" 	Any 	
 	"AdpBroadcastLogTable" 	Any 	
 	"AdpGroupTable" 	Any 	
 	"AdpMaxJoinWaitTime" 	UInt16 	
 	"AdpPathDiscoveryTime" 	UInt8 	
 	"AdpActiveKeyIndex" 	UInt8 	
 	"AdpMetricType" 	UInt8 	
 	"AdpCoordShortAddress" 	UInt16 	
 	"AdpDisableDefaultRouting" 	Boolean 	
 	"AdpDeviceType" 	enum 	
 	"AdpDefaultCoordRouteEnabled" 	Boolean 	
 	"AdpDestinationAddress" 	Any 	
 	"AdpLowLqi" 	UInt8 	
 	"AdpHighLqi" 	UInt8 	
end 

Class	 NvDemandResolution
 	 10187	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"PrePointPmax" 	Int8 	
 	"PostPointPmax" 	Int8 	
 	"PrePointPcum" 	Int8 	
 	"PostPointPcum" 	Int8 	
 	"DemandScaler" 	Int8 	
end 

Class	 NvPlymaDisplayList
 	 10190	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"RegisterList" 	VisibleString 	
 	"IdString1" 	VisibleString 	
 	"IdString2" 	VisibleString 	
 	"IdString3" 	VisibleString 	
 	"IdString4" 	VisibleString 	
end 

Class	 NvPrimaryValuesQJ
 	 10191	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"PrimaryVoltage" 	UInt32 	
 	"VoltageRatio" 	UInt64 	
 	"PrimaryCurrent" 	UInt32 	
 	"CurrentRatio" 	UInt64 	
 	"MaximumCurrentVelmont" 	UInt32 	
 	"MaxPrimaryPower" 	UInt32 	
 	"MeasurementScaler" 	Int8 	
 	"SecondaryVoltage" 	UInt32 	
 	"SecondaryCurrent" 	UInt32 	
 	"VoltageRatioLORNE" 	UInt32 	
 	"CurrentRatioLORNE" 	UInt32 	
 	"TotalRatio" 	UInt32 	
 	"SquaredCurrentPulses" 	UInt64 	
 	"SquaredVoltagePulses" 	UInt64 	
 	"PrimarySquaredCurrentPulses" 	UInt64 	
 	"PrimarySquaredVoltagePulses" 	UInt64 	
 	"PrimaryPulseNumber" 	UInt64 	
 	"CurrentStartLimit" 	UInt32 	
 	"PrimaryPulseNumberDisp" 	VisibleString 	
 	"PrimarySquaredCurrentPulsesDisp" 	VisibleString 	
 	"PrimarySquaredVoltagePulsesDisp" 	VisibleString 	
 	"PrimaryPulseNumberDispScaler" 	Int8 	
 	"PrimarySquaredCurrentPulsesDispScaler" 	Int8 	
 	"PrimarySquaredVoltagePulsesDispScaler" 	Int8 	
 	"MissingVoltageThreshold" 	UInt32 	
 	"MissingCurrentThreshold" 	UInt32 	
 	"Num" 	Int64List 	
 	"ABTMissingVoltageThreshold" 	UInt32 	
 	"ABTMissingVoltageClearThreshold" 	UInt32 	
end 

Class	 NvMBusDevice
 	 10201	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"MBUSAddress" 	Int16 	
end 

Class	 NvSecondChannel
 	 10202	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Channel" 	UInt8 	
 	"Medium" 	UInt8 	
end 

Class	 NvShortMessage
 	 10204	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"InitialString" 	VisibleString 	
 	"CallingString" 	VisibleString 	
 	"NrOfRepetitions" 	UInt8 	
 	"TimeBetweenMsg" 	UInt8 	
 	"PhoneNumber" 	VisibleString 	
 	"MessageText" 	VisibleString 	
 	"ChainInit" 	UInt8 	
 	"MessageType" 	UInt8 	
 	"MessageDelimiter" 	VisibleString 	
 	"TestString" 	VisibleString 	
 	"Status" 	Int8 	
end 

Class	 NvCommunicationWindow
 	 10206	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"StartTime" 	VisibleString 	
 	"EndTime" 	VisibleString 	
end 

Class	 NvValueScaling
 	 10211	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"UnitScaler" 	Int8 	
 	"PostPointDigits" 	UInt8 	
end 

Class	 CommunicationPortProtection
 	 123	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ProtectionMode" 	enum 	
 	"AllowedFailedAttempts" 	UInt16 	
 	"InitialLockoutTime" 	UInt32 	
 	"SteepnessFactor" 	UInt8 	
 	"MaxLockoutTime" 	UInt32 	
 	"Port" 	OctetString 	
 	"ProtectionStatus" 	enum 	
 	"FailedAttempts" 	UInt32 	
 	"CumulativeFailedAttempts" 	UInt32 	
 	"reset" 	IntegerService 	ServiceFlag 	
end 

Class	 NvMonitorLog
 	 10221	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"IdString" 	VisibleString 	
 	"State" 	UInt8 	
 	"LogDestination" 	UInt8 	
 	"LogEnabled" 	UInt8 	
 	"ActivationDelay" 	UInt16 	
 	"MonitoredValue" 	VisibleString 	
 	"AdditionalMonitoredValue" 	VisibleString 	
 	"MonitoredValueUnit" 	UInt8 	
 	"Num" 	Int64List 	
 	"CaptureObjectList" 	VisibleStringList 	
end 

Class	 NvSealing
 	 10223	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"SecurityLabel" 	UInt8 	
 	"ResinSealing" 	UInt8 	
 	"MechanicalSealing" 	UInt8 	
end 

Class	 NvHdlcPort
 	 10231	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"CommunicationSpeed" 	UInt8 	
 	"TransmitBufferSize" 	UInt16 	
 	"DlmsResponseTime" 	UInt8 	
end 

Class	 NvCommunicationSetup
 	 10233	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"InternalProtocol" 	UInt8 	
 	"StartBaudRate" 	UInt8 	
 	"MaxBaudRate" 	UInt8 	
 	"CommunicationSpeed" 	UInt8 	
 	"IECIntercharacterTimeout" 	UInt8 	
 	"DLMSIntercharacterTimeout" 	UInt16 	
 	"ExternalDevice" 	UInt8 	
 	"DLMSResponseTime" 	UInt8 	
 	"IECPortSetup" 	UInt8 	
 	"HDLCAccessProtection" 	UInt8 	
 	"OperatingMode" 	UInt8 	
 	"Parity" 	UInt8 	
 	"MaxFrameLength" 	UInt16 	
 	"Num" 	Int64List 	
end 

Class	 NvIdentificationSwitch
 	 10235	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"LongNumber" 	UInt8 	
end 

Class	 NvTerminalFunction
 	 10237	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Function" 	UInt8 	
 	"Num" 	Int64List 	
 	"State" 	UInt8 	
end 

Class	 NvFormattedCommand
 	 10239	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"AMRPW" 	VisibleString 	
 	"PWType" 	UInt8 	
 	"State" 	UInt8 	
end 

Class	 NvModemInitStrings
 	 10241	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ATCommand" 	VisibleStringList 	
 	"AnswerToATCommand" 	VisibleStringList 	
end 

Class	 NvMeterConfiguration
 	 10000	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"MeterConfiguration" 	VisibleString 	
 	"SoftwareVersion" 	VisibleString 	
 	"UserConfiguration" 	VisibleString 	
 	"TransmittingContacts" 	UInt8 	
 	"NominalVoltage" 	UInt32 	
 	"NominalVoltageRange" 	UInt8 	
 	"BasicCurrent" 	UInt32 	
 	"Frequency" 	UInt8 	
 	"SwitchableNetworkType" 	UInt8 	
 	"NetworkType" 	UInt8 	
 	"Measurement" 	UInt8 	
 	"EmbeddedCoil" 	UInt8 	
 	"ExtensionBoard" 	UInt16 	
 	"ElectricalInterface" 	UInt8 	
 	"BillingPowerFactor" 	UInt8 	
 	"LEDPulseLength" 	UInt16 	
 	"ActivePulseNbr" 	UInt32 	
 	"TestMeterConstant" 	UInt32 	
 	"TestModeWGKEnabled" 	Boolean 	
 	"SoftConfigType" 	UInt8 	
 	"Control" 	UInt8 	
 	"DDESoftwareVersion" 	VisibleString 	
 	"Num" 	Int64List 	
 	"Class" 	UInt8 	
 	"ConnectionType" 	UInt8 	
 	"ReactivePulseNbr" 	UInt32 	
 	"PowerFactor" 	UInt8 	
 	"Registration" 	UInt8 	
 	"DemandMonitors" 	UInt8 	
 	"StoredValues" 	UInt8 	
 	"Diagnostics" 	UInt8 	
 	"ControlLogic" 	UInt8 	
 	"DisplayBacklight" 	UInt8 	
 	"SoftwareVersionAsNumber" 	UInt32 	
 	"ShortMessageSystem" 	UInt8 	
 	"MeterType" 	VisibleString 	
 	"NetworkTypeAndDiagnostics" 	UInt8 	
 	"CTVTCorrection" 	UInt8 	
 	"SymmetricalTerminals" 	UInt8 	
 	"AntiTampering" 	UInt8 	
 	"StartCurrent" 	UInt32 	
 	"StartCurrentStr" 	VisibleString 	
 	"StartCurrentReactive" 	UInt64 	
 	"ExtendedReactiveCalculationEnabled" 	UInt8 	
 	"ExtendedPowerQualityEnabled" 	UInt8 	
 	"TerminalCoverRemove" 	UInt8 	
 	"DisplacementPowerFactor" 	UInt8 	
 	"PrimaryInstantaneousValues" 	UInt8 	
 	"SmartGridFeatures" 	UInt8 	
 	"ExtendedNetworkMeasurements" 	UInt8 	
 	"Case" 	UInt8 	
 	"DisplayType" 	UInt8 	
 	"PowerQualityModul" 	UInt8 	
 	"AdditionalPower" 	UInt8 	
 	"AdditionalPowerType" 	UInt8 	
 	"SinglePhase" 	UInt8 	
 	"PowerFactorCalc" 	UInt8 	
 	"Losses" 	UInt8 	
 	"FrequencyMonitors" 	UInt8 	
 	"VoltageDips" 	UInt8 	
 	"THD" 	UInt8 	
 	"AuxFeederOperation" 	UInt8 	
 	"TransContactFunction" 	UInt8 	
 	"MeterTypeLORNE" 	VisibleString 	
 	"NetworkTypeLORNE" 	UInt8 	
 	"PowerMonitor" 	UInt8 	
 	"SubsetIEC870" 	UInt8 	
 	"NumOfEnergyRegisters" 	UInt8 	
 	"AlertLED" 	UInt8 	
 	"String" 	VisibleStringList 	
 	"VoltageQualityMonitors" 	UInt8 	
 	"TamperMonitors" 	UInt8 	
 	"StrongFieldDetection" 	UInt8 	
 	"FrontCoverRemove" 	UInt8 	
 	"HasAnElectricalInterface" 	UInt8 	
 	"ClassReactive" 	UInt8 	
 	"InitialProtocols" 	UInt8 	
 	"ExtElectricalInterface" 	UInt8 	
 	"ActivePulseNbrReal" 	VisibleString 	
 	"ReactivePulseNbrReal" 	VisibleString 	
 	"Buzzer" 	UInt8 	
 	"MaximumPower" 	UInt32 	
 	"StartingLoadActive" 	UInt32 	
 	"StartingLoadReactive" 	UInt32 	
 	"StartingLoadApparent" 	UInt32 	
 	"Chassis" 	UInt8 	
 	"BillingPQ" 	UInt8 	
 	"QuadrantSplitting" 	UInt8 	
 	"CalculatedLosses" 	UInt8 	
 	"SingleResetActivation" 	UInt8 	
 	"ModuleType" 	UInt8 	
 	"RemoteComunicationInterface" 	UInt8 	
 	"NumOfInputs" 	UInt8 	
 	"NumOfOutputs" 	UInt8 	
 	"StabilityCheck" 	UInt8 	
 	"ReverseFlowDetection" 	UInt8 	
 	"LocalCommunicationInterface" 	UInt8 	
 	"OutputControl" 	UInt8 	
 	"DigitalInput" 	UInt8 	
 	"AlertFunctions" 	UInt8 	
 	"ThresholdVoltageDetection" 	UInt8 	
end 

Class	 NvArticle
 	 10002	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ArticleDefinition" 	UInt8 	
 	"CountryCode" 	UInt16 	
 	"DemoData" 	UInt8 	
end 

Class	 NvMeasurementSettings
 	 10004	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"MeasurementScaler" 	Int8 	
 	"Frequency" 	UInt8 	
 	"ApparentCalculation" 	UInt8 	
 	"TotalLossesActive" 	UInt8 	
 	"TotalLossesReactive" 	UInt8 	
 	"PositiveNetActive" 	UInt8 	
 	"NegativeNetActive" 	UInt8 	
 	"PositiveNetReactive" 	UInt8 	
 	"NegativeNetReactive" 	UInt8 	
 	"RelaisPulseDuration" 	UInt16 	
 	"BruttoNettoACTPCA" 	UInt8 	
 	"BruttoNettoACTNCA" 	UInt8 	
 	"BruttoNettoREAPCR" 	UInt8 	
 	"BruttoNettoREANCR" 	UInt8 	
end 

Class	 NvMeasuredQuantity
 	 10010	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"IdString" 	VisibleString 	
 	"Processing" 	UInt8 	
 	"Phase" 	UInt8 	
 	"Quadrants" 	UInt8 	
 	"QuadrantOperation" 	UInt8 	
 	"State" 	UInt8 	
 	"ReverseStop" 	UInt8 	
 	"TypeOfSummation" 	UInt8 	
 	"Num" 	Int64List 	
end 

Class	 NvDemandMonitor
 	 10012	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"MonitoredValue" 	VisibleString 	
 	"Threshold" 	UInt32 	
 	"ClearThreshold" 	UInt32 	
 	"ThresholdScaled" 	UInt32 	
 	"ClearThresholdScaled" 	UInt32 	
 	"ActivationDelay" 	UInt16 	
 	"PrimaryValue" 	Int64 	
 	"PrimaryScaler" 	Int64 	
 	"ControlSignal" 	VisibleString 	
 	"LogDestination" 	UInt8 	
end 

Class	 NvTariffControl
 	 10020	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"ActiveRate" 	UInt8 	
 	"OnlyActiveRates" 	UInt8 	
 	"ControlTableInput" 	VisibleString 	
end 

Class	 NvIntegrationPeriod
 	 10022	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"CapturePeriod" 	UInt32 	
 	"NumberOfSubintervals" 	UInt8 	
 	"InstantaneousValuesAverageTm" 	UInt16 	
 	"Length" 	UInt16 	
 	"CapturePeriod2" 	UInt32 	
 	"IntegrationPeriodTrigger" 	UInt8 	
 	"SubIntervalLength" 	UInt16 	
 	"SubintervalSynchron" 	UInt8 	
end 

Class	 NvSecuritySwitches
 	 10031	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"SwitchUnderApprovalSeal" 	UInt8 	
 	"SetModeManufacturerSeal" 	UInt8 	
 	"OpticalInterface" 	UInt8 	
 	"ExternalInterface1" 	UInt8 	
 	"MechanicalSealing" 	UInt8 	
 	"ResinSealing" 	UInt8 	
 	"SecurityLabel" 	VisibleString 	
end 

Class	 NvCommunicationPort
 	 10040	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"IECPortSetup" 	UInt8 	
 	"StartBaudRate" 	UInt8 	
 	"MaxBaudRate" 	UInt8 	
 	"CommunicationSpeed" 	UInt8 	
 	"HDLCAccessProtection" 	UInt8 	
 	"DTRLine" 	UInt8 	
 	"CTSLine" 	UInt8 	
 	"InterCharacterTimeout" 	UInt16 	
 	"TransmitBufferSize" 	UInt16 	
 	"OperatingMode" 	UInt8 	
 	"MaxFrameLength" 	UInt16 	
 	"ExternalDevice" 	UInt8 	
end 

Class	 NvIecCommands
 	 10042	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ReadR1" 	IECCommandR1 	
 	"WriteW1" 	IECCommandW1 	
 	"ReadR2" 	IECCommandR2 	
 	"WriteW2" 	IECCommandW2 	
 	"Readout" 	IECCommandReadout 	
 	"CommandE2" 	IECCommandE2 	
 	"ReadR5" 	IECCommandR5 	
 	"ReadR5Profile" 	IECCommandR5Profile 	
 	"WriteW5" 	IECCommandW5 	
 	"WriteW5Profile" 	IECCommandW5Profile 	
 	"ReadR6Profile" 	IECCommandR6Profile 	
 	"ReadWrite" 	IECCommandReadWrite 	
 	"StartBaudRate" 	UInt8 	
 	"MaxBaudRate" 	UInt8 	
 	"InterCharacterTimeout" 	UInt8 	
end 

Class	 NvInput
 	 10051	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"InputSignal" 	VisibleString 	
 	"State" 	UInt8 	
 	"SignalPolarity" 	UInt8 	
 	"ActivationDelay" 	UInt16 	
 	"ControlTableInput" 	UInt8 	
end 

Class	 NvInputHandling
 	 10053	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ControlSignalforStrongDCFieldDetection" 	UInt8 	
 	"IhuAddress" 	VisibleString 	
 	"Num" 	Int64List 	
end 

Class	 NvPlateInscriptions
 	 10055	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"String" 	VisibleStringList 	
 	"Num" 	Int64List 	
 	"MeterConfiguration" 	VisibleString 	
end 

Class	 NvPulseOutput
 	 10057	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"MeasuredQuantity1" 	VisibleString 	
 	"PulseUnit" 	VisibleString 	
 	"PulseConstant" 	UInt32 	
end 

Class	 NvDisplayOrder
 	 10058	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Entries" 	OctetStringList 	
 	"StoredRegister1" 	StoredRegisterEntry 	
 	"StoredRegister2" 	StoredRegisterEntry 	
 	"Status" 	UInt8 	
end 

Class	 NvTimeAndTariff
 	 10070	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"LogicalTime" 	LogicalUTC 	
 	"LogicalTime2" 	LogicalUTC2 	
 	"TimeText" 	VisibleString 	
 	"SplitTime" 	ExecutionTimeEntry 	
 	"TariffMask1" 	OctetString 	
 	"TariffMask2" 	OctetString 	
 	"TariffMask3" 	OctetString 	
 	"TariffMask4" 	OctetString 	
end 

Class	 NvElementValues
 	 10080	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Int8Value" 	Int8 	
 	"Int16Value" 	Int16 	
 	"Int32Value" 	Int32 	
 	"Int64Value" 	Int64 	
 	"UInt8Value" 	UInt8 	
 	"UInt16Value" 	UInt16 	
 	"UInt32Value" 	UInt32 	
 	"UInt64Value" 	UInt64 	
 	"OctetValue" 	OctetString 	
 	"TextValue" 	VisibleString 	
 	"EnumValue" 	enum 	
 	"BoolValue" 	Boolean 	
 	"DateTime" 	ElementDateTime 	
 	"PlainDateTime" 	ElementPlainDateTime 	
 	"Levels" 	UInt16List 	
 	"LevelEntries" 	LevelEntryList 	
 	"AnyValue" 	Any 	
 	"ScalerUnit" 	ScalerUnit 	
 	"Command" 	Int8 	
 	"CommandText" 	VisibleString 	
end 

Class	 NvChoiceValues
 	 10082	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ByteA" 	UInt8 	
 	"ByteB" 	UInt8 	
 	"Word0" 	UInt16 	
 	"Word1" 	UInt16 	
 	"Word2" 	UInt16 	
 	"Word3" 	UInt16 	
 	"Long0" 	UInt32 	
 	"Long1" 	UInt32 	
 	"Long2" 	UInt32 	
 	"Long3" 	UInt32 	
 	"Wide" 	UInt64 	
end 

Class	 NvDisplayLists
 	 10084	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ListA" 	UInt16List 	
 	"ListM" 	UInt16List 	
 	"ListS" 	UInt16List 	
 	"Order" 	UInt16List 	
 	"Names" 	OctetStringList 	
end 

Class	 NvData
 	 1	 Vostel	 0	 0	 Data	 0	 
 	"DynamicName" 	VisibleString 	
 	"IdString" 	VisibleString 	
 	"VisibleValue" 	VisibleString 	
 	"OctetValue" 	OctetString 	
 	"Num" 	Int64List 	
end 

Class	 NvMaximumDemand
 	 4	 Vostel	 0	 0	 ExtendedRegister	 0	 
 	"DynamicName" 	VisibleString 	
 	"IdString" 	VisibleString 	
 	"ObservedRegister" 	VisibleString 	
 	"ResetSourceSelection" 	UInt8 	
 	"PostPointDigits" 	UInt8 	
 	"DisplaySelection" 	Boolean 	
 	"ControlSignal" 	VisibleString 	
 	"Unit" 	UInt8 	
 	"Threshold" 	UInt32 	
 	"State" 	UInt8 	
end 

Class	 NvDemandRegister
 	 5	 Vostel	 0	 0	 DemandRegister	 0	 
 	"DynamicName" 	VisibleString 	
 	"IdString" 	VisibleString 	
 	"MeasuredQuantity1" 	VisibleString 	
 	"MeasuredQuantity2" 	VisibleString 	
 	"PostPointDigits" 	UInt8 	
 	"DisplaySelection" 	Boolean 	
 	"MeasuredQuantity3" 	VisibleString 	
 	"State" 	UInt8 	
end 

Class	 ProfileGeneric_v0
 	 7	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Buffer" 	ProfileBuffer 	ParametrizedAccess 	
 	"CaptureObjects" 	CaptureObjectList 	
 	"CapturePeriod" 	UInt32 	
 	"SortMethod" 	sort_enum 	
 	"SortObject" 	CaptureObjectDefinition 	
 	"EntriesInUse" 	UInt32 	
 	"ProfileEntries" 	UInt32 	
 	"reserved_1" 	ReservedSlot 	
 	"reserved_2" 	ReservedSlot 	
 	"reserved_3" 	ReservedSlot 	
 	"reset" 	IntegerService 	ServiceFlag 	
 	"capture" 	IntegerService 	ServiceFlag 	
end 

Class	 NvClock
 	 8	 Vostel	 0	 0	 Clock	 0	 
 	"DynamicName" 	VisibleString 	
 	"CalendarBase" 	UInt8 	
 	"DaylightSavingEnable" 	Boolean 	
 	"SynchronisationSource" 	VisibleString 	
 	"TimeShifting" 	Int16 	
 	"Deviation" 	Int16 	
 	"DaylightSavingBegin" 	VisibleString 	
 	"DaylightSavingEnd" 	VisibleString 	
 	"DaylightSavingBegin1" 	VisibleString 	
 	"DaylightSavingEnd1" 	VisibleString 	
 	"DaylightSavingBegin2" 	VisibleString 	
 	"DaylightSavingEnd2" 	VisibleString 	
 	"DaylightSavingBegin3" 	VisibleString 	
 	"DaylightSavingEnd3" 	VisibleString 	
 	"DayLightSavingMode" 	UInt8 	
 	"ExternalSynchPeriod" 	UInt16 	
 	"ExternalSynchTime" 	UInt16 	
 	"ExternalTimeWindow" 	UInt16 	
 	"TimeSynchWindow" 	UInt16 	
 	"SynchronisationTerminal" 	VisibleString 	
end 

Class	 NvReset
 	 10100	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ResetEnergyValues" 	Boolean 	
 	"ResetBillingValues" 	Boolean 	
 	"ResetStoredValues" 	Boolean 	
 	"ResetLoadProfile" 	Boolean 	
 	"ResetLoadProfile2" 	Boolean 	
 	"ResetEventLog" 	Boolean 	
 	"ResetErrorRegister" 	Boolean 	
 	"ResetDemandregister" 	Boolean 	
 	"ResetBillingPeriodCounter" 	Boolean 	
 	"ResetAlarm" 	Boolean 	
 	"ResetAllRegister" 	Boolean 	
 	"ResetEnergyRegister" 	Boolean 	
 	"ResetTotalRegister" 	Boolean 	
 	"ResetDiagnosticRegister" 	Boolean 	
 	"ResetPulseOutputRegister" 	Boolean 	
 	"ResetStatusOutputRegister" 	Boolean 	
 	"ResetTableRegister" 	Boolean 	
 	"ResetAllEnergyAndDemand" 	Boolean 	
 	"ResetTerminalCoverCounter" 	Boolean 	
 	"ResetStrongDCFieldCounter" 	Boolean 	
 	"ResetDailySnapshotCounter" 	Boolean 	
 	"ResetAlert" 	Boolean 	
 	"ResetCountRegister" 	Boolean 	
 	"ResetDailySnapshotProfile" 	Boolean 	
 	"ResetBatteryOperatingTime" 	Boolean 	
 	"ResetDedicatedEventLogs" 	Boolean 	
 	"ResetAntiTamperingEventLog" 	Boolean 	
 	"ResetDisconnectorLog" 	Boolean 	
 	"ResetAdditionalDedEventLogs" 	Boolean 	
 	"ResetDedEventLogGroup1" 	Boolean 	
 	"ResetDedEventLogGroup2" 	Boolean 	
 	"ResetDedEventLogGroup3" 	Boolean 	
 	"reset" 	EnumService 	ServiceFlag 	
end 

Class	 AssociationSN_v1
 	 12	 Undefined	 1	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ObjectList" 	SnObjectList 	
 	"AccessRightsList" 	SnAccessRightsList 	
 	"SecuritySetupReference" 	OctetString 	
 	"read_by_logicalname" 	OctetStringService 	ServiceFlag 	
 	"reserved_1" 	ReservedSlot 	
 	"change_LLS_secret" 	OctetStringService 	ServiceFlag 	
 	"change_HLS_secret" 	OctetStringService 	ServiceFlag 	
 	"reserved_2" 	ReservedSlot 	
 	"reply_to_HLS_authentication" 	OctetStringService 	ServiceFlag 	
end 

Class	 AssociationLN_v2
 	 15	 Undefined	 2	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ObjectList" 	LnObjectList_v1 	
 	"AssociatedPartnersId" 	AssociatedPartners 	
 	"ApplicationContextName" 	Any 	
 	"XDlmsContextInfo" 	XDlmsContextInfo 	
 	"AuthenticationMechanismName" 	Any 	
 	"Secret" 	PasswordOctetString 	
 	"AssociationStatus" 	enum 	
 	"SecuritySetupReference" 	OctetString 	
 	"UserList" 	Any 	
 	"CurrentUser" 	Any 	
 	"reply_to_HLS_authentication" 	OctetStringService 	ServiceFlag 	
 	"change_HLS_secret" 	OctetStringService 	ServiceFlag 	
 	"add_object" 	LnObjectService_v1 	ServiceFlag 	
 	"remove_object" 	LnObjectService_v1 	ServiceFlag 	
 	"add_user" 	AnyService 	ServiceFlag 	
 	"remove_user" 	AnyService 	ServiceFlag 	
end 

Class	 NvTouCalendar
 	 20	 Vostel	 0	 0	 ActivityCalendar	 0	 
 	"DynamicName" 	VisibleString 	
 	"DataSelection" 	UInt8 	
 	"XMLData" 	VisibleString 	
 	"EmergencyScript" 	EmergencyScript 	
end 

Class	 SingleActionSchedule
 	 22	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ExecutedScript" 	ScriptReference 	
 	"Type" 	enum 	
 	"ExecutionTime" 	ExecutionTimeList 	
end 

Class	 ModemConfiguration
 	 27	 Undefined	 1	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"CommSpeed" 	enum 	
 	"InitialisationString" 	ModemInitialisationList 	
 	"ModemProfile" 	OctetStringList 	
end 

Class	 AutoConnect_v2
 	 29	 Undefined	 2	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Mode" 	enum 	
 	"Repetitions" 	UInt8 	
 	"RepetitionDelay" 	UInt16 	
 	"CallingWindow" 	TimeWindowList 	
 	"DestinationList" 	OctetStringList 	
 	"connect" 	IntegerService 	ServiceFlag 	
end 

Class	 PushSetup
 	 40	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"PushObjectList" 	Any 	
 	"SendDestinationAndMethod" 	Any 	
 	"CommunicationWindow" 	Any 	
 	"RandomisationStartInterval" 	UInt16 	
 	"NumberOfRetries" 	UInt8 	
 	"RepetitionDelay" 	UInt16 	
 	"push" 	IntegerService 	ServiceFlag 	
end 

Class	 PppSetup
 	 44	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"PhyReference" 	OctetString 	
 	"LcpOptions" 	PppOptionList 	
 	"IpcpOptions" 	PppOptionList 	
 	"PppAuthentication" 	PppAuthentication 	
end 

Class	 NvIntegrationPeriodSetup
 	 10141	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"IntegrationPeriodSource" 	UInt8 	
 	"Length" 	UInt16 	
 	"NumberOfSubintervals" 	UInt8 	
 	"SubIntervalLength" 	UInt16 	
 	"CapturePeriod" 	UInt32 	
 	"CapturePeriod2" 	UInt32 	
 	"RestartByReset" 	UInt8 	
 	"RestartByTariffSwitch" 	UInt8 	
 	"RestartByPowerFail" 	UInt8 	
 	"SuppressionEnable" 	UInt8 	
 	"IntegrationPeriodLength" 	UInt16 	
 	"DetentTimePeriodOutput" 	UInt16 	
 	"ControlSignal" 	VisibleString 	
 	"IntegrationPeriodTrigger" 	UInt8 	
 	"InstantaneousValuesAverageTm" 	UInt16 	
 	"InstantaneousValuesAveragePeriode" 	UInt16 	
 	"SubintervalSynchron" 	UInt8 	
 	"ControlTerminal" 	VisibleString 	
 	"String" 	VisibleStringList 	
end 

Class	 NvScheduler
 	 10145	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"State" 	UInt8 	
 	"Script" 	UInt16 	
 	"Time" 	VisibleString 	
 	"Time1" 	VisibleString 	
 	"Time2" 	VisibleString 	
 	"Time3" 	VisibleString 	
 	"Time4" 	VisibleString 	
 	"Time5" 	VisibleString 	
 	"Time6" 	VisibleString 	
end 

Class	 SecuritySetup_v1
 	 64	 Undefined	 1	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"SecurityPolicy" 	enum 	
 	"SecuritySuite" 	enum 	
 	"ClientSystemTitle" 	OctetString 	
 	"ServerSystemTitle" 	OctetString 	
 	"Certificates" 	Any 	
 	"security_activate" 	AnyService 	ServiceFlag 	
 	"key_transfer" 	AnyService 	ServiceFlag 	
 	"key_agreement" 	AnyService 	ServiceFlag 	
 	"generate_key_pair" 	AnyService 	ServiceFlag 	
 	"generate_certificate_request" 	AnyService 	ServiceFlag 	
 	"import_certificate" 	AnyService 	ServiceFlag 	
 	"export_certificate" 	AnyService 	ServiceFlag 	
 	"remove_certificate" 	AnyService 	ServiceFlag 	
end 

Class	 NvControlInputAlert
 	 10162	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"InputSignal" 	VisibleString 	
 	"AlarmTextEventOccurs" 	VisibleString 	
 	"AlarmTextEventCeases" 	VisibleString 	
end 

Class	 NvSignalCombination
 	 10171	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"State" 	UInt8 	
 	"Matrix" 	UInt64 	
 	"Mode" 	UInt8 	
end 

Class	 NvTransformerCorrection
 	 10181	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"ControlInternals" 	VisibleString 	
 	"MC1upld" 	Int16 	
 	"MC2upld" 	Int16 	
 	"MC3upld" 	Int16 	
 	"PC1upld" 	Int16 	
 	"PC2upld" 	Int16 	
 	"PC3upld" 	Int16 	
 	"MC1downld" 	Int16 	
 	"MC2downld" 	Int16 	
 	"MC3downld" 	Int16 	
 	"PC1downld" 	Int16 	
 	"PC2downld" 	Int16 	
 	"PC3downld" 	Int16 	
 	"dMC1" 	VisibleString 	
 	"dsp_hp_u1" 	Int16 	
 	"dmp_scal_u1" 	Int16 	
 	"dMC2" 	VisibleString 	
 	"dsp_hp_u2" 	Int16 	
 	"dmp_scal_u2" 	Int16 	
 	"dMC3" 	VisibleString 	
 	"dsp_hp_u3" 	Int16 	
 	"dmp_scal_u3" 	Int16 	
end 

Class	 NvPrimaryStartLimits
 	 10184	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"PrimaryVoltage" 	UInt32 	
 	"PrimaryCurrent" 	UInt32 	
 	"PrimarySquaredCurrentPulses" 	UInt64 	
 	"PrimarySquaredVoltagePulses" 	UInt64 	
 	"StartLimitSquaredVoltage" 	UInt32 	
 	"StartLimitSquaredVoltagePercentage" 	UInt32 	
 	"StartLimitSquaredCurrent" 	UInt32 	
end 

Class	 NvEnergyDisplayResolution
 	 10186	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Scaler" 	Int8 	
 	"ScalerGroup1" 	Int8 	
 	"ScalerGroup2" 	Int8 	
 	"ScalerGroup3" 	Int8 	
 	"ScalerGroup4" 	Int8 	
 	"ScalerGroup5" 	Int8 	
 	"ResolutionGroup1" 	Int16 	
 	"ResolutionGroup2" 	Int16 	
 	"ResolutionGroup3" 	Int16 	
 	"ResolutionGroup4" 	Int16 	
 	"ResolutionGroup5" 	Int16 	
 	"ResolutionGroup6" 	Int16 	
 	"ResolutionGroup7" 	Int16 	
 	"PrePointCumNormalMode" 	Int8 	
 	"PostPointCumNormalMode" 	Int8 	
 	"DisplayScaler" 	Int8 	
 	"PrePointCumCertifyMode" 	Int8 	
 	"PostPointCumCertifyMode" 	Int8 	
 	"EnergyScalerCalibrationMode" 	Int8 	
end 

Class	 NtpSetup
 	 100	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Activated" 	Boolean 	
 	"ServerAddress" 	OctetString 	
 	"ServerPort" 	UInt16 	
 	"Authentication" 	enum 	
 	"AuthenticationKeys" 	Any 	
 	"ClientKey" 	OctetString 	
 	"synchronize" 	IntegerService 	ServiceFlag 	
 	"add_authentication_key" 	AnyService 	ServiceFlag 	
 	"delete_authentication_key" 	AnyService 	ServiceFlag 	
end 

Class	 Account
 	 111	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"AccountModeAndStatus" 	Any 	
 	"CurrentCreditInUse" 	UInt8 	
 	"CurrentCreditStatus" 	Any 	
 	"AvailableCredit" 	Int32 	
 	"AmountToClear" 	Int32 	
 	"ClearanceThreshold" 	Int32 	
 	"AggregatedDebt" 	Int32 	
 	"CreditReferenceList" 	Any 	
 	"ChargeReferenceList" 	Any 	
 	"CreditChargeConfiguration" 	Any 	
 	"TokenGatewayConfiguration" 	Any 	
 	"AccountActivationTime" 	Any 	
 	"AccountClosureTime" 	Any 	
 	"Currency" 	Any 	
 	"LowCreditThreshold" 	Int32 	
 	"NextCreditAvailableThreshold" 	Int32 	
 	"MaxProvision" 	UInt16 	
 	"MaxProvisionPeriod" 	UInt32 	
 	"activate_account" 	IntegerService 	ServiceFlag 	
 	"close_account" 	IntegerService 	ServiceFlag 	
 	"reset_account" 	IntegerService 	ServiceFlag 	
end 

Class	 NvModemSetup
 	 10205	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"PredefinedSetting" 	UInt8 	
 	"Randomization" 	UInt8 	
 	"RandomizationOffset" 	UInt16 	
end 

Class	 NvEventRegister
 	 10212	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"State" 	UInt8 	
 	"LogDestination" 	UInt8 	
 	"LogEnabled" 	UInt8 	
 	"CaptureObjectList" 	VisibleStringList 	
end 

Class	 NvTimeCounter
 	 10222	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"IdString" 	VisibleString 	
 	"State" 	UInt8 	
 	"ControlSignal" 	VisibleString 	
 	"ResetSourceSelection" 	UInt8 	
end 

Class	 NvModemLines
 	 10232	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DTRLine" 	UInt8 	
 	"CTSLine" 	UInt8 	
 	"DSRLine" 	UInt8 	
end 

Class	 NvGprsCsdSwitching
 	 10236	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"CSDToGPRSCommand" 	VisibleString 	
 	"GPRSToCSDCommand" 	VisibleString 	
 	"Switching" 	UInt8 	
end 

Class	 NvAmrPassword
 	 10240	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"AMRPW" 	VisibleString 	
 	"Num" 	Int64List 	
end 

Class	 NvCommunicationUnit
 	 10001	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ConfigurationId" 	VisibleString 	
 	"FirmwareVersion" 	UInt8 	
 	"ExtendedFirmwareVersion" 	VisibleString 	
 	"SoftwareVersion" 	VisibleString 	
 	"HardwareId" 	UInt8 	
 	"DefValTypeOnFacePlate" 	VisibleString 	
 	"CommunicationProtocols" 	UInt16 	
 	"BoardType" 	UInt8 	
 	"ExternalModemSupport" 	UInt8 	
 	"Modemtype" 	UInt8 	
 	"Num" 	Int64List 	
end 

Class	 NvEnergyResolution
 	 10005	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Scaler" 	Int8 	
 	"ScaleFactor" 	Int8 	
 	"DisplayScaler" 	Int8 	
 	"ScalerGroup1" 	Int8 	
 	"ScalerGroup2" 	Int8 	
 	"ScalerGroup3" 	Int8 	
 	"ScalerGroup4" 	Int8 	
 	"ScalerGroup5" 	Int8 	
 	"ResolutionGroup1" 	Int16 	
 	"ResolutionGroup2" 	Int16 	
 	"ResolutionGroup3" 	Int16 	
 	"ResolutionGroup4" 	Int16 	
 	"PrePointCumNormalMode" 	Int8 	
 	"PostPointCumNormalMode" 	Int8 	
 	"PrePointCumCertifyMode" 	Int8 	
 	"PostPointCumCertifyMode" 	Int8 	
 	"PrePointDeltaNormalMode" 	Int8 	
 	"PostPointDeltaNormalMode" 	Int8 	
 	"PrePointDeltaCertifyMode" 	Int8 	
 	"PostPointDeltaCertifyDelta" 	Int8 	
 	"EnergyScalerCalibrationMode" 	Int8 	
 	"EnergyScalerDeltaMode" 	Int8 	
 	"EnergyScalerDeltaCalibrationMode" 	Int8 	
end 

Class	 NvPowerFactor
 	 10013	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"IdString" 	VisibleString 	
 	"Numerator" 	VisibleString 	
 	"Denominator" 	VisibleString 	
 	"PFEnergyDirection" 	UInt8 	
 	"State" 	UInt8 	
end 

Class	 NvAccessLevel
 	 10030	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Password" 	PasswordOctetString 	
 	"PasswordAlgorithm" 	UInt8 	
 	"SecurityAccess" 	Int32 	
 	"Num" 	Int64List 	
end 

Class	 NvModemSettings
 	 10041	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"APN" 	VisibleString 	
 	"APNTimeout" 	VisibleString 	
 	"APNResponse" 	VisibleString 	
 	"APNDelay" 	VisibleString 	
 	"UseDhcpFlag" 	UInt8 	
 	"InitStringDelay" 	UInt16 	
end 

Class	 NvOutput
 	 10052	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"ControlSignal" 	VisibleString 	
 	"State" 	UInt8 	
 	"ReverseStop" 	UInt8 	
 	"SignalPolarity" 	UInt8 	
end 

Class	 NvGeneralObject
 	 10056	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"IdString" 	VisibleString 	
 	"State" 	UInt8 	
 	"Value" 	UInt32 	
end 

Class	 NvGenericObject
 	 10060	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"subtype" 	UInt8 	
 	"Value" 	Any 	
end 

Class	 NvCurrentValue
 	 10081	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	VisibleString 	
 	"CurrentValue" 	VisibleString 	
 	"UnitScale" 	ScalerUnit 	
end 

Class	 NvRegister
 	 3	 Vostel	 0	 0	 Register	 0	 
 	"DynamicName" 	VisibleString 	
 	"IdString" 	VisibleString 	
 	"MeasuredQuantity1" 	VisibleString 	
 	"MeasuredQuantity2" 	VisibleString 	
 	"ResetSourceSelection" 	UInt8 	
 	"SecondaryValues" 	UInt8 	
 	"PostPointDigits" 	UInt8 	
 	"LinkedObject" 	VisibleString 	
 	"DisplaySelection" 	Boolean 	
 	"State" 	UInt8 	
end 

Class	 NvPulseTotalRegister
 	 3	 Vostel	 0	 2	 NvRegister	 0	 
 	"Scaler" 	Int8 	
 	"DisplayScaler" 	Int8 	
 	"EnergyScalerCalibrationMode" 	Int8 	
 	"State" 	UInt8 	
end 

Class	 ProfileGeneric
 	 7	 Undefined	 1	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Buffer" 	ProfileBuffer 	ParametrizedAccess 	
 	"CaptureObjects" 	CaptureObjectList 	
 	"CapturePeriod" 	UInt32 	
 	"SortMethod" 	sort_enum 	
 	"SortObject" 	CaptureObjectDefinition 	
 	"EntriesInUse" 	UInt32 	
 	"ProfileEntries" 	UInt32 	
 	"reserved_1" 	ReservedSlot 	
 	"reserved_2" 	ReservedSlot 	
 	"reserved_3" 	ReservedSlot 	
 	"reset" 	IntegerService 	ServiceFlag 	
 	"capture" 	IntegerService 	ServiceFlag 	
end 

Class	 SpecialDaysTable
 	 11	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Entries" 	SpecialDayList 	
 	"insert" 	SpecialDayService 	ServiceFlag 	
 	"delete" 	LongUnsignedService 	ServiceFlag 	
end 

Class	 AssociationLN_v3
 	 15	 Undefined	 3	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ObjectList" 	LnObjectList_v3 	
 	"AssociatedPartnersId" 	AssociatedPartners 	
 	"ApplicationContextName" 	Any 	
 	"XDlmsContextInfo" 	XDlmsContextInfo 	
 	"AuthenticationMechanismName" 	Any 	
 	"Secret" 	PasswordOctetString 	
 	"AssociationStatus" 	enum 	
 	"SecuritySetupReference" 	OctetString 	
 	"UserList" 	Any 	
 	"CurrentUser" 	Any 	
 	"reply_to_HLS_authentication" 	OctetStringService 	ServiceFlag 	
 	"change_HLS_secret" 	OctetStringService 	ServiceFlag 	
 	"add_object" 	LnObjectService_v3 	ServiceFlag 	
 	"remove_object" 	LnObjectService_v3 	ServiceFlag 	
 	"add_user" 	AnyService 	ServiceFlag 	
 	"remove_user" 	AnyService 	ServiceFlag 	
end 

Class	 ModemConfiguration_v0
 	 27	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"CommSpeed" 	enum 	
 	"InitialisationString" 	ModemInitialisationList 	
 	"ModemProfile" 	OctetStringList 	
end 

Class	 NvParameterChangeStamp
 	 10123	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"AvoidParaChangeTimeStamp" 	VisibleString 	
end 

Class	 Ipv6Setup
 	 48	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DlReference" 	OctetString 	
 	"AddressConfigMode" 	enum 	
 	"UnicastIpv6Addresses" 	Any 	
 	"MulticastIpv6Addresses" 	Any 	
 	"GatewayIpv6Addresses" 	Any 	
 	"PrimaryDnsAddress" 	Any 	
 	"SecondaryDnsAddress" 	Any 	
 	"TrafficClass" 	UInt8 	
 	"NeighborDiscoverySetup" 	Any 	
end 

Class	 NvExternalReset
 	 10147	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"ResetKA" 	VisibleString 	
 	"ResetKB" 	VisibleString 	
 	"SynchronToMeasPeriod" 	UInt8 	
 	"InputTerminalKA" 	VisibleString 	
 	"InputTerminalKB" 	VisibleString 	
end 

Class	 MBusDiagnostic
 	 77	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ReceivedSignalStrength" 	UInt8 	
 	"ChannelId" 	UInt8 	
 	"LinkStatus" 	enum 	
 	"BroadcastFramesCounter" 	Any 	
 	"TransmissionsCounter" 	UInt32 	
 	"ReceivedFramesCounterCorrect" 	UInt32 	
 	"ReceivedFramesCounterError" 	UInt32 	
 	"CaptureTime" 	Any 	
 	"reset" 	IntegerService 	ServiceFlag 	
end 

Class	 NvCalibration
 	 10182	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"sp_ca1" 	Int16 	
 	"sp_ca2" 	Int16 	
 	"sp_ca3" 	Int16 	
 	"mp_scal_u1" 	Int16 	
 	"mp_scal_u2" 	Int16 	
 	"mp_scal_u3" 	Int16 	
end 

Class	 NvDisplayFormat
 	 10188	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ScaleFactor" 	Int16 	
 	"PrePointPmax" 	Int8 	
 	"PostPointPmax" 	Int8 	
 	"DisplayScaler" 	Int8 	
 	"EnergyScalerCalibrationMode" 	Int8 	
 	"EnergyScalerDeltaMode" 	Int8 	
 	"EnergyScalerDeltaCalibrationMode" 	Int8 	
 	"PrePointDigits" 	Int8 	
 	"PostPointDigits" 	Int8 	
 	"UnitScaler" 	Int8 	
 	"DlmsScaler" 	Int8 	
end 

Class	 NvGsmModem
 	 10203	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"InstallationMonitor" 	GsmInstallationMonitor 	
 	"NeighbourCells" 	GsmNeighbourCells 	
 	"Pin" 	GsmPin 	
end 

Class	 NvGeneralMonitor
 	 10220	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"IdString" 	VisibleString 	
 	"State" 	UInt8 	
 	"Threshold" 	UInt32 	
 	"ClearThreshold" 	UInt32 	
 	"Threshold2" 	UInt32 	
 	"Threshold3" 	UInt32 	
 	"ActivationDelay" 	UInt16 	
 	"LogDestination" 	UInt8 	
 	"ControlSignal" 	VisibleString 	
 	"ControlTableInput" 	UInt8 	
 	"MonitoredValue" 	VisibleString 	
 	"PrimaryValue" 	Int64 	
 	"PrimaryValue1000" 	Int64 	
 	"PrimaryScaler" 	Int64 	
end 

Class	 NvIdentificationNumber
 	 10234	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"IDContent" 	UInt8 	
 	"OctetValue" 	VisibleString 	
 	"StartNumber" 	VisibleString 	
 	"NumberIncrement" 	VisibleString 	
 	"CheckSum" 	UInt8 	
 	"State" 	UInt8 	
end 

Class	 LteMonitoring
 	 151	 Undefined	 1	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"LteNetworkParameters" 	Any 	
 	"LteQualityOfService" 	Any 	
end 

Class	 NvExternalQuantity
 	 10011	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"IdString" 	VisibleString 	
 	"Processing" 	UInt8 	
 	"Phase" 	UInt8 	
 	"Quadrants" 	UInt8 	
 	"QuadrantOperation" 	UInt8 	
 	"Scale" 	UInt8 	
 	"DynamicNameERT" 	VisibleString 	
 	"MBUSAddress" 	UInt8 	
end 

Class	 NvDisplayList
 	 10021	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"DisplayList" 	VisibleStringList 	
 	"StoredValues" 	UInt8 	
 	"ScrollTime" 	UInt16 	
 	"RegisterList" 	VisibleStringList 	
 	"OnlyActiveRates" 	UInt8 	
end 

Class	 NvEventStatus
 	 10050	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"TriggersImportant" 	VisibleString 	
 	"TriggersIfSet" 	VisibleString 	
 	"TriggersIfCleared" 	VisibleString 	
 	"StatusBitLoadProfile" 	UInt32 	
 	"String" 	VisibleStringList 	
end 

Class	 NvPulseChannel
 	 10057	 Vostel	 0	 1	 NvPulseOutput	 0	 
 	"Threshold" 	UInt32 	
 	"PulseConstant" 	UInt32 	
 	"ChannelOperation" 	UInt8 	
 	"PortConfiguration" 	UInt8 	
 	"EnergyDirectionIndication" 	UInt8 	
 	"PulseConstantReal" 	VisibleString 	
 	"PulseValue" 	VisibleString 	
 	"PulseValueString" 	VisibleString 	
 	"MeasuredQuantity2" 	VisibleString 	
 	"MeasuredQuantity3" 	VisibleString 	
 	"TypeOfSummation" 	UInt8 	
 	"PulseConstantNumerator" 	UInt32 	
 	"PulseConstantDenominator" 	UInt32 	
 	"State" 	UInt8 	
end 

Class	 NvDisplayEntry
 	 10083	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Identification" 	OctetString 	
 	"Mark" 	UInt16 	
 	"Switch0" 	Boolean 	
 	"Switch1" 	Boolean 	
 	"Switch2" 	Boolean 	
end 

Class	 NvEnergyRegister
 	 3	 Vostel	 0	 1	 NvRegister	 0	 
 	"MeasuredQuantity3" 	VisibleString 	
 	"PrepointDigits" 	UInt8 	
 	"Scaler" 	Int8 	
 	"Unit" 	UInt8 	
 	"MVAddress" 	UInt32 	
 	"ChannelOperation" 	UInt8 	
 	"SuppressDisplay" 	UInt8 	
 	"EnergyScalerCalibrationMode" 	Int8 	
 	"DisplayScaler" 	Int8 	
 	"ControlSignal" 	VisibleString 	
 	"PostpointDigits" 	UInt8 	
 	"PrepointDigitsCertify" 	UInt8 	
 	"PostpointDigitsCertify" 	UInt8 	
end 

Class	 NvLoadProfile
 	 7	 Vostel	 1	 0	 ProfileGeneric	 0	 
 	"subtype" 	UInt8 	
 	"DynamicName" 	VisibleString 	
 	"Pages" 	UInt16 	
 	"NumberOfDays" 	UInt16 	
 	"MemoryStartAddress" 	UInt32 	
 	"MaxNumberOfEntries" 	UInt32 	
 	"CaptureObjectList" 	VisibleStringList 	
 	"ProfileData" 	LoadProfileData 	
 	"NumberOfEntries" 	UInt32 	
 	"TriggerdAtEndOfPeriod" 	UInt8 	
 	"CapturePeriodControl" 	UInt8 	
 	"MemoryUsage" 	UInt8 	
 	"IdentifierType" 	UInt8 	
end 

Class	 AssociationLN_v0
 	 15	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ObjectList" 	LnObjectList 	
 	"AssociatedPartnersId" 	AssociatedPartners 	
 	"ApplicationContextName" 	Any 	
 	"XDlmsContextInfo" 	XDlmsContextInfo 	
 	"AuthenticationMechanismName" 	Any 	
 	"Secret" 	PasswordOctetString 	
 	"AssociationStatus" 	enum 	
 	"reply_to_HLS_authentication" 	OctetStringService 	ServiceFlag 	
 	"change_HLS_secret" 	OctetStringService 	ServiceFlag 	
 	"add_object" 	LnObjectService 	ServiceFlag 	
 	"remove_object" 	LnObjectService 	ServiceFlag 	
end 

Class	 AutoConnect
 	 29	 Undefined	 1	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Mode" 	enum 	
 	"Repetitions" 	UInt8 	
 	"RepetitionDelay" 	UInt16 	
 	"CallingWindow" 	TimeWindowList 	
 	"DestinationList" 	OctetStringList 	
end 

Class	 NvAstroSignal
 	 10143	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"State" 	UInt8 	
 	"AstroSignalEnabled" 	UInt8 	
 	"MaxRandomTime" 	UInt16 	
 	"OffsetSunrise" 	Int16 	
 	"OffsetSunset" 	Int16 	
end 

Class	 NvControlSources
 	 10173	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ActiveControlSource" 	UInt8List 	
end 

Class	 NvMBusChannel
 	 10200	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"Unit" 	UInt8 	
 	"Scale" 	Int8 	
 	"RealTimeClock" 	UInt8 	
 	"Encryption" 	UInt8 	
 	"Disconnector" 	UInt8 	
 	"ClockFormat" 	UInt8 	
 	"ConfigId" 	VisibleString 	
 	"DIF" 	UInt8 	
 	"VIF" 	UInt8 	
 	"IdString" 	VisibleString 	
end 

Class	 NvIecPort
 	 10230	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Protocol" 	UInt8 	
 	"StartBaudRate" 	UInt8 	
 	"MaxBaudRate" 	UInt8 	
 	"InterCharacterTimeout" 	UInt8 	
 	"ActiveInterface" 	UInt8 	
 	"Num" 	Int64List 	
end 

Class	 NvPrimaryValues
 	 10003	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"VoltageRatio" 	Int32 	
 	"CurrentRatio" 	Int32 	
 	"TotalRatio" 	Int32 	
 	"PrimaryVoltage" 	UInt32 	
 	"PrimaryCurrent" 	UInt32 	
 	"SecondaryVoltage" 	UInt32 	
 	"SecondaryCurrent" 	UInt32 	
 	"PrimaryVoltageIsPhase2Neutral" 	Boolean 	
 	"MaxPrimaryPower" 	UInt32 	
 	"MeasurementScaler" 	Int8 	
 	"InstantaneousScaler" 	Int8 	
 	"EnergyFactor" 	Int32 	
 	"MaximumCurrent" 	UInt32 	
 	"MaximumCurrentVelmont" 	UInt32 	
 	"MissingVoltageThreshold" 	UInt16 	
 	"Num" 	Int64List 	
 	"String" 	VisibleStringList 	
 	"PrimarySquaredCurrentPulses" 	UInt64 	
 	"PrimarySquaredVoltagePulses" 	UInt64 	
 	"SquaredCurrentPulses" 	UInt64 	
 	"SquaredVoltagePulses" 	UInt64 	
 	"DiagnosticPowerUnit" 	UInt8 	
 	"OMUScaler" 	Int8 	
 	"OMUPreDig" 	UInt8 	
 	"OMIScaler" 	Int8 	
 	"OMIPreDig" 	UInt8 	
 	"PScaler" 	Int8 	
 	"PPreDig" 	UInt8 	
 	"AllCalculationApparentEnergyFactor" 	UInt32 	
 	"AllCalculationCurrentFactor" 	UInt32 	
 	"NoDecimals" 	UInt8 	
 	"NominalVoltageThreshold" 	UInt32 	
 	"BasicCurrentThreshold" 	UInt32 	
 	"VoltageScaler" 	Int8 	
 	"CurrentScaler" 	Int8 	
 	"AngleScaler" 	Int8 	
 	"AnglePrePointDigits" 	UInt8 	
end 

Class	 NvAccessList
 	 10032	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ReadAccess" 	UInt16List 	
 	"WriteAccess" 	UInt16List 	
end 

Class	 NvServiceActions
 	 10071	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ActionScripts" 	ActionScriptList 	
 	"ResetTimes" 	ResetTimeList 	
 	"FirstCodes" 	OctetStringList 	
 	"SecondCodes" 	OctetStringList 	
 	"CodePairs" 	OctetStringPairList 	
end 

Class	 NvQuantityRegister
 	 3	 Vostel	 0	 3	 NvRegister	 0	 
 	"MeasuredQuantity" 	VisibleString 	
 	"MonitoredValue" 	VisibleString 	
 	"ControlSignal" 	VisibleString 	
 	"Unit" 	UInt8 	
 	"PulseConstant" 	Int32 	
 	"ResetSourceControl" 	VisibleString 	
 	"CurrentValue" 	VisibleString 	
 	"Scaler" 	Int8 	
 	"CaptureTime" 	VisibleString 	
 	"CurrentAverageValue" 	VisibleString 	
 	"LastAverageValue" 	VisibleString 	
 	"StartOfPeriod" 	VisibleString 	
 	"IntegrationPeriodLength" 	UInt32 	
 	"NumberOfSubintervals" 	UInt8 	
 	"PrepointDigits" 	UInt8 	
 	"PostpointDigits" 	UInt8 	
 	"Phase" 	UInt8 	
end 

Class	 IecLocalPortSetup
 	 19	 Undefined	 1	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DefaultMode" 	enum 	
 	"DefaultBaud" 	enum 	
 	"PropBaud" 	enum 	
 	"ResponseTime" 	enum 	
 	"DeviceAddr" 	OctetString 	
 	"PassP1" 	PasswordOctetString 	
 	"PassP2" 	PasswordOctetString 	
 	"PassW5" 	PasswordOctetString 	
end 

Class	 DisconnectControl_v1
 	 70	 Undefined	 1	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"OutputState" 	Boolean 	
 	"ControlState" 	enum 	
 	"ControlMode" 	enum 	
 	"remote_disconnect" 	IntegerService 	ServiceFlag 	
 	"remote_reconnect" 	IntegerService 	ServiceFlag 	
end 

Class	 NvLimitMonitor
 	 10210	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"IdString" 	VisibleString 	
 	"State" 	UInt8 	
 	"Threshold" 	UInt32 	
 	"ClearThreshold" 	UInt32 	
 	"ThresholdScaled" 	UInt32 	
 	"ClearThresholdScaled" 	UInt32 	
 	"Threshold2" 	UInt32 	
 	"Threshold1000" 	UInt32 	
 	"ThresholdPercent" 	UInt8 	
 	"ActivationDelay" 	UInt16 	
 	"ControlTableInput" 	UInt8 	
 	"ControlSignal" 	VisibleString 	
 	"LogDestination" 	UInt8 	
end 

Class	 NvExternalInput
 	 10011	 Vostel	 0	 1	 NvExternalQuantity	 0	 
 	"Unit" 	UInt8 	
 	"Weight" 	VisibleString 	
 	"S0ScaleFactor1" 	UInt8 	
 	"PrePointCumNormalMode" 	Int8 	
 	"PrePointCumCertifyMode" 	Int8 	
 	"B40Weight" 	VisibleString 	
 	"ScaleFactor" 	Int8 	
 	"State" 	UInt8 	
end 

Class	 NvEventLog
 	 7	 Vostel	 1	 1	 NvLoadProfile	 0	 
 	"SnapshotFormat" 	UInt8 	
 	"LogEnabled" 	UInt8 	
end 

Class	 NvMagnitudeAdjustment
 	 10185	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"CA" 	Int16 	
 	"dCA1" 	VisibleString 	
 	"dCA2" 	VisibleString 	
 	"dCA3" 	VisibleString 	
end 

Class	 NvSignalSource
 	 10054	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"State" 	UInt8 	
 	"ControlTableInput" 	UInt8 	
end 

Class	 Ipv4Setup
 	 42	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DlReference" 	OctetString 	
 	"IpAddress" 	UInt32 	
 	"MulticastIpAddress" 	UInt32List 	
 	"IpOptions" 	IpOptionList 	
 	"SubnetMask" 	UInt32 	
 	"GatewayIpAddress" 	UInt32 	
 	"UseDhcpFlag" 	Boolean 	
 	"PrimaryDnsAddress" 	UInt32 	
 	"SecondaryDnsAddress" 	UInt32 	
 	"reserved_1" 	ReservedSlot 	
 	"reserved_2" 	ReservedSlot 	
 	"add_mc_IP_address" 	DoubleLongUnsignedService 	ServiceFlag 	
 	"delete_mc_IP_address" 	DoubleLongUnsignedService 	ServiceFlag 	
 	"get_nbof_mc_IP_addresses" 	IntegerService 	ServiceFlag 	
end 

Class	 NvPasswordInhibition
 	 10238	 Vostel	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"DynamicName" 	VisibleString 	
 	"NumberOfAttempts" 	UInt8 	
 	"RecoverDuration" 	UInt16 	
 	"State" 	UInt8 	
end 

End MorivaDescrManager
TypeDescription_Version_V_1_0_end 0x5C83 
