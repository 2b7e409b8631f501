#pragma once
// Registers the element views that are built in code with the view
// factory; the factory does it once before its first lookup.
void registerElementViews();
