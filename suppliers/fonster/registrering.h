#pragma once
// Registers the supplier windows by name: Levreg, Levlista, Levresreg.
void registreraLeverantorsfonster();
