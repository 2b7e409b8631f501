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

End MorivaDescrManager
TypeDescription_Version_V_1_0_end 0x0000 
