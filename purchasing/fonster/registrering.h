#pragma once
// Registers the purchasing windows with the window registry: Beställning.
void registreraInkopsfonster();
