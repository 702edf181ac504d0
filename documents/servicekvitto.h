#pragma once
// The service receipt: the order in the order window printed as a receipt titled "ServiceKvitto", with
// the customer, the order's references, its delivery address and its rows, at fixed places in millimetres
// (no print-position layout). Pages after the first carry an invoice header ("Faktura" or
// "Kreditfaktura", number, payment terms and due date). One call prints one copy and ends its print job.
//
// No menu, button or finishing step of the program prints it yet.
#include "documents/dokumenthuvud.h"
#include "printing/skrivare.h"

Dokumentutfall skrivservicekvitto(Session& s, Skrivare& p, const Dokumenthuvud& h);
