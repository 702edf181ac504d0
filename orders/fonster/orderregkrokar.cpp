/*
 * Holds the program's one set of hooks, created on first use.
 */
#include "orders/fonster/orderregkrokar.h"

Orderregkrokar& orderregkrokar() {
    static Orderregkrokar k;
    return k;
}
