/*
 * Implements the sheet editing shared by the 770 editors for one agent. Loading clears the cells
 * and fills them from the store's rows of the current sheet, records each stored value in
 * m_caricati and keeps the first row's CFSI. Edits come in through the cell events or through
 * Imposta, which types values key by key. SalvaDati then writes only the differences from
 * m_caricati in one transaction and reloads the sheet. Subclasses change the field rules, the
 * values to write and how values map to cells through the protected virtual methods. statoCambiato
 * is called after each change of state.
 */
#include "editors/Editor770.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "store/clsDati.h"
#include "store/clsFormato.h"

namespace editors {

Editor770::Editor770(const ContestoEditor& contesto, DefinizioneEditor770 definizione)
    : m_ctx(contesto), m_def(std::move(definizione)),
      m_griglia(std::make_unique<clsGestioneForms>(contesto.general, contesto.ui)) {}

Editor770::~Editor770() = default;

// The cells are set before any data is loaded, because mostraValore finds each stored field by its
// cell. The list and the data are loaded even when the grid failed to open; only the grid's result
// is returned.
bool Editor770::Init(const QStringList& tags) {
    const bool aperto = m_griglia->Init(m_def.chiaveFormato, {});
    m_griglia->setCelle(tags.isEmpty() ? celleDelFoglio() : tags);
    m_elenco.inizio();
    CaricaListaFogli();
    CaricaDati();
    return aperto;
}

QStringList Editor770::celleDelFoglio() const {
    return m_griglia->campiInOrdine({m_def.quadro});
}

void Editor770::Chiusura() {
    m_griglia->Chiusura();
}

// For example, agent 7 with quadro "ST" gives "Erogante 007 - Quadro ST".
QString Editor770::didascalia() const {
    return QStringLiteral("Erogante %1 - Quadro %2")
        .arg(m_ctx.erogante, 3, 10, QLatin1Char('0'))
        .arg(m_def.quadro);
}

void Editor770::CaricaListaFogli() {
    store::clsDati dati(m_ctx.working, m_ctx.ui);
    m_elenco.imposta(dati.ListaFogli(m_def.quadro, m_ctx.erogante, m_def.tipo, m_def.righeMobili));
    aggiornaPulsanti();
    notificaStato();
}

// For example, sheets 1 and 12 give "Mod n. 001" and "Mod n. 012".
QStringList Editor770::ListF() const {
    QStringList voci;
    for (int modulo : m_elenco.fogli())
        voci << QStringLiteral("Mod n. %1").arg(modulo, 3, 10, QLatin1Char('0'));
    return voci;
}

int Editor770::foglioCorrente() const {
    return m_elenco.corrente();
}

QString Editor770::descrizioneFoglio() const {
    return QStringLiteral("Mod. %1  di %2").arg(foglioCorrente()).arg(m_elenco.fogli().size());
}

bool Editor770::Successivo() {
    return VaiAlFoglio(m_elenco.successivo());
}

bool Editor770::Precedente() {
    return VaiAlFoglio(m_elenco.precedente());
}

// Moving is refused while a modification is open, so a load never overwrites cells that have not
// been saved. It is also refused for a sheet number that is not in the list.
bool Editor770::VaiAlFoglio(int modulo) {
    if (!m_elenco.contiene(modulo) || m_inModifica)
        return false;
    m_elenco.mostra(modulo);
    CaricaDati();
    notificaStato();
    return true;
}

void Editor770::mostraValore(const QString& campo, const QString& valore) {
    const int indice = m_griglia->indiceDi(campo);
    // A stored field without a cell is not shown, but CaricaDati still records it in m_caricati.
    if (indice >= 0)
        m_griglia->setTesto(indice, testoMostrato(m_griglia->cella(indice), valore));
}

void Editor770::CaricaDati() {
    m_griglia->PulisciFoglio();
    m_caricati.clear();
    m_cfsi.clear();
    const int modulo = foglioCorrente();
    // With no sheet (number 0) the cells stay empty and m_caricati stays empty, so a later save
    // has nothing to compare with.
    if (modulo > 0) {
        store::clsDati dati(m_ctx.working, m_ctx.ui);
        store::Selection770 selezione;
        selezione.tipo = m_def.tipo;
        selezione.modulo = modulo;
        selezione.noBis = true;
        dati.Init(m_def.quadro, m_ctx.erogante, selezione);
        for (const store::FieldRow& riga : dati.Recordset()) {
            // Only the first row's payee is kept as the sheet's CFSI.
            if (m_cfsi.isEmpty())
                m_cfsi = riga.payee;
            mostraValore(riga.campo, riga.valore);
            m_caricati.insert(riga.campo, {riga.valore, riga.importa});
        }
    }
    // Both flags are reset after loading: a freshly loaded sheet is neither being modified nor
    // changed.
    m_inModifica = false;
    m_modificato = false;
}

EsitoTasto Editor770::CT_KeyPress(int indice, int tasto) {
    const QString prima = m_griglia->cella(indice).testo;
    const EsitoTasto esito = m_griglia->CT_KeyPress(indice, tasto);
    // A key that leaves the text as it was does not mark the sheet as changed.
    if (m_griglia->cella(indice).testo != prima)
        m_modificato = true;
    return esito;
}

void Editor770::testoDigitato(int indice, const QString& testo) {
    if (m_griglia->cella(indice).testo == testo)
        return;
    m_griglia->setTesto(indice, testo);
    m_modificato = true;
}

// The base rule lets every field pass. Subclasses override it with their own rules.
Colore Editor770::regolaCampo(int) {
    return Colore::Finestra;
}

// The grid's own format check runs first, and regolaCampo sees only a value that this check let
// through. NonValido colours the cell, shows the message and returns true, which keeps the cell.
// Avviso only colours the cell and lets it be left.
bool Editor770::CT_Validate(int indice) {
    if (m_griglia->CT_Validate(indice))
        return true;
    const Colore colore = regolaCampo(indice);
    if (colore == Colore::NonValido) {
        m_griglia->setColore(indice, Colore::NonValido);
        m_griglia->io().VisMsgBox(Colore::NonValido, titoloControllo(ClasseControllo::TX));
        return true;
    }
    if (colore == Colore::Avviso)
        m_griglia->setColore(indice, Colore::Avviso);
    return false;
}

bool Editor770::digita(const QString& campo, const QString& valore) {
    return digitaValore(*m_griglia, campo, valore,
                        {[this](int i, const QString& t) { testoDigitato(i, t); },
                         [this](int i, int tasto) { return CT_KeyPress(i, tasto); },
                         [this](int i) { return CT_Validate(i); }});
}

// All values are typed first and saved once. A refused cell or a failed save calls Annulla, which
// reloads the stored sheet, so a partial set is not written through this path. When celleDelValore
// splits a value into several cells, `rifiutato` names the field given, not the cell.
bool Editor770::Imposta(const QList<std::pair<QString, QString>>& valori, QString* rifiutato) {
    if (foglioCorrente() <= 0)
        return false;
    Modifica();
    for (const auto& [campo, valore] : valori) {
        for (const auto& [cella, parte] : celleDelValore(campo, valore)) {
            if (!digita(cella, parte)) {
                if (rifiutato)
                    *rifiutato = campo;
                Annulla();
                return false;
            }
        }
    }
    if (SalvaDati())
        return true;
    Annulla();
    return false;
}

void Editor770::Modifica() {
    m_inModifica = true;
    notificaStato();
}

void Editor770::Annulla() {
    CaricaDati();
    notificaStato();
}

int Editor770::bisDi(const QString& campo) const {
    // For example, with rows that move, the field code "ST012001" gives mid(2, 3) = "012", which
    // is row 12.
    return m_def.righeMobili ? campo.mid(2, 3).toInt() : 0;
}

QString Editor770::cfsi() {
    // The agent's frontispiece CFSI is read only for rows that move and only when no loaded row
    // supplied one.
    if (!m_cfsi.isEmpty() || !m_def.righeMobili)
        return m_cfsi;
    store::clsDati dati(m_ctx.working, m_ctx.ui);
    return dati.cfsiFrontespizio(m_ctx.erogante);
}

bool Editor770::valoriDaScrivere(QHash<QString, QString>& valori) {
    for (int i = 0; i < m_griglia->count(); ++i) {
        const Cella& cella = m_griglia->cella(i);
        // Cells left empty are included too: an empty value tells SalvaDati to delete that field's
        // row.
        if (!cella.campo.isEmpty())
            valori.insert(cella.campo, cella.testo.trimmed());
    }
    return true;
}

bool Editor770::SalvaDati() {
    const int modulo = foglioCorrente();
    if (modulo <= 0 || !controllaPrimaDiSalvare())
        return false;
    QHash<QString, QString> valori;
    if (!valoriDaScrivere(valori))
        return false; // a check stopped the save and said why
    // The CFSI is read before the transaction starts, so the query does not run inside the write.
    const QString cfsiRighe = cfsi();
    const bool riuscito = inTransazione([&](store::clsDati& dati) {
        // The loop stops at the first store failure. inTransazione then sees failed() and does not
        // commit.
        for (auto it = valori.cbegin(); it != valori.cend() && !dati.failed(); ++it) {
            const auto caricato = m_caricati.constFind(it.key());
            const bool presente = caricato != m_caricati.cend();
            // An empty field deletes its row only when one was loaded. A field that was empty
            // before and is still empty writes nothing.
            if (it.value().isEmpty()) {
                if (presente)
                    dati.Delete(m_ctx.erogante, {modulo, it.key(), bisDi(it.key()), m_def.tipo,
                                                 QString(), false, false, QString()});
                continue;
            }
            // A value that has not changed is not written again.
            if (presente && caricato->valore == it.value())
                continue; // unchanged: it keeps its import mark
            store::FieldValue v;
            v.bis = bisDi(it.key());
            v.tipo = m_def.tipo;
            v.campo = it.key();
            v.valore = it.value();
            v.payee = cfsiRighe;
            dati.Addnew(m_ctx.erogante, modulo, v);
        }
        return true;
    });
    if (!riuscito) {
        m_ctx.ui.warning(kConfermaNonEseguita + QLatin1Char('\n') +
                             QStringLiteral("Ripetere l'operazione."),
                         base::programTitle());
        return false;
    }
    // The sheet is reloaded after saving, so m_caricati and the cells match what the store now
    // holds.
    CaricaDati();
    notificaStato();
    return true;
}

bool Editor770::EliminaFoglio() {
    const int modulo = foglioCorrente();
    if (modulo <= 0 || m_inModifica)
        return false;
    if (!m_ctx.ui.confirm(QStringLiteral("Si conferma la cancellazione del foglio corrente?") +
                              QLatin1Char('\n') + kNonAnnullabile,
                          didascalia()))
        return false;
    const bool eliminato = inTransazione([&](store::clsDati& dati) {
        store::DeleteSelection770 selezione;
        selezione.modulo = modulo;
        selezione.tipo = m_def.tipo;
        selezione.quadro = m_def.quadro;
        selezione.noBis = true;
        dati.Delete(m_ctx.erogante, selezione);
        // The renumbering of the later sheets runs only when the delete did not fail, because &&
        // stops at the first false.
        return !dati.failed() &&
               dati.RinumeraRecordElimina(m_ctx.erogante, m_def.quadro, modulo, m_def.tipo);
    });
    // The list and the cells are reloaded whether or not the deletion succeeded, so they show what
    // the store holds.
    ricarica();
    return eliminato;
}

// The work runs with its own clsDati on the working connection. The transaction is committed only
// when the work returns true and the store reports no failure. Any std::exception is reported
// under the editor's form and gives false without a commit.
bool Editor770::inTransazione(const std::function<bool(store::clsDati&)>& lavoro) {
    try {
        db::Transaction transazione(m_ctx.working);
        store::clsDati dati(m_ctx.working, m_ctx.ui);
        if (!lavoro(dati) || dati.failed())
            return false;
        transazione.commit();
        return true;
    } catch (const std::exception& errore) {
        segnalaErrore(errore, QStringLiteral("inTransazione"));
        return false;
    }
}

void Editor770::segnalaErrore(const std::exception& errore, const QString& procedura) {
    base::reportError(m_ctx.ui, errore, procedura, base::ModuleKind::Form, m_def.form);
}

void Editor770::ricarica() {
    CaricaListaFogli();
    CaricaDati();
    notificaStato();
}

void Editor770::notificaStato() {
    if (statoCambiato)
        statoCambiato();
}

} // namespace editors
