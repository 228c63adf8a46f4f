#pragma once

#include <QString>

namespace base {
class Ui;
}

namespace shell {

struct Sessione;

// The connections of a run, opened once by the main window's load and shared by every window
// until exit. Each opener answers false after showing "Impossibile connettersi al
// Database!!!" when a database cannot be opened; the caller then ends with a failure status.
// With `apri` false they close and drop their connections.

// The general connection (ZFWGEN).
bool ApriConnessioniGEN(Sessione& sessione, base::Ui& ui, bool apri, const QString& server = {});

// The working connection (by the kind of the user's working database: ZFWCORRENTE, ZFWTMP or
// ZFWCUD in any case; another name opens none), the historical and the current payroll
// connections, and the two OLE DB-style strings. Closing drops the working and the current
// payroll connections.
bool ApriConnessioniLOC(Sessione& sessione, base::Ui& ui, bool apri, const QString& server = {});

// The document archive connection (ZFWARCH1) on the server in use.
bool CreaConnessioneARCH(Sessione& sessione, base::Ui& ui, bool apri);

// The database kind of a working database name: 2, 4 or 8; 0 for any other name.
int tipoDatabaseLavoro(const QString& nome);

} // namespace shell
