#pragma once

#include "controlli/Rilievo.h"
#include "controlli/Soggetto.h"

#include <QList>

namespace controlli {

class ControlloContenuti;
struct Regola;

// Looks at one subject and reports what breaks the rule through the examination.
using Verifica = void (*)(const Regola& regola, const Soggetto& soggetto,
                          ControlloContenuti& esame);

constexpr unsigned ambito(Ambito a) {
    return 1u << unsigned(a);
}

// One content rule: its code, how grave a breach is, what it looks at (the subjects, the
// record kinds and fields, for the user), the message ("%1" takes the detail), where the rule
// comes from, and the check. A new year's rule is one more row of regole().
struct Regola {
    const char* codice;
    Gravita gravita;
    unsigned ambiti; // a mask of ambito()
    const char* record;
    const char* campi;
    const char* messaggio;
    const char* fonte;
    Verifica verifica; // nullptr: reported by the reader (the record frame of a file)

    QString messaggioCon(const QString& dettaglio) const;
};

// The fields of an agent's comparison subject (Ambito::Confronto) that carry the 770's
// withholdings paid for employee and for self-employment income.
inline constexpr char kCampoVersatoLD[] = "ST tributi 1001, 1002, 1004";
inline constexpr char kCampoVersatoAU[] = "ST tributo 1040";

// Every rule, in the order the report lists their codes.
const QList<Regola>& regole();
// The rule of a code; nullptr for an unknown code.
const Regola* regola(const char* codice);

} // namespace controlli
