#pragma once
// Registers the customer windows by name: Kundr, Kundinfo, Kund_utskrifter, Kundlista, Kundresk.
void registreraKundfonster();
