#pragma once
// The product register's windows by name: Prod10, prodlista, Altlev, Prodgruppf, Lagerlogg, bytesskema.
void registreraProduktfonster();
