#pragma once

#include <QDate>
#include <QString>

namespace editors {

// The checks of fiscal codes and VAT numbers, and the computation of a person's fiscal code
// from personal data. Pure functions: no database, no messages.
class CodiceFiscale {
public:
    // True when `code` is a valid 16-character fiscal code or 11-digit VAT number.
    static bool controllo(const QString& code);

    // Why `code` is neither a valid fiscal code nor a valid VAT number, in words for the
    // user ("mese di nascita non valido"); empty when it is valid. A fiscal code must have
    // letters and digits in their places (the homocode letters LMNPQRSTUV stand for digits),
    // an existing month letter, a day of 1-31 or 41-71 and the right control character; a
    // VAT number eleven digits, not all zero, with the right control digit. Small letters
    // are not folded: the editors type capitals.
    static QString motivoNonValido(const QString& code);

    // The 16-character fiscal code of a person. Letters with accents or diaeresis count as
    // their plain letter; anything that is not a letter is ignored. `sesso` "F" (any case)
    // adds 40 to the day; `codiceComune` is the four-character municipality or country code,
    // used as given. No homocode variants are produced.
    static QString calcola(const QString& cognome, const QString& nome, const QDate& nascita,
                           const QString& sesso, const QString& codiceComune);

    // The municipality or country code of a 16-character fiscal code (positions 12-15), its
    // homocode letters read as the digits they replaced; empty for any other text.
    static QString comuneDelCodice(const QString& code);

    // The control character of the first 15 characters of a fiscal code.
    static QChar carattereControllo(const QString& primi15);

private:
    static QString motivoPartitaIva(const QString& code);
    static QString motivoCodice16(const QString& code);
    static QString parteCognome(const QString& cognome);
    static QString parteNome(const QString& nome);
};

} // namespace editors
