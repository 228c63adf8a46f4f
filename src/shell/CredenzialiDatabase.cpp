/*
 * Reads the database login and password from the user's settings; for each key missing there, the
 * value in the defaults ini file is used instead.
 */
#include "shell/CredenzialiDatabase.h"

#include "base/DataFolder.h"
#include "shell/ImpostazioniUtente.h"

#include <QSettings>

namespace shell {

CredenzialiDatabase CredenzialiDatabase::carica(const ImpostazioniUtente& impostazioni,
                                                const QString& fileDefaults) {
    // A missing defaults file just yields empty values, so a key absent from both files gives an
    // empty string.
    QSettings defaults(fileDefaults, QSettings::IniFormat);
    const QString login = QStringLiteral("Login");
    const QString password = QStringLiteral("Password");
    CredenzialiDatabase credenziali;
    credenziali.login = impostazioni.leggi(
        kSezione, login, defaults.value(kSezione + QLatin1Char('/') + login).toString());
    credenziali.password = impostazioni.leggi(
        kSezione, password, defaults.value(kSezione + QLatin1Char('/') + password).toString());
    return credenziali;
}

QString CredenzialiDatabase::percorsoDefaults() {
    return base::programDataFolder() + QStringLiteral("/defaults.ini");
}

} // namespace shell
