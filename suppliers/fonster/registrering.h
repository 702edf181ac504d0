#pragma once
// Registers the supplier windows by name: Levreg, Levlista.
void registreraLeverantorsfonster();
