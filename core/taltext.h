#pragma once
#include <QString>

// A number written plainly: decimal comma, no grouping, no trailing zeros (125.5 as "125,5", 100 as "100").
QString taltext(double v);
