#pragma once
// Another workstation that holds what this one needs longer than this one waits: a thread of its own runs
// the statement (or the step) in a transaction and keeps it open until the scope ends. Meanwhile this thread
// waits a fifth of a second for it instead of fifteen: on the embedded database (the statement takes the
// whole file) its connections are opened again with the short wait; on the server (the statement takes its
// rows) its session gets a lock timeout.
#include "core/databas.h"
#include "core/session.h"

#include <barrier>
#include <functional>
#include <thread>

class AnnanHallerDatabasen {
public:
    AnnanHallerDatabasen(const Session& s, const QString& sql, const Parametrar& p = {})
        : AnnanHallerDatabasen(s, [sql, p](const Session& egen) { serverskrivning(egen, sql, p); }) {}
    // The step runs on the other workstation's own copy of the session (a save lock it takes, say).
    AnnanHallerDatabasen(const Session& s, std::function<void(const Session&)> steg)
        : annan_([this, s, steg = std::move(steg)] {
              {
                  Transaktion t(s);
                  steg(s);
                  haller_.arrive_and_wait();
                  slapp_.arrive_and_wait();
                  t.commit();
              }
              stangAnslutningar();
          }) {
        haller_.arrive_and_wait();
        if (serverbackend(s) == Backend::SQLite) {
            inbyggdVantetid() = 200;
            stangAnslutningar();
        } else {
            serverskrivning(s, QStringLiteral("SET lock_timeout = '200ms'"));
        }
    }
    // The other workstation commits; this thread's connections are opened again with the usual wait.
    ~AnnanHallerDatabasen() {
        inbyggdVantetid() = vantetid_;
        slapp_.arrive_and_wait();
        annan_.join();
        stangAnslutningar();
    }
    AnnanHallerDatabasen(const AnnanHallerDatabasen&) = delete;
    AnnanHallerDatabasen& operator=(const AnnanHallerDatabasen&) = delete;

private:
    const int vantetid_ = inbyggdVantetid();
    std::barrier<> haller_{2}, slapp_{2};
    std::thread annan_;
};
