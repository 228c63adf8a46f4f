#pragma once

#include <QString>

namespace base {
class Ui;
}

namespace print {

// Runs the merge program with "NEW;COLLECT" and waits for it to end, so that the next
// report can append to the same collecting file. A missing program is reported with the
// system's message and nothing is merged.
bool unisciPdf(const QString& programma, const QString& nuovo, const QString& collettore,
               base::Ui& ui);

} // namespace print
