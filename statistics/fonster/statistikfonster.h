#pragma once
// Registers the statistics window "orderstat", which the order menu opens by name.
void registreraStatistikfonster();
