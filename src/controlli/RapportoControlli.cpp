/*
 * Turns a Risultato into text: a one-line count, a report grouped by agent and payee, and a
 * tab-separated table. Both writers go through ordinati, which sorts a copy of the findings. The
 * report also counts findings per rule and lists them in the order of the rule table.
 */
#include "controlli/RapportoControlli.h"

#include "controlli/Regola.h"

#include <QMap>
#include <algorithm>

namespace controlli {

namespace {

// Agent, then payee (the agent's own findings first), then refusals before warnings, then
// the order they were found in.
QList<Rilievo> ordinati(const Risultato& risultato) {
    QList<Rilievo> rilievi = risultato.rilievi();
    // stable_sort keeps findings that compare equal in the order they were found. An empty payee
    // sorts before any other, so an agent's own findings lead its group, and findings without an
    // agent come first under "File".
    std::stable_sort(rilievi.begin(), rilievi.end(), [](const Rilievo& a, const Rilievo& b) {
        if (a.erogante != b.erogante)
            return a.erogante < b.erogante;
        if (a.percipiente != b.percipiente)
            return a.percipiente < b.percipiente;
        // A strict ordering: true only for a refusal before a non-refusal, so two refusals or two
        // warnings keep their found order.
        return a.gravita == Gravita::Scarto && b.gravita != Gravita::Scarto;
    });
    return rilievi;
}

QString senzaTabulazioni(QString testo) {
    // Tabs and newlines in the message become spaces, so each finding stays on one TSV line in its
    // eight columns; the other columns are written unchanged.
    return testo.replace(QLatin1Char('\t'), QLatin1Char(' '))
        .replace(QLatin1Char('\n'), QLatin1Char(' '));
}

} // namespace

QString riepilogo(const Risultato& risultato) {
    return QStringLiteral("Scarti: %1 - Segnalazioni: %2")
        .arg(risultato.scarti())
        .arg(risultato.segnalazioni());
}

void scriviRapporto(QTextStream& out, const Risultato& risultato) {
    out << riepilogo(risultato) << '\n';
    // The "\x01" start differs from the empty string, so the first finding opens a heading even
    // when its agent is empty; resetting the payee the same way forces a payee check after each
    // agent heading.
    QString erogante = QStringLiteral("\x01");
    QString percipiente;
    QMap<QString, int> perRegola;
    for (const Rilievo& rilievo : ordinati(risultato)) {
        if (rilievo.erogante != erogante) {
            erogante = rilievo.erogante;
            percipiente = QStringLiteral("\x01");
            out << '\n'
                << (erogante.isEmpty() ? QStringLiteral("File")
                                       : QStringLiteral("Erogante ") + erogante)
                << '\n';
        }
        if (rilievo.percipiente != percipiente) {
            percipiente = rilievo.percipiente;
            if (!percipiente.isEmpty())
                out << "  Percipiente " << percipiente << '\n';
        }
        // luogo() is given a copy with agent and payee cleared, since the headings above already
        // show them.
        Rilievo dettaglio = rilievo;
        dettaglio.erogante.clear();
        dettaglio.percipiente.clear();
        const QString luogo = dettaglio.luogo();
        // Findings under a payee line are indented four spaces, the agent's own findings two.
        out << (percipiente.isEmpty() ? "  " : "    ") << '[' << nomeGravita(rilievo.gravita)
            << "] " << rilievo.regola << ' '
            << (luogo.isEmpty() ? QString() : luogo + QStringLiteral(": ")) << rilievo.messaggio
            << '\n';
        // Counts per code for the closing list, which follows the rule table's order rather than
        // the found order and skips rules without findings.
        ++perRegola[rilievo.regola];
    }
    // Findings that Risultato did not keep are only counted, and the report states how many were
    // left out.
    if (risultato.nonConservati() > 0)
        out << "\n... e altri " << risultato.nonConservati() << " rilievi non elencati\n";
    if (!perRegola.isEmpty()) {
        out << "\nRegole violate:\n";
        for (const Regola& regola : regole()) {
            const int volte = perRegola.value(QLatin1String(regola.codice));
            if (volte > 0)
                out << "  " << regola.codice << " (" << nomeGravita(regola.gravita) << ", "
                    << QString::fromUtf8(regola.fonte) << "): " << volte << '\n';
        }
    }
}

void scriviTsv(QTextStream& out, const Risultato& risultato) {
    out << "gravita\tregola\terogante\tpercipiente\tmodulo\tcampo\trecord\tmessaggio\n";
    for (const Rilievo& rilievo : ordinati(risultato))
        out << nomeGravita(rilievo.gravita) << '\t' << rilievo.regola << '\t' << rilievo.erogante
            << '\t' << rilievo.percipiente << '\t' << rilievo.modulo << '\t' << rilievo.campo
            << '\t' << rilievo.record << '\t' << senzaTabulazioni(rilievo.messaggio) << '\n';
}

} // namespace controlli
