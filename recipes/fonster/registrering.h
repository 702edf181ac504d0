#pragma once
// Registers the windows of the recipes: recept (through the guarded login window).
void registreraReceptfonster();
