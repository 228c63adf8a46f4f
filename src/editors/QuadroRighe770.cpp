/*
 * Edits the periodic-row quadri whose rows 2 to the last row repeat on every sheet, each row's
 * period shown as two cells (month "A", year "B") and stored as one joined field. celleDelFoglio,
 * celleDelValore and mostraValore split the stored period into its two cells on the way in.
 * SalvaCampiPeriodo, called through valoriDaScrivere, joins them again on save. The row buttons
 * depend on how many distinct CFSI the quadro's stored fields carry. Subclasses supply the per-row
 * tribute-code and note rules that regolaCampo uses to colour the cells.
 */
#include "editors/QuadroRighe770.h"

#include "base/Ui.h"
#include "db/Connection.h"
#include "editors/RiordinoRighe770.h"
#include "q770/CodiciTributo.h"
#include "store/FieldStore.h"
#include "store/clsDati.h"

namespace editors {

namespace {

// Last row of the first chain of rows: rows above it belong to section II in ST, and it is also
// the last row of SV.
constexpr int kFinePrimaCatena = 13;
// Field codes are quadro (2 characters), row (3 digits) and column (3 characters), so "ST002001"
// is row 2's period.
const QString kColonnaPeriodo = QStringLiteral("001");
const QString kColonnaNote = QStringLiteral("010");
const QString kColonnaCodice = QStringLiteral("011");
// Note characters allowed in rows 2 to 13 (and in every SV row); rows 14 to 25 of ST allow the
// shorter list below.
const QString kNotePrimaSezione = QStringLiteral("ABCDEKLNQSTUVZ");
const QString kNoteSecondaSezione = QStringLiteral("BDEKLNQSUZ");

} // namespace

// The display name is built from the quadro code, for example "QuadroSTS" for "ST".
QuadroRighe770::QuadroRighe770(const ContestoEditor& contesto, const QString& quadro,
                               int ultimaRiga)
    : Editor770(contesto, {quadro, quadro, QString(), true,
                           QStringLiteral("Quadro") + quadro + QStringLiteral("S")}),
      m_ultimaRiga(ultimaRiga) {}

// Builds "ST002001" for row 2, or "ST002001A" / "ST002001B" with a suffix; the row is zero-padded
// to three digits.
QString QuadroRighe770::campoPeriodo(int riga, const QString& suffisso) const {
    return m_def.quadro + QStringLiteral("%1").arg(riga, 3, 10, QLatin1Char('0')) +
           kColonnaPeriodo + suffisso;
}

// Drops the joined period field of each row, since it is shown through its "A" and "B" cells
// instead.
QStringList QuadroRighe770::celleDelFoglio() const {
    QStringList celle = Editor770::celleDelFoglio();
    for (int riga = 2; riga <= m_ultimaRiga; ++riga)
        celle.removeAll(campoPeriodo(riga));
    return celle;
}

// Only a row's joined period field is split; every other field maps to itself.
QList<std::pair<QString, QString>> QuadroRighe770::celleDelValore(const QString& campo,
                                                                  const QString& valore) const {
    const int riga = rigaDi(campo);
    if (!rigaValida(riga) || campo != campoPeriodo(riga))
        return {{campo, valore}};
    // The year is the last four characters, the month what comes before them.
    const QString periodo = valore.trimmed();
    // For "012016" the month is "01" and the year "2016"; for a value of four characters or fewer
    // the month is empty and everything goes to the year.
    const qsizetype mese = qMax<qsizetype>(0, periodo.size() - 4);
    return {{campoPeriodo(riga, QStringLiteral("A")), periodo.left(mese)},
            {campoPeriodo(riga, QStringLiteral("B")), periodo.mid(mese)}};
}

void QuadroRighe770::AbilitaDisabilitaPulsanti() {
    // Counts distinct CFSI, with a null CFSI taken as '', over this agent's and year's MOD_770
    // rows whose field starts with the quadro code.
    const db::Dialect& d = m_ctx.working.dialect();
    int distinti = 0;
    try {
        distinti = int(db::nzInt(m_ctx.working.scalar(
            QStringLiteral("SELECT COUNT(*) FROM (SELECT DISTINCT ") +
                d.isNull(QStringLiteral("CFSI"), QStringLiteral("''")) +
                QStringLiteral(" AS C FROM MOD_770 WHERE CodErogante = ? AND Anno = ? AND ") +
                d.left(QStringLiteral("Campo"), 2) + QStringLiteral(" = ?) T"),
            {m_ctx.erogante, store::kAnno, m_def.quadro})));
    } catch (const std::exception& errore) {
        segnalaErrore(errore, QStringLiteral("AbilitaDisabilitaPulsanti"));
    }
    // With no rows or a single CFSI the rows can be moved; two or more distinct CFSI disable the
    // row buttons.
    m_righeAbilitate = distinti <= 1;
}

// The row buttons also stay off while a cell is being edited; Salva and Esci are always enabled.
bool QuadroRighe770::pulsanteAbilitato(Pulsante pulsante) const {
    switch (pulsante) {
    case EliminaRigaCorrente:
    case Riordino:
    case Inserisci:
        return m_righeAbilitate && !m_inModifica;
    case EliminaFoglioCorrente:
        // Sheet delete needs a shown sheet (number above zero).
        return !m_inModifica && foglioCorrente() > 0;
    case Salva:
    case Esci:
        break;
    }
    return true;
}

// Shows the stored six-character period as month (first two characters) and year (the rest).
void QuadroRighe770::mostraValore(const QString& campo, const QString& valore) {
    const int riga = rigaDi(campo);
    if (rigaValida(riga) && campo == campoPeriodo(riga)) {
        const QString periodo = valore.trimmed();
        Editor770::mostraValore(campoPeriodo(riga, QStringLiteral("A")), periodo.left(2));
        Editor770::mostraValore(campoPeriodo(riga, QStringLiteral("B")), periodo.mid(2));
        return;
    }
    Editor770::mostraValore(campo, valore);
}

// Rows 2 to the last row are checked one by one; the first incomplete row stops the save with a
// warning naming it.
bool QuadroRighe770::SalvaCampiPeriodo(QHash<QString, QString>& valori) {
    for (int riga = 2; riga <= m_ultimaRiga; ++riga) {
        // The month and year fields are kept too, as the import writes them.
        const QString mese = valori.value(campoPeriodo(riga, QStringLiteral("A")));
        const QString anno = valori.value(campoPeriodo(riga, QStringLiteral("B")));
        const QString periodo = mese + anno;
        // Month and year joined must be six characters or both empty: "1" with "2016" gives five
        // and is refused.
        if (periodo.size() != 6 && !periodo.isEmpty()) {
            m_ctx.ui.warning(QStringLiteral("Periodo di riferimento incompleto!") +
                                 QLatin1Char('\n') + QStringLiteral("Riga: ") + m_def.quadro +
                                 QString::number(riga) + QLatin1Char('\n') +
                                 QStringLiteral("Modificare i dati e ripetere il salvataggio!"),
                             didascalia());
            return false;
        }
        // A row whose period has no cells keeps its stored period.
        if (m_griglia->indiceDi(campoPeriodo(riga, QStringLiteral("A"))) >= 0)
            valori.insert(campoPeriodo(riga), periodo);
    }
    return true;
}

// The periods are joined only once the base class has produced its values.
bool QuadroRighe770::valoriDaScrivere(QHash<QString, QString>& valori) {
    return Editor770::valoriDaScrivere(valori) && SalvaCampiPeriodo(valori);
}

// Only an eight-character field of a row from 2 to the last row is tested; every other cell keeps
// the window colour.
Colore QuadroRighe770::regolaCampo(int indice) {
    const Cella& cella = m_griglia->cella(indice);
    const int riga = rigaDi(cella.campo);
    if (!rigaValida(riga) || cella.campo.size() != 8)
        return Colore::Finestra;
    const QString colonna = cella.campo.mid(5, 3);
    const QString testo = cella.testo.trimmed().toUpper();
    // An empty code is accepted; a code the subclass does not allow for this row turns the cell
    // red.
    if (colonna == kColonnaCodice)
        return testo.isEmpty() || codiceAmmesso(riga, testo) ? Colore::Finestra : Colore::NonValido;
    // Every character of the uppercased note must be in the row's list: "A" in ST row 14 is not in
    // "BDEKLNQSUZ" and gives the warning colour.
    if (colonna == kColonnaNote) {
        const QString ammesse = noteAmmesse(riga);
        for (const QChar c : testo)
            if (!ammesse.contains(c))
                return Colore::Avviso;
    }
    return Colore::Finestra;
}

// True only when the user answers Yes.
bool QuadroRighe770::conferma(const QString& domanda) {
    return m_ctx.ui.message(domanda, base::Ui::Icon::Question, base::Ui::Buttons::YesNo,
                            QStringLiteral("RIGA ") + m_def.quadro) == base::Ui::Answer::Yes;
}

bool QuadroRighe770::EliminaRiga(int riga) {
    const int modulo = foglioCorrente();
    // Nothing happens without a shown sheet, a valid row and the row-delete button enabled.
    if (modulo <= 0 || !rigaValida(riga) || !pulsanteAbilitato(EliminaRigaCorrente))
        return false;
    if (!conferma(QStringLiteral("Si conferma la cancellazione della riga corrente?")))
        return false;
    store::clsDati dati(m_ctx.working, m_ctx.ui);
    const bool eliminata = dati.EliminaRiga(m_ctx.erogante, modulo, riga, m_def.quadro);
    // The sheet is reloaded whatever the outcome, so the grid shows what the store now holds.
    ricarica();
    return eliminata;
}

bool QuadroRighe770::InserisciRiga(int riga) {
    const int modulo = foglioCorrente();
    if (modulo <= 0 || !rigaValida(riga) || !pulsanteAbilitato(Inserisci))
        return false;
    if (!conferma(QStringLiteral("Inserire una riga alla posizione corrente?")))
        return false;
    // The CFSI and the last sheet number are taken before the insert, to recognise sheets the
    // shift creates and give them the same CFSI.
    const QString cfsiRighe = cfsi();
    const int ultimo = fogli().last();
    const bool inserita = inTransazione([&](store::clsDati& dati) {
        if (!dati.InserisciRiga(m_ctx.erogante, modulo, riga, m_def.quadro))
            return false;
        // A row pushed out of the last sheet opens the next one: it gets its header, as the
        // import writes one on every sheet.
        const int nuovo = dati.MaxFoglio(m_def.quadro, m_ctx.erogante, QString(), true);
        // Each new sheet gets a row-1 header field (column 001, bis 1) holding the CFSI as value
        // and payee; the loop stops at the first store failure.
        for (int foglio = ultimo + 1; foglio <= nuovo && !dati.failed(); ++foglio) {
            store::FieldValue testa;
            testa.bis = 1;
            testa.campo = m_def.quadro + QStringLiteral("001001");
            testa.valore = cfsiRighe;
            testa.payee = cfsiRighe;
            dati.Addnew(m_ctx.erogante, foglio, testa);
        }
        return true;
    });
    if (!inserita)
        m_ctx.ui.critical(kInserimentoNonRiuscito, didascalia());
    ricarica();
    return inserita;
}

QString QuadroRighe770::ordinamento() const {
    return ordinamentoRiordino(m_def.quadro);
}

// The confirmation includes the notice that the reordering cannot be undone.
bool QuadroRighe770::Riordina() {
    if (nessunFoglio() || !pulsanteAbilitato(Riordino))
        return false;
    if (!conferma(QStringLiteral("Si conferma il riordino in base a periodo e codice tributo?") +
                  QLatin1Char('\n') + kNonAnnullabile))
        return false;
    // Reorders every sheet of this agent's quadro, using the column order from ordinamento().
    const bool riordinato = riordinaRighe770(m_ctx.working, m_ctx.general, m_ctx.ui, m_ctx.idUtente,
                                             m_ctx.erogante, m_def.quadro, ordinamento());
    if (!riordinato)
        m_ctx.ui.warning(kConfermaNonEseguita, didascalia());
    ricarica();
    return riordinato;
}

QuadroST::QuadroST(const ContestoEditor& contesto)
    : QuadroRighe770(contesto, QStringLiteral("ST"), 25) {}

bool QuadroST::codiceAmmesso(int riga, const QString& codice) const {
    return riga <= kFinePrimaCatena ? q770::CodiciTributo::sezioneI(codice)
                                    : q770::CodiciTributo::sezioneII(codice);
}

QString QuadroST::noteAmmesse(int riga) const {
    return riga <= kFinePrimaCatena ? kNotePrimaSezione : kNoteSecondaSezione;
}

QuadroSV::QuadroSV(const ContestoEditor& contesto)
    : QuadroRighe770(contesto, QStringLiteral("SV"), kFinePrimaCatena) {}

// SV has one code list for every row.
bool QuadroSV::codiceAmmesso(int, const QString& codice) const {
    return q770::CodiciTributo::quadroSV(codice);
}

QString QuadroSV::noteAmmesse(int) const {
    return kNotePrimaSezione;
}

} // namespace editors
