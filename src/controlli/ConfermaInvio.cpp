/*
 * Runs the content checks on the store and, only when they count refusals, asks the user whether
 * to write the file anyway, in one message holding the count, the first refusals and the question.
 * Returns the user's answer, or true at once when nothing would be refused.
 */
#include "controlli/ConfermaInvio.h"

#include "base/Ui.h"

namespace controlli {

namespace {

constexpr int kScartiNominati = 5;

} // namespace

bool confermaScrittura(db::Connection& working, db::Connection& general, const QList<int>& eroganti,
                       Dichiarazioni dichiarazioni, base::Ui& ui) {
    const Risultato risultato = controllaArchivio(working, general, eroganti, dichiarazioni);
    if (risultato.scarti() == 0)
        return true;
    QStringList righe{
        QStringLiteral("I controlli hanno trovato %1 scarti: l'Agenzia rifiuterebbe i dati.")
            .arg(risultato.scarti())};
    int nominati = 0;
    for (const Rilievo& rilievo : risultato.rilievi()) {
        if (rilievo.gravita != Gravita::Scarto)
            continue;
        // The sixth refusal is not named. It adds "..." and ends the list, so seven refusals show
        // five lines, then the dots.
        if (nominati++ == kScartiNominati) {
            righe << QStringLiteral("...");
            break;
        }
        righe << rilievo.regola + QLatin1Char(' ') + rilievo.luogo() + QStringLiteral(": ") +
                     rilievo.messaggio;
    }
    righe << QStringLiteral("Si desidera scrivere il file ugualmente?");
    return ui.confirm(righe.join(QLatin1Char('\n')), base::programTitle());
}

} // namespace controlli
