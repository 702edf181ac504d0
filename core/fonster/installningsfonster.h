#pragma once
// The set-up windows of a company, opened by name: grundinformation, Texter, Valutorf and Extratext.
void registreraInstallningsfonster();
