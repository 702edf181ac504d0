#include "core/skrivarlista.h"

namespace {
Skrivarkalla& kalla() {
    static Skrivarkalla k;
    return k;
}
} // namespace

void registreraSkrivarlista(Skrivarkalla k) {
    kalla() = std::move(k);
}

QStringList installeradeSkrivare() {
    return kalla() ? kalla()() : QStringList();
}
