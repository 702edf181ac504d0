// The program itself, started as main() starts it, with the watch of the start measurement (startvakt.h):
// it ends when the login window is painted.
#include "app/programstart.h"
#include "startvakt.h"

STARTVAKT

int main(int argc, char** argv) {
    return startaProgrammet(argc, argv);
}
