/*
 * Holds the one Orderregkrokar object that all callers share, built on the first call.
 */
#include "orders/orderregkrokar.h"

Orderregkrokar& orderregkrokar() {
    static Orderregkrokar k;
    return k;
}
