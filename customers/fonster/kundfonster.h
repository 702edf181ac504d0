#pragma once
// Registers the customer windows by name: Kundr, Kundinfo, Kund_utskrifter, Kundlista, Kundresk,
// Kundresbet, Kassaut, In_utbet.
void registreraKundfonster();
