#pragma once

#include "controlli/Rilievo.h"

#include <QTextStream>

namespace controlli {

// The counts first: "Scarti: 2 - Segnalazioni: 5", the line a clerk reads before any other.
QString riepilogo(const Risultato& risultato);

// The report for the user: the counts, then the findings grouped by agent and payee, the
// refusals of each group before its warnings, then the rules that were broken.
void scriviRapporto(QTextStream& out, const Risultato& risultato);

// One finding a line, tab-separated, with a heading line: gravita, regola, erogante,
// percipiente, modulo, campo, record, messaggio.
void scriviTsv(QTextStream& out, const Risultato& risultato);

} // namespace controlli
