#pragma once

#include <QString>

namespace shell {

// The program's own initialisation file: the data-source names of the general databases
// (section "GENERALI") and of the yearly ones (section "ANNUALI"), key "DSN".
class IniProgramma {
public:
    explicit IniProgramma(const QString& percorso) : m_percorso(percorso) {}

    // The program's file name with ".Ini", in the program's folder.
    static QString percorsoPredefinito();

    // Empty when the file, the section or the key is missing.
    QString dsn(const QString& sezione) const;

    const QString& percorso() const { return m_percorso; }

private:
    QString m_percorso;
};

} // namespace shell
