// The plug-in's life: what happens when the host loads it (the modules' initialisation in a
// fixed order, then LibInit), binds it (DBSync), opens the report, releases it (LibExit) and
// unloads it. These are the C++ routines behind the C exports; they report failures as
// exceptions, which the exports catch.
#pragma once

#include "platform/db/zelta_db.h"

#include <QString>

#include <cstdint>
#include <stdexcept>

namespace r206 {

// A failure the host alone hears of, through LibLastError: no window, no box, since an
// unattended host has no user to close them. The library could not reach its database.
class ConnectionFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// DBSync's refusal of a handle that is null, closed or not a connection at all.
class BadHandle : public ConnectionFailure {
public:
    using ConnectionFailure::ConnectionFailure;
};

// At load: makes a Qt widget application when the process has none, the library's
// application object, runs the modules' initialisations and LibInit. Never throws: a failure
// is kept and reported by every export afterwards (see loadError()).
void load() noexcept;
// At unload: the modules' finalisations in reverse order, the application object (and with
// it every form still owned, modeless report forms too), then the Qt application if load()
// made it.
void unload() noexcept;
// Why loading failed; empty when it did not.
const QString &loadError();

// Start-up: the grid pack's initialisation, the five dialogs and the data module in this
// order, each owned by the application object, and the short date format "dd/mm/yyyy".
void LibInit();

// Binds the library to the host's open connection, takes over the host's session
// parameters and applies their LANGUAGE. `first` and `third` are not read. Throws BadHandle,
// having changed nothing, when `handle` is no open connection, and ConnectionFailure when the
// session parameters cannot be read from it.
void DBSync(std::int32_t first, zdb_connection *handle, std::int32_t third);

// Opens report R206, modal when Modal is true. `first` is not read. Before any DBSync the
// library logs in by itself; a log-in that fails, or a connection that does not answer, is a
// ConnectionFailure, before any window shows.
void Ex_F_RRelatorioEmbarqueRastreabilidade_v2(std::int32_t first, bool Modal);

// Frees the six globals in creation order and finalises the grid pack.
void LibExit();

} // namespace r206
