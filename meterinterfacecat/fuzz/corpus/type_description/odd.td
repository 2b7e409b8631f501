TypeDescription_Version_V_1_0 
"" 
TypeDescription 
Begin_Additional_Declaration 
 Key "a value" 
End_Additional_Declaration 
Begin M Type Bogus X Class "quoted name" 1 // comment
