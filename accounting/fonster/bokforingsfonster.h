#pragma once
// Registers the bookkeeping windows by name: Kontoplan, Dagbokreg, Bokordfakt, SIEexprot.
void registreraBokforingsfonster();
