TypeDescription_Version_V_1_0 
"Classes of the device-description tests" 
TypeDescription 
Begin_Additional_Declaration 
End_Additional_Declaration 
Begin MorivaDescrManager 
Type Service ResetService 

Type Struct ScalerUnit 
 	"scaler" 	Int8 
 	"unit" 	unit_enum 
End 

Type Struct Window 
 	"start" 	UInt8 
 	"limits" 	ScalerUnit 
End 

Type Array ValueList 	of 	UInt16 

Type Struct ObjectListElement 
 	"class_id" 	UInt16 
 	"version" 	UInt8 
 	"base_name" 	Int16 
 	"LogicalName" 	OctetString 
End 

Type Array ObjectList 	of 	ObjectListElement 

Type Array TextList 	of 	VisibleString 
Type Array OctetList 	of 	OctetString 

Type Struct AccessWords 
 	"Read" 	UInt16 
 	"Write" 	UInt16 
End 

Class 	Data 
 	1 	Undefined 	0 	0 	NoSuperClass 	0 
 	"LogicalName" 	OctetString 
 	"Value" 	Any 
end 

Class 	Register 
 	3 	Undefined 	0 	0 	NoSuperClass 	0 
 	"LogicalName" 	OctetString 
 	"Value" 	Int32 
 	"ScalerUnit" 	ScalerUnit 
 	"reset" 	ResetService 	ServiceFlag 
end 

Class 	StatusWord 
 	63 	Undefined 	0 	0 	NoSuperClass 	0 
 	"LogicalName" 	OctetString 
 	"Status" 	BitString 
end 

Class 	Configuration 
 	9000 	Vostel 	0 	0 	NoSuperClass 	0 
 	"LogicalName" 	OctetString 
 	"MeterConfiguration" 	VisibleString 
 	"SoftwareVersion" 	VisibleString 
 	"MaxBaudRate" 	UInt32 
 	"Order" 	OctetString 
 	"Thresholds" 	ValueList 
 	"Window" 	Window 
 	"Enabled" 	Boolean 
 	"Offset" 	Int8 
end 

Class 	ArticleSpecification 
 	9100 	Vostel 	0 	0 	NoSuperClass 	0 
 	"ArticleDefinition" 	UInt8 
end 

Class 	LogicalRubbish 
 	9101 	Vostel 	0 	0 	NoSuperClass 	0 
 	"Enums" 	ValueList 
 	"VisibleStrings" 	TextList 
end 

Class 	NonMeterParameters 
 	9102 	Vostel 	0 	0 	NoSuperClass 	0 
 	"octet_list" 	OctetList 
end 

Class 	Inscriptions 
 	9103 	Vostel 	0 	0 	NoSuperClass 	0 
 	"MeterType" 	OctetString 
end 

Class 	AdditionalLabel 
 	9104 	Vostel 	0 	0 	NoSuperClass 	0 
 	"LabelID" 	OctetString 
end 

Class 	AccessListed 
 	9200 	Vostel 	0 	0 	NoSuperClass 	0 
 	"LogicalName" 	OctetString 
 	"ValueA" 	UInt8 
 	"ValueB" 	UInt8 
 	"AttrVaaAccList" 	OctetString 
end 

Class 	SecuritySettings 
 	10166 	Vostel 	0 	0 	NoSuperClass 	0 
 	"LogicalName" 	OctetString 
 	"ReadWriteList[0]" 	AccessWords 
 	"ReadWriteList[1]" 	AccessWords 
 	"ReadWriteList[2]" 	AccessWords 
end 

End MorivaDescrManager
TypeDescription_Version_V_1_0_end 0x0000 
