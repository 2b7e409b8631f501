TypeDescription_Version_V_1_0 
"" 
TypeDescription 
Begin_Additional_Declaration 
End_Additional_Declaration 
Begin MorivaDescrManager 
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

Type Array ProfileBuffer	 of 	Any 

Type Array OctetStringList	 of 	OctetString 

Type Array UInt8List	 of 	UInt8 

Type Struct ImageBlock 	
 	"image_block_number" 	UInt32 	
 	"image_block_value" 	OctetString 	
End 	 

Type Struct SpecialDayEntry 	
 	"Index" 	UInt16 	
 	"Date" 	DateOctetString 	
 	"DayId" 	UInt8 	
End 	 

Type Service OctetStringService 	OctetString 

Type Struct ScriptReference 	
 	"script_logical_name" 	OctetString 	
 	"script_selector" 	UInt16 	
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

Type Struct ImageTransferInitiate 	
 	"image_identifier" 	OctetString 	
 	"image_size" 	UInt32 	
End 	 

Type Array WeekProfileList	 of 	WeekProfile 

Type Struct SeasonProfile 	
 	"season_profile_name" 	OctetString 	
 	"season_start" 	UTC 	
 	"week_name" 	OctetString 	
End 	 

Type Service DoubleLongUnsignedService 	UInt32 

Type Service AnyService 	Any 

Type Struct EmergencyProfile 	
 	"emergency_profile_id" 	UInt16 	
 	"emergency_activation_time" 	UTC 	
 	"emergency_duration" 	UInt32 	
End 	 

Type Array UInt16List	 of 	UInt16 

Type Struct ModemInitialisation 	
 	"request" 	OctetString 	
 	"response" 	OctetString 	
 	"delay_after_response" 	UInt16 	
End 	 

Type Struct PresetAdjustingTime 	
 	"preset_time" 	UTC 	
 	"validity_interval_start" 	UTC 	
 	"validity_interval_end" 	UTC 	
End 	 

Type Struct SapAssignmentEntry 	
 	"SAP" 	UInt16 	
 	"logical_device_name" 	OctetString 	
End 	 

Type Array SpecialDayList	 of 	SpecialDayEntry 

Type Service LongService 	Int16 

Type Struct ObjectDefinition 	
 	"class_id" 	UInt16 	
 	"LogicalName" 	OctetString 	
End 	 

Type Array PppOptionList	 of 	PppOption 

Type Struct IpOption 	
 	"IP_Option_Type" 	UInt8 	
 	"IP_Option_Length" 	UInt8 	
 	"IP_Option_Data" 	OctetString 	
End 	 

Type Struct TimeWindow 	
 	"start_time" 	UTC 	
 	"end_time" 	UTC 	
End 	 

Type Struct ImageToActivateEntry 	
 	"image_to_activate_size" 	UInt32 	
 	"image_to_activate_identification" 	OctetString 	
 	"image_to_activate_signature" 	OctetString 	
End 	 

Type Service ImageInitiateService 	ImageTransferInitiate 

Type Struct DayProfileAction 	
 	"start_time" 	TimeOctetString 	
 	"script_logical_name" 	OctetString 	
 	"script_selector" 	UInt16 	
End 	 

Type Array SeasonProfileList	 of 	SeasonProfile 

Type Service LongUnsignedService 	UInt16 

Type Struct ValueDefinition 	
 	"class_id" 	UInt16 	
 	"LogicalName" 	OctetString 	
 	"attribute_Index" 	Int8 	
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

Type Array ModemInitialisationList	 of 	ModemInitialisation 

Type Struct RegisterActMask 	
 	"mask_name" 	OctetString 	
 	"index_list" 	UInt8List 	
End 	 

Type Service SapAssignmentService 	SapAssignmentEntry 

Type Service SpecialDayService 	SpecialDayEntry 

Type Struct AttributeAccessItem_v3 	
 	"attribute_id" 	Int8 	
 	"access_mode" 	enum 	
 	"access_selectors" 	Any 	
End 	 

Type Array ObjectDefinitionList	 of 	ObjectDefinition 

Type Array IpOptionList	 of 	IpOption 

Type Array TimeWindowList	 of 	TimeWindow 

Type Struct ActionSet 	
 	"action_up" 	ScriptReference 	
 	"action_down" 	ScriptReference 	
End 	 

Type Service ImageBlockService 	ImageBlock 

Type Service RegisterActMaskService 	RegisterActMask 

Type Service PresetTimeService 	PresetAdjustingTime 

Type Service IntegerService 	Int8 

Type Struct GprsQualityOfService 	
 	"default" 	QosElement 	
 	"requested" 	QosElement 	
End 	 

Type Array CaptureObjectList	 of 	CaptureObjectDefinition 

Type Array SnObjectList	 of 	SnObjectListElement 

Type Array RegisterActMaskList	 of 	RegisterActMask 

Type Struct XDlmsContextInfo 	
 	"conformance" 	BitString 	
 	"max_receive_pdu_size" 	UInt16 	
 	"max_send_pdu_size" 	UInt16 	
 	"dlms_version_number" 	UInt8 	
 	"quality_of_service" 	Int8 	
 	"cyphering_info" 	OctetString 	
End 	 

Type Service ObjectDefinitionService 	ObjectDefinition 

Type Array AttributeAccessList_v3	 of 	AttributeAccessItem_v3 

Type Struct MethodAccessItem_v1 	
 	"method_id" 	Int8 	
 	"access_mode" 	enum 	
End 	 

Type Struct ScalerUnit 	
 	"Scaler" 	Int8 	
 	"Unit" 	unit_enum 	
End 	 

Type Array SapAssignmentList	 of 	SapAssignmentEntry 

Type Struct AssociatedPartners 	
 	"client_SAP" 	Int8 	
 	"server_SAP" 	UInt16 	
End 	 

Type Struct ScriptAction 	
 	"service_id" 	enum 	
 	"class_id" 	UInt16 	
 	"LogicalName" 	OctetString 	
 	"index" 	Int8 	
 	"parameter" 	Any 	
End 	 

Type Struct RangeDescriptor 	
 	"RestrictingObject" 	CaptureObjectDefinition 	
 	"FromValue" 	OctetString 	
 	"ToValue" 	OctetString 	
 	"SelectedValues" 	CaptureObjectList 	
End 	 

Type Struct AttributeAccessItem 	
 	"attribute_id" 	Int8 	
 	"access_mode" 	enum 	
 	"access_selectors" 	Any 	
End 	 

Type Array ImageToActivateList	 of 	ImageToActivateEntry 

Type Struct MethodAccessItem_v3 	
 	"method_id" 	Int8 	
 	"access_mode" 	enum 	
End 	 

Type Array MethodAccessList_v1	 of 	MethodAccessItem_v1 

Type Struct MethodAccessItem 	
 	"method_id" 	Int8 	
 	"access_mode" 	Boolean 	
End 	 

Type Array ScriptActionList	 of 	ScriptAction 

Type Array AttributeAccessList	 of 	AttributeAccessItem 

Type Array MethodAccessList_v3	 of 	MethodAccessItem_v3 

Type Struct AccessRights_v1 	
 	"attribute_access" 	AttributeAccessList 	
 	"method_access" 	MethodAccessList_v1 	
End 	 

Type Array MethodAccessList	 of 	MethodAccessItem 

Type Array DayProfileActionList	 of 	DayProfileAction 

Type Struct Script 	
 	"script_identifier" 	UInt16 	
 	"actions" 	ScriptActionList 	
End 	 

Type Struct ExecutionTimeEntry 	
 	"time" 	TimeOctetString 	
 	"date" 	DateOctetString 	
End 	 

Type Struct SnAccessRightsElement 	
 	"base_name" 	Int16 	
 	"attribute_access" 	AttributeAccessList 	
 	"method_access" 	MethodAccessList_v1 	
End 	 

Type Struct LnObjectListElement_v1 	
 	"class_id" 	UInt16 	
 	"version" 	UInt8 	
 	"LogicalName" 	OctetString 	
 	"access_rights" 	AccessRights_v1 	
End 	 

Type Struct AccessRights 	
 	"attribute_access" 	AttributeAccessList 	
 	"method_access" 	MethodAccessList 	
End 	 

Type Struct DayProfile 	
 	"day_id" 	UInt8 	
 	"day_profile" 	DayProfileActionList 	
End 	 

Type Array ScriptList	 of 	Script 

Type Array ExecutionTimeList	 of 	ExecutionTimeEntry 

Type Array SnAccessRightsList	 of 	SnAccessRightsElement 

Type Array LnObjectList_v1	 of 	LnObjectListElement_v1 

Type Array DayProfileList	 of 	DayProfile 

Type Struct AccessRights_v3 	
 	"attribute_access" 	AttributeAccessList_v3 	
 	"method_access" 	MethodAccessList_v3 	
End 	 

Type Array ActionSetList	 of 	ActionSet 

Type Struct LnObjectListElement_v3 	
 	"class_id" 	UInt16 	
 	"version" 	UInt8 	
 	"LogicalName" 	OctetString 	
 	"access_rights" 	AccessRights_v3 	
End 	 

Type Service LnObjectService_v1 	LnObjectListElement_v1 

Type Array LnObjectList_v3	 of 	LnObjectListElement_v3 

Type Service LnObjectService_v3 	LnObjectListElement_v3 

Type Struct LnObjectListElement 	
 	"class_id" 	UInt16 	
 	"version" 	UInt8 	
 	"LogicalName" 	OctetString 	
 	"access_rights" 	AccessRights 	
End 	 

Type Service LnObjectService 	LnObjectListElement 

Type Array LnObjectList	 of 	LnObjectListElement 

Class	 Data
 	 1	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Value" 	Any 	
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

Class	 SpecialDaysTable
 	 11	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Entries" 	SpecialDayList 	
 	"insert" 	SpecialDayService 	ServiceFlag 	
 	"delete" 	LongUnsignedService 	ServiceFlag 	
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

Class	 AutoConnect
 	 29	 Undefined	 1	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Mode" 	enum 	
 	"Repetitions" 	UInt8 	
 	"RepetitionDelay" 	UInt16 	
 	"CallingWindow" 	TimeWindowList 	
 	"DestinationList" 	OctetStringList 	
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

Class	 PppSetup
 	 44	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"PhyReference" 	OctetString 	
 	"LcpOptions" 	PppOptionList 	
 	"IpcpOptions" 	PppOptionList 	
 	"PppAuthentication" 	PppAuthentication 	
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

Class	 DisconnectControl_v1
 	 70	 Undefined	 1	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"OutputState" 	Boolean 	
 	"ControlState" 	enum 	
 	"ControlMode" 	enum 	
 	"remote_disconnect" 	IntegerService 	ServiceFlag 	
 	"remote_reconnect" 	IntegerService 	ServiceFlag 	
end 

Class	 MBusServerPortSetup
 	 76	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"MBusPortReference" 	OctetString 	
 	"ListOfDlmsServerPhysicalDevices" 	Any 	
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

Class	 LteMonitoring
 	 151	 Undefined	 1	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"LteNetworkParameters" 	Any 	
 	"LteQualityOfService" 	Any 	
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

Class	 SapAssignment
 	 17	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"SapAssignmentList" 	SapAssignmentList 	
 	"reserved_1" 	ReservedSlot 	
 	"reserved_2" 	ReservedSlot 	
 	"connect_logical_device" 	SapAssignmentService 	ServiceFlag 	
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

Class	 ModemConfiguration_v0
 	 27	 Undefined	 0	 0	 NoSuperClass	 0	 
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

Class	 MacAddressSetup
 	 43	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"MacAddress" 	OctetString 	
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

Class	 ModemConfiguration
 	 27	 Undefined	 1	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"CommSpeed" 	enum 	
 	"InitialisationString" 	ModemInitialisationList 	
 	"ModemProfile" 	OctetStringList 	
end 

Class	 GprsModemSetup
 	 45	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"Apn" 	OctetString 	
 	"PinCode" 	UInt16 	
 	"QualityOfService" 	GprsQualityOfService 	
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

Class	 SingleActionSchedule
 	 22	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"ExecutedScript" 	ScriptReference 	
 	"Type" 	enum 	
 	"ExecutionTime" 	ExecutionTimeList 	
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

Class	 TcpUdpSetup
 	 41	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"LogicalName" 	OctetString 	
 	"TcpUdpPort" 	UInt16 	
 	"IpReference" 	OctetString 	
 	"Mss" 	UInt16 	
 	"NbOfSimConn" 	UInt8 	
 	"InactivityTimeOut" 	UInt16 	
end 

End MorivaDescrManager
TypeDescription_Version_V_1_0_end 0xF010 
