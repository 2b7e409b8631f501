#pragma once
// Registers the parameter-group forms and their dialog templates with the
// view factory; the factory does it once before its first lookup, and a
// test may do it again to get the real forms back.
void registerFormViews();
