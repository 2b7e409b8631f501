#pragma once
// The dialog templates of the daylight-saving editors.
void registerDstTemplates();
