#pragma once
// How the order window reaches the windows around it that are not customer or product windows. A window
// implements the interface it offers; the order window finds it by its name in the window registry
// (core/fonster/fonster.h) and reads it only through the interface.
#include <QString>

// The collective-invoicing window ("Ordersamman") as the invoice that finishes a merge reads it: which
// kinds of stored documents it merged into the order (its options Stdorderoption and STDfoljesedeloption),
// so that those are removed once the invoice is posted.
class Sammanfogningsval {
public:
    virtual ~Sammanfogningsval() = default;
    virtual bool standardorder() const = 0;
    virtual bool standardfoljesedlar() const = 0;
};
