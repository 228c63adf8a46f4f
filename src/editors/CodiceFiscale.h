#pragma once

#include <QDate>
#include <QString>

namespace editors {

// The control character of fiscal codes and VAT numbers, and the computation of a
// person's fiscal code from personal data. Pure functions: no database, no messages.
class CodiceFiscale {
public:
    // True when `code` is a 16-character fiscal code or an 11-digit VAT number whose control
    // character is right. Small letters are not folded: the editors type capitals.
    static bool controllo(const QString& code);

    // The 16-character fiscal code of a person. `sesso` "F" (any case) adds 40 to the day;
    // `codiceComune` is the four-character municipality or country code, used as given. No
    // homocode variants are produced.
    static QString calcola(const QString& cognome, const QString& nome, const QDate& nascita,
                           const QString& sesso, const QString& codiceComune);

    // The control character of the first 15 characters of a fiscal code.
    static QChar carattereControllo(const QString& primi15);

private:
    static bool controlloPartitaIva(const QString& code);
    static bool controlloCodice16(const QString& code);
    static QString parteCognome(const QString& cognome);
    static QString parteNome(const QString& nome);
};

} // namespace editors
