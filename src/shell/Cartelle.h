#pragma once

#include <QString>

namespace shell {

// The program's temporary folder: the platform's temporary folder followed by "ZEFIROPLUS",
// without a trailing separator. `base` replaces the platform's folder (tests).
QString cartellaTemporanea(const QString& base = {});

// Creates the folder when missing; true when it exists afterwards.
bool assicuraCartella(const QString& percorso);

// Removes a file or a folder with its contents; true when it no longer exists afterwards.
bool rimuovi(const QString& percorso);

} // namespace shell
