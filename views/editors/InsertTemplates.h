#pragma once
// The dialog templates of the tariff tables' insert dialogs.
void registerInsertTemplates();
