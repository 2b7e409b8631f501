TypeDescription_Version_V_1_0 
"" 
TypeDescription 
Begin_Additional_Declaration 
End_Additional_Declaration 
Begin MorivaDescrManager 
Type Service ResetService 

Type TypeDefine Identifier 	OctetString 

Type Struct ScalerUnit 	
 	"scaler" 	Int8 	
 	"unit" 	unit_enum 	
 	"reset" 	ResetService 	ServiceFlag 	
End 	 

Type Array CaptureObjects	 of 	ScalerUnit 

Type Service AddService 	CaptureObjects 

Type Struct Limits 	
 	"threshold" 	Int32 	
 	"add" 	AddService 	ServiceFlag 	
End 	 

Class	 Data
 	 1	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"logical_name" 	OctetString 	
 	"value" 	Any 	
end 

Class	 Register
 	 3	 Undefined	 0	 0	 NoSuperClass	 0	 
 	"logical_name" 	OctetString 	
 	"value" 	Any 	
 	"scaler_unit" 	ScalerUnit 	
 	"reset" 	ResetService 	ServiceFlag 	
end 

Class	 VostelRegister
 	 3	 Vostel	 0	 0	 Register	 1	 
 	"capture_objects" 	CaptureObjects 	ParametrizedAccess 	
 	"add" 	AddService 	ServiceFlag 	
 	"identifier" 	Identifier 	
 	"limits" 	Limits 	
end 

Class	 VostelRegisterPlus
 	 3	 Vostel	 0	 7	 VostelRegister	 2	 
 	"limit" 	UInt32 	
end 

End MorivaDescrManager
TypeDescription_Version_V_1_0_end 0x77AD 
