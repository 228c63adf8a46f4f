/*
 * Implements the editing of CU sheets. An editor works either per payee, where the fiscal code in
 * m_codFisc selects the sheets, or on the agent, with a single sheet 1. Loading fills the cells
 * from the store and records what was shown in m_caricati; the note row and the employee code are
 * kept apart, in m_note and m_codDipendente. SalvaDati writes the sheet through scriviFoglio in
 * one transaction, takes the saved values as the loaded ones without reading again, and logs the
 * change. NuovoFoglio and EliminaFoglio add or remove whole sheets in a transaction followed by a
 * reload, and statoCambiato reports each change of state.
 */
#include "editors/EditorCU.h"

#include "base/ErrorReport.h"
#include "base/ItalianFormat.h"
#include "base/Ui.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "shell/RegistroEventi.h"
#include "store/clsDatiCU.h"
#include "store/clsFormato.h"

namespace editors {

namespace {

const QString kRipetere = QStringLiteral("Ripetere l'operazione.");

// True when the trimmed text parses as an int. For example, " 12 " gives true, while "" and "1a"
// give false.
bool numerico(const QString& testo) {
    bool ok = false;
    testo.trimmed().toInt(&ok);
    return ok;
}

} // namespace

EditorCU::EditorCU(const ContestoEditor& contesto, DefinizioneEditorCU definizione)
    : m_ctx(contesto), m_def(std::move(definizione)),
      m_griglia(std::make_unique<clsGestioneForms>(contesto.general, contesto.ui)) {}

EditorCU::~EditorCU() = default;

bool EditorCU::Init(const QString& codFisc, const QString& coNo, const QStringList& tags) {
    // The code is trimmed and upper-cased before it is used as the store key, so the typed case
    // does not matter.
    m_codFisc = codFisc.trimmed().toUpper();
    m_coNo = coNo.trimmed();
    const bool aperto = m_griglia->Init(m_def.chiaveFormato, {});
    QStringList celle = tags.isEmpty() ? m_griglia->campiInOrdine(m_def.quadri) : tags;
    // The note has its own box: no cell stands for its row.
    if (!m_def.campoNote.isEmpty()) {
        // With the default cells the note field is removed from the list. With given tags it is
        // replaced by an empty name, so the other cells keep their positions (indices).
        if (tags.isEmpty())
            celle.removeAll(m_def.campoNote);
        else
            std::replace(celle.begin(), celle.end(), m_def.campoNote, QString());
    }
    m_griglia->setCelle(celle);
    m_elenco.inizio();
    CaricaListaFogli();
    CaricaDati();
    return aperto;
}

void EditorCU::Chiusura() {
    m_griglia->Chiusura();
}

QString EditorCU::identificazione() const {
    // For example, an editor on the agent with agent 5 shows "Erogante 005". A per-payee editor
    // shows the code, followed by the name when one is known.
    if (!m_def.perPercipiente)
        return QStringLiteral("Erogante %1").arg(m_ctx.erogante, 3, 10, QLatin1Char('0'));
    return m_coNo.isEmpty() ? m_codFisc : m_codFisc + QLatin1Char(' ') + m_coNo;
}

QString EditorCU::didascalia() const {
    if (!m_def.perPercipiente)
        return identificazione();
    return QStringLiteral("Percipiente: ") + (m_coNo.isEmpty() ? m_codFisc : m_coNo);
}

void EditorCU::CaricaListaFogli() {
    // Agent-level editors always have exactly one sheet, numbered 1.
    if (m_def.perPercipiente) {
        store::clsDatiCU dati(m_ctx.working, m_ctx.ui);
        m_elenco.imposta(leggiFogli(dati));
    } else {
        m_elenco.imposta({1});
    }
    notificaStato();
}

QList<int> EditorCU::leggiFogli(store::clsDatiCU& dati) {
    return dati.ListaFogli(m_def.quadroDati, m_ctx.erogante, m_codFisc);
}

int EditorCU::foglioCorrente() const {
    return m_elenco.corrente();
}

QString EditorCU::descrizioneFoglio() const {
    return QStringLiteral("Mod. %1 di %2").arg(foglioCorrente()).arg(m_elenco.fogli().size());
}

bool EditorCU::Successivo() {
    return VaiAlFoglio(m_elenco.successivo());
}

bool EditorCU::Precedente() {
    return VaiAlFoglio(m_elenco.precedente());
}

bool EditorCU::VaiAlFoglio(int modulo) {
    if (!m_elenco.contiene(modulo) || m_inModifica)
        return false;
    m_elenco.mostra(modulo);
    CaricaDati();
    notificaStato();
    return true;
}

void EditorCU::leggiFoglio(store::clsDatiCU& dati, int modulo) {
    store::SelectionCU selezione;
    selezione.modulo = modulo;
    selezione.codFisc = m_codFisc;
    dati.Init(m_def.quadroDati, m_ctx.erogante, selezione);
}

QString EditorCU::valoreMostrato(int indice, const QString& valore) const {
    return testoMostrato(m_griglia->cella(indice), valore);
}

void EditorCU::CaricaDati() {
    m_griglia->PulisciFoglio();
    m_caricati.clear();
    m_caricati.reserve(m_griglia->count() + 2);
    m_codDipendente.clear();
    m_note.clear();
    const int modulo = foglioCorrente();
    if (modulo > 0) {
        store::clsDatiCU dati(m_ctx.working, m_ctx.ui);
        leggiFoglio(dati, modulo);
        for (const store::FieldRow& riga : dati.Recordset()) {
            // The first non-zero employee code among the rows is kept.
            if (riga.codDipendente != 0 && m_codDipendente.isEmpty())
                m_codDipendente = QString::number(riga.codDipendente);
            // The head row holds the payee's name: the caption's when none was given.
            if (riga.campo == m_def.testa && m_coNo.isEmpty())
                m_coNo = riga.valore.trimmed();
            // The note row fills m_note and is left out of m_caricati. scriviFoglio writes it from
            // m_note instead.
            if (!m_def.campoNote.isEmpty() && riga.campo == m_def.campoNote) {
                m_note = riga.note;
                continue;
            }
            const int indice = m_griglia->indiceDi(riga.campo);
            // m_caricati holds the text as displayed, not the raw stored value. This lets
            // scriviFoglio recognise an unchanged cell by comparing it with its text.
            const QString valore = indice >= 0 ? valoreMostrato(indice, riga.valore) : riga.valore;
            if (indice >= 0)
                m_griglia->setTesto(indice, valore);
            m_caricati.insert(riga.campo, {valore, riga.importa});
        }
    }
    m_inModifica = false;
    m_modificato = false;
}

EsitoTasto EditorCU::CT_KeyPress(int indice, int tasto) {
    const QString prima = m_griglia->cella(indice).testo;
    const EsitoTasto esito = m_griglia->CT_KeyPress(indice, tasto);
    if (m_griglia->cella(indice).testo != prima)
        m_modificato = true;
    return esito;
}

void EditorCU::testoDigitato(int indice, const QString& testo) {
    if (m_griglia->cella(indice).testo == testo)
        return;
    m_griglia->setTesto(indice, testo);
    m_modificato = true;
}

bool EditorCU::CT_Validate(int indice) {
    if (m_griglia->CT_Validate(indice))
        return true;
    // A value refused by the quadro's rules keeps the cell, just as a format error does.
    if (!regolaCampo(indice)) {
        m_griglia->setColore(indice, Colore::NonValido);
        m_griglia->io().VisMsgBox(Colore::NonValido, titoloControllo(ClasseControllo::TX));
        return true;
    }
    // A tick in a linked cell empties the cells it excludes.
    const Cella& cella = m_griglia->cella(indice);
    // Only a "/" tick clears the linked cells; any other accepted value leaves them as they are.
    if (cella.testo.trimmed() != QLatin1String("/"))
        return false;
    for (const CellaCollegata& collegata : celleCollegate(m_def.quadroRegole)) {
        if (cella.campo != QLatin1String(collegata.campo))
            continue;
        // The sign of quanti gives the direction. For example, quanti = -2 at index 10 clears
        // cells 9 and 8. Clearing stops at either end of the grid.
        const int passo = collegata.quanti < 0 ? -1 : 1;
        for (int k = 1; k <= qAbs(collegata.quanti); ++k) {
            const int altra = indice + passo * k;
            if (altra < 0 || altra >= m_griglia->count())
                break;
            // The sheet is marked as changed only when a cleared cell actually had text.
            if (!m_griglia->cella(altra).testo.isEmpty())
                m_modificato = true;
            m_griglia->setTesto(altra, QString());
            m_griglia->setColore(altra, Colore::Finestra);
        }
    }
    return false;
}

bool EditorCU::regolaCampo(int indice) {
    const Cella& cella = m_griglia->cella(indice);
    const RegolaCampo* regola = regolaDelCampo(regoleCampi(m_def.quadroRegole), cella.campo);
    // A field with no rule passes.
    return !regola || valoreAmmesso(*regola, cella.testo);
}

bool EditorCU::digita(const QString& campo, const QString& valore) {
    return digitaValore(*m_griglia, campo, valore,
                        {[this](int i, const QString& t) { testoDigitato(i, t); },
                         [this](int i, int tasto) { return CT_KeyPress(i, tasto); },
                         [this](int i) { return CT_Validate(i); }});
}

bool EditorCU::Imposta(const QList<std::pair<QString, QString>>& valori, QString* rifiutato) {
    if (foglioCorrente() <= 0)
        return false;
    Modifica();
    for (const auto& [campo, valore] : valori) {
        // The note has no cell: its value goes to setNote and is never refused.
        const bool nota = !m_def.campoNote.isEmpty() && campo == m_def.campoNote;
        if (nota)
            setNote(valore);
        else if (!digita(campo, valore)) {
            if (rifiutato)
                *rifiutato = campo;
            Annulla();
            return false;
        }
    }
    if (SalvaDati())
        return true;
    Annulla();
    return false;
}

void EditorCU::setCodDipendente(const QString& codice) {
    // The sheet is marked as changed only when the value differs from the one held.
    if (codice != m_codDipendente)
        m_modificato = true;
    m_codDipendente = codice;
}

void EditorCU::setNote(const QString& note) {
    if (note != m_note)
        m_modificato = true;
    m_note = note;
}

void EditorCU::Modifica() {
    m_inModifica = true;
    notificaStato();
}

QString EditorCU::titoloModifica() const {
    return QStringLiteral("Modifica ") + m_def.sigla + QStringLiteral(" - ") + identificazione();
}

void EditorCU::Annulla() {
    CaricaDati();
    notificaStato();
}

bool EditorCU::scriviFoglio(store::clsDatiCU& dati, int modulo) {
    // A non-numeric or empty employee code is written as 0.
    const int codDipendente = numerico(m_codDipendente) ? m_codDipendente.trimmed().toInt() : 0;
    auto valore = [&](const QString& campo, const QString& testo, bool importa,
                      const QString& note = {}) {
        store::FieldValue v;
        v.tipo = store::kTipoCU;
        v.campo = campo;
        v.valore = testo;
        v.payee = m_codFisc;
        v.codDipendente = codDipendente;
        v.importa = importa;
        v.note = note;
        // An empty value is written with forzaCreazione set. The note row always has an empty
        // value, and the head row has one when no name is known.
        v.forzaCreazione = testo.isEmpty();
        return v;
    };
    // One row per field: a cell emptied loses its row, every other value replaces the row of
    // its field. A value saved unchanged keeps its import mark, a changed one is the clerk's.
    QHash<QString, Caricato> salvati;
    salvati.reserve(m_griglia->count() + 2);
    QStringList vuoti;
    // All rows to drop go in one DeleteCampi call before any write: cells emptied that had a
    // loaded row, and the note row whenever the note is blank, even when none was loaded.
    if (!m_def.campoNote.isEmpty() && m_note.trimmed().isEmpty())
        vuoti << m_def.campoNote;
    for (int i = 0; i < m_griglia->count(); ++i) {
        const Cella& cella = m_griglia->cella(i);
        if (!cella.campo.isEmpty() && cella.testo.trimmed().isEmpty() &&
            m_caricati.contains(cella.campo))
            vuoti << cella.campo;
    }
    if (!vuoti.isEmpty())
        dati.DeleteCampi(m_ctx.erogante, modulo, m_codFisc, vuoti);
    // The head row is always rewritten, whatever the cells hold. It keeps its loaded value and
    // mark, or takes m_coNo without a mark when it was not loaded.
    if (!m_def.testa.isEmpty()) {
        const Caricato testa = m_caricati.value(m_def.testa, {m_coNo, false});
        dati.Addnew(m_ctx.erogante, modulo, valore(m_def.testa, testa.valore, testa.importa));
        salvati.insert(m_def.testa, testa);
    }
    for (int i = 0; i < m_griglia->count() && !dati.failed(); ++i) {
        const Cella& cella = m_griglia->cella(i);
        if (cella.campo.isEmpty() || cella.testo.trimmed().isEmpty())
            continue;
        const auto caricato = m_caricati.constFind(cella.campo);
        // The import mark survives only when the cell's text equals the loaded text and that row
        // was marked. Any edit drops the mark.
        const bool importa =
            caricato != m_caricati.cend() && caricato->valore == cella.testo && caricato->importa;
        dati.Addnew(m_ctx.erogante, modulo, valore(cella.campo, cella.testo, importa));
        salvati.insert(cella.campo, {cella.testo, importa});
    }
    if (!m_def.campoNote.isEmpty() && !m_note.trimmed().isEmpty())
        dati.Addnew(m_ctx.erogante, modulo, valore(m_def.campoNote, QString(), false, m_note));
    // Returning here leaves m_salvati untouched, so m_caricati is not replaced after a failed
    // write.
    if (dati.failed())
        return false;
    // Rows of fields without a cell were not touched.
    for (auto it = m_caricati.cbegin(); it != m_caricati.cend(); ++it)
        if (m_griglia->indiceDi(it.key()) < 0 && it.key() != m_def.testa)
            salvati.insert(it.key(), it.value());
    m_salvati = std::move(salvati);
    return true;
}

bool EditorCU::SalvaDati() {
    const int modulo = foglioCorrente();
    if (modulo <= 0 || !controllaPrimaDiSalvare())
        return false;
    // m_salvati is adopted only after the commit. If the transaction fails, m_caricati keeps the
    // values that were loaded.
    const bool riuscito =
        inTransazione([&](store::clsDatiCU& dati) { return scriviFoglio(dati, modulo); });
    if (!riuscito) {
        m_ctx.ui.warning(kConfermaNonEseguita + QLatin1Char('\n') + kRipetere,
                         base::programTitle());
        return false;
    }
    // The cells show what was saved: the sheet is not read again.
    m_caricati = std::move(m_salvati);
    m_inModifica = false;
    m_modificato = false;
    const QString testo = titoloModifica();
    // The change is logged with the same title as both text and detail.
    registra(shell::kEventoModifica, testo, testo);
    notificaStato();
    return true;
}

int EditorCU::ultimoFoglio(store::clsDatiCU& dati, const QString& codFisc) {
    return dati.MaxFoglio(m_def.quadroDati, m_ctx.erogante, store::kTipoCU, codFisc);
}

bool EditorCU::NuovoFoglio(const QString& codFisc, int codDipendente) {
    if (!m_def.perPercipiente || m_inModifica)
        return false;
    if (!m_ctx.ui.confirm(kNuovaComunicazione, base::programTitle()))
        return false;
    // An empty code means a new sheet for the current payee. Any other code is trimmed and
    // upper-cased first.
    const QString percipiente = codFisc.isEmpty() ? m_codFisc : codFisc.trimmed().toUpper();
    int nuovo = 0;
    const bool riuscito = inTransazione([&](store::clsDatiCU& dati) {
        // The number is the payee's highest sheet plus one, read inside the transaction. For
        // example, a highest sheet of 3 gives 4.
        nuovo = ultimoFoglio(dati, percipiente) + 1;
        store::FieldValue testa;
        testa.tipo = store::kTipoCU;
        testa.campo = m_def.testa;
        // The head row carries the known name only for the current payee; a sheet for another
        // payee starts with an empty name.
        testa.valore = percipiente == m_codFisc ? m_coNo : QString();
        testa.payee = percipiente;
        testa.codDipendente = codDipendente;
        // Success requires the store to report at least one row created for the new sheet.
        return !dati.failed() && dati.NuovoFoglio(m_ctx.erogante, nuovo, testa) >= 1;
    });
    if (!riuscito) {
        m_ctx.ui.critical(QStringLiteral("Inserimento non riuscito!"), base::programTitle());
        return false;
    }
    // When the payee changes, the name is cleared so the caption does not keep the previous
    // payee's name.
    if (percipiente != m_codFisc) {
        m_codFisc = percipiente;
        m_coNo.clear();
    }
    CaricaListaFogli();
    // The new sheet is selected in the list before ricarica loads it.
    m_elenco.mostra(nuovo);
    ricarica();
    return true;
}

bool EditorCU::EliminaFoglio() {
    const int modulo = foglioCorrente();
    if (!m_def.perPercipiente || modulo <= 0 || m_inModifica)
        return false;
    const QString titolo =
        QStringLiteral("Eliminazione ") + m_def.sigla + QStringLiteral(" - ") + identificazione();
    if (!m_ctx.ui.confirm(QStringLiteral("Si conferma la cancellazione del foglio corrente?") +
                              QLatin1Char('\n') +
                              QStringLiteral("L'operazione non potrà essere annullata."),
                          titolo))
        return false;
    const bool eliminato = inTransazione([&](store::clsDatiCU& dati) {
        // All the editor's quadri are deleted first, then each quadro's later sheets are
        // renumbered, while the store reports no failure.
        eliminaQuadri(dati, m_def.quadri, modulo);
        for (const QString& quadro : m_def.quadri)
            if (!dati.failed())
                dati.RinumeraRecordElimina(m_ctx.erogante, quadro, modulo, m_codFisc);
        return true;
    });
    return concludiEliminazione(eliminato, titolo);
}

bool EditorCU::concludiEliminazione(bool riuscita, const QString& titolo) {
    // Only a successful deletion is logged and reloaded.
    if (!riuscita)
        return false;
    registra(shell::kEventoEliminazione, titolo, titolo);
    ricarica();
    return true;
}

bool EditorCU::inTransazione(const std::function<bool(store::clsDatiCU&)>& lavoro) {
    try {
        db::Transaction transazione(m_ctx.working);
        store::clsDatiCU dati(m_ctx.working, m_ctx.ui);
        // The transaction is committed only when the work returns true and the store reports no
        // failure.
        if (!lavoro(dati) || dati.failed())
            return false;
        transazione.commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void EditorCU::eliminaQuadri(store::clsDatiCU& dati, const QStringList& quadri, int modulo) {
    for (const QString& quadro : quadri) {
        store::DeleteSelectionCU selezione;
        selezione.modulo = modulo;
        selezione.quadro = quadro;
        selezione.noBis = true;
        selezione.codFisc = m_codFisc;
        dati.Delete(m_ctx.erogante, selezione);
    }
}

void EditorCU::ricarica() {
    CaricaListaFogli();
    CaricaDati();
    notificaStato();
}

void EditorCU::registra(int evento, const QString& testo, const QString& dettaglio) {
    QString dettaglioEvento = dettaglio;
    // The employee code is sent as a number, or 0 when it is not numeric.
    const int dipendente = numerico(m_codDipendente) ? m_codDipendente.trimmed().toInt() : 0;
    shell::RegistraEvento(m_ctx.working, m_ctx.ui, m_ctx.idUtente, m_ctx.working.databaseName(),
                          evento, m_ctx.erogante, dipendente, testo, dettaglioEvento, 0);
}

void EditorCU::notificaStato() {
    if (statoCambiato)
        statoCambiato();
}

} // namespace editors
