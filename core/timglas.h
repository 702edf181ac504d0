#pragma once
// The busy pointer: an hourglass while a routine works, the arrow when it is done.
void visatimglas();
void visapil();

// Shows the hourglass for as long as it lives, whichever way the routine ends.
class Timglas {
public:
    Timglas() { visatimglas(); }
    ~Timglas() { visapil(); }
    Timglas(const Timglas&) = delete;
    Timglas& operator=(const Timglas&) = delete;
};
