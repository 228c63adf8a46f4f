#pragma once

#include <QString>

namespace shell {

class ImpostazioniUtente;

// The SQL login of the suite's databases. It is never written in the program: the user's
// settings (section "Database", keys "Login" and "Password") hold it, and their default
// values come from the program's defaults file. Neither value may appear in a message or a
// log.
struct CredenzialiDatabase {
    static inline const QString kSezione = QStringLiteral("Database");

    QString login;
    QString password;

    static CredenzialiDatabase carica(const ImpostazioniUtente& impostazioni,
                                      const QString& fileDefaults = percorsoDefaults());
    // defaults.ini in the program's data folder.
    static QString percorsoDefaults();
};

} // namespace shell
