#pragma once
// The program's start: fixes the program folder, fills the screen texts and shows the company login window,
// then runs until the program ends. The first start of an installation asks for its master password.
// "brisko --datakalla NAMN --host H --port P --anvandare U" defines a PostgreSQL data source of the
// installation instead and names it in local.cfg, so the next start uses it; the database password is read
// from standard input and kept enciphered.
// "brisko --hemlighet NAMN" keeps another secret of the installation the same way (the web order's account
// number WebborderKontonr), read from standard input.
// The program's main is this call alone, so the tests that start the program run exactly this.
int startaProgrammet(int& argc, char** argv);
