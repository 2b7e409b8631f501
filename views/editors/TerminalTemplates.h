#pragma once
// The dialog templates of the terminal editors and their children.
void registerTerminalTemplates();
