#pragma once
// Registers the windows of the recipes: recept (through the guarded login window), Omtappning,
// Skyddsinformation and ReceptAnmärkningar (from the recipe window), Farliggods (from the product window).
void registreraReceptfonster();
