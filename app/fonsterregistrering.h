#pragma once
// Registers every window of the program by its name (see core/fonster.h).
void registreraAllaFonster();
