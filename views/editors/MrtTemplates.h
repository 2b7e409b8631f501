#pragma once
// The dialog templates of the reset-schedule editors.
void registerResetTemplates();
