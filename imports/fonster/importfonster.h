#pragma once
// The windows of the imports and the synchronisation, registered by the names the settings window opens.
void registreraImportfonster();
