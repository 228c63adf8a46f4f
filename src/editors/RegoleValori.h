#pragma once

#include <QList>
#include <QString>

namespace editors {

// What a field may hold beyond its format: a date, a date of the income year, a percentage, a
// month, one code of a list, an amount without sign. One table for the whole program, so
// that the content checks before sending and the editors' cells refuse the same values; a new
// year's rule is one row of the table.
enum class Dominio {
    Data,          // a date "dd/mm/yyyy"
    DataNellAnno,  // a date of the income year
    DataEntroAnno, // a date not after the end of the income year
    Percentuale,   // 0 to 100
    Mese,          // a number of months, 1 to 12
    Codice,        // one of `codici`
    NonNegativo    // a number not below zero
};

// The income year the certifications and the return speak of.
constexpr int kAnnoRedditi = 2016;

struct RegolaValore {
    // The field codes it applies to, "?" standing for any character ("DB60?005"); or, when
    // `formato` is set, every field of that input format (FormatoIn).
    const char* campi;
    const char* formato;
    Dominio dominio;
    // The accepted codes of Dominio::Codice, separated by blanks; for the other kinds the
    // codes accepted besides the range ("C" for a percentage that the form writes as a code).
    const char* codici;
    // What the field is, for the messages ("mesi a carico del familiare").
    const char* descrizione;
};

// Every row of the table, the rules by field code first.
const QList<RegolaValore>& regoleValori();

// The rules of a field: those of its code, then that of its input format.
QList<const RegolaValore*> regoleDelCampo(const QString& campo, const QString& formatoIn);

// Why `valore` does not keep to the rule, in words for the user ("mese 13 fuori da 1-12");
// empty when it does. An empty value keeps to every rule: what is mandatory is another check.
QString motivoValoreNonValido(const RegolaValore& regola, const QString& valore);

// True when `campo` matches `modello` ("?" matches any one character).
bool campoCorrisponde(const char* modello, const QString& campo);

} // namespace editors
