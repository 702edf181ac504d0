#pragma once
// Registers the customer register's windows by name: Kundr, Kundinfo, Kund_utskrifter, Kundlista.
void registreraKundfonster();
