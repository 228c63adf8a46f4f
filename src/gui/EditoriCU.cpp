/*
 * Opens the CU editors as documents in the main window. apri looks the entry up in a fixed table.
 * The frontispiece and CT open at once; the other entries first show a payee picker built from the
 * payer's payees of both kinds. crea loads the sheet layout, builds and initializes the matching
 * model, and wires the options for each kind: a register link from LD, the frontispiece import,
 * and new and delete payee on DA. It then wraps the result in a FinestraEditorCU. A new payee is
 * recorded through a temporary register model, after which its editors open.
 */
#include "gui/EditoriCU.h"

#include "base/Ui.h"
#include "cu/FrontespizioCU.h"
#include "cu/PercipientiCertificati.h"
#include "editors/CUFrontespizio.h"
#include "editors/CUQuadroCT.h"
#include "editors/CUQuadroDA.h"
#include "editors/CUQuadroLA.h"
#include "editors/CUQuadroLD.h"
#include "editors/LayoutFoglio.h"
#include "gui/DatiNuovoPercipiente.h"
#include "gui/FinestraEditorCU.h"
#include "gui/SceltaPercipiente.h"
#include "gui/z_frmMain.h"
#include "shell/Sessione.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <algorithm>

namespace gui {

namespace {

// One row of the table: the menu argument, the sheet layout to load, the title shown, and whether
// a payee must be picked first.
struct TipoEditore {
    const char* quadro; // the menu entry's argument
    const char* layout;
    const char* titolo;
    bool perPercipiente;
};

// AU opens the CU/LA layout. The table and modello must list the same entries, since modello turns
// any argument it does not match into the LA editor.
constexpr TipoEditore kTipi[] = {
    {"B", "CU/BA", "Frontespizio", false},    {"CT", "CU/CT", "Quadro CT", false},
    {"DA", "CU/DA", "Dati Anagrafici", true}, {"LD", "CU/LD", "Lavoro Dipendente", true},
    {"AU", "CU/LA", "Lavoro Autonomo", true},
};

// A linear search that returns null for an argument not in the table; apri and crea then open
// nothing.
const TipoEditore* tipo(const QString& quadro) {
    for (const TipoEditore& t : kTipi)
        if (quadro == QLatin1String(t.quadro))
            return &t;
    return nullptr;
}

std::unique_ptr<editors::EditorCU> modello(const QString& quadro,
                                           const editors::ContestoEditor& contesto) {
    if (quadro == QLatin1String("B"))
        return std::make_unique<editors::CUFrontespizio>(contesto);
    if (quadro == QLatin1String("CT"))
        return std::make_unique<editors::CUQuadroCT>(contesto);
    if (quadro == QLatin1String("DA"))
        return std::make_unique<editors::CUQuadroDA>(contesto);
    if (quadro == QLatin1String("LD"))
        return std::make_unique<editors::CUQuadroLD>(contesto);
    return std::make_unique<editors::CUQuadroLA>(contesto);
}

// The payees of the agent with a certification of either kind, each once, by name.
QList<SceltaPercipiente::Percipiente> percipienti(db::Connection& lavoro, int erogante) {
    QList<SceltaPercipiente::Percipiente> elenco;
    QStringList visti;
    // Employee certifications are read before self-employment ones, so a payee with both keeps the
    // name met first.
    for (const bool autonomo : {false, true})
        for (const cu::PercipienteCertificato& p :
             cu::percipientiCertificati(lavoro, {erogante}, autonomo))
            if (!visti.contains(p.codiceFiscale)) {
                visti << p.codiceFiscale;
                elenco << SceltaPercipiente::Percipiente{p.codiceFiscale, p.nome};
            }
    // The stable sort keeps the order of names equal without regard to case, so two payees both
    // named ROSSI stay in the order they were met.
    std::stable_sort(elenco.begin(), elenco.end(), [](const auto& a, const auto& b) {
        return a.nome.compare(b.nome, Qt::CaseInsensitive) < 0;
    });
    return elenco;
}

} // namespace

EditoriCU::EditoriCU(z_frmMain& finestra, shell::Sessione& sessione, base::Ui& ui)
    : QObject(&finestra), m_finestra(finestra), m_sessione(sessione), m_ui(ui) {}

void EditoriCU::apri(const QString& quadro) {
    const TipoEditore* t = tipo(quadro);
    // Nothing opens for an unknown entry, with no payer chosen, or unless both the working and
    // general connections exist.
    if (!t || !m_finestra.richiedeErogante() || !m_sessione.lavoro || !m_sessione.generale)
        return;
    if (t->perPercipiente)
        scegliPercipiente(quadro);
    else
        apriSuPercipiente(quadro, {}, {});
}

void EditoriCU::scegliPercipiente(const QString& quadro) {
    const TipoEditore* t = tipo(quadro);
    // The list is read from the session's working connection each time the picker opens, so it
    // reflects payees added since.
    auto* scelta = new SceltaPercipiente(percipienti(*m_sessione.lavoro, m_sessione.codErogante),
                                         QStringLiteral("Selezione percipiente - ") +
                                             QLatin1String(t->titolo) + m_finestra.testoErogante(),
                                         quadro == QLatin1String("DA"), &m_finestra);
    scelta->setAttribute(Qt::WA_DeleteOnClose);
    connect(scelta, &QDialog::accepted, this, [this, scelta, quadro] {
        // A request for a new payee switches to the new-payee dialog instead of opening an editor.
        if (scelta->nuovoRichiesto()) {
            nuovoPercipiente();
            return;
        }
        const SceltaPercipiente::Percipiente p = scelta->scelto();
        // A picker accepted with no payee chosen opens nothing.
        if (!p.codiceFiscale.isEmpty())
            apriSuPercipiente(quadro, p.codiceFiscale, p.nome);
    });
    scelta->open();
}

FinestraEditorCU* EditoriCU::apriSuPercipiente(const QString& quadro, const QString& codiceFiscale,
                                               const QString& nome) {
    FinestraEditorCU* editore = crea(quadro, codiceFiscale, nome);
    if (!editore)
        return nullptr;
    const QString titolo = editore->didascalia();
    // The result is read back from the frame's widget rather than taken from editore, so it is
    // whichever editor that frame holds.
    QMdiSubWindow* cornice = m_finestra.apriEditore(editore, titolo);
    return qobject_cast<FinestraEditorCU*>(cornice->widget());
}

FinestraEditorCU* EditoriCU::crea(const QString& quadro, const QString& codiceFiscale,
                                  const QString& nome) {
    const TipoEditore* t = tipo(quadro);
    if (!t || !m_sessione.lavoro || !m_sessione.generale)
        return nullptr;
    QString errore;
    // A layout that fails to load is reported with the loader's message, and nothing opens.
    const auto layout = editors::LayoutFoglio::carica(QLatin1String(t->layout), &errore);
    if (!layout) {
        m_ui.critical(errore, base::programTitle());
        return nullptr;
    }
    const editors::ContestoEditor contesto{*m_sessione.lavoro, *m_sessione.generale, m_ui,
                                           m_sessione.idUtente, m_sessione.codErogante};
    // The model is owned here until the window takes it; if Init fails, it is freed when the
    // method returns.
    std::unique_ptr<editors::EditorCU> editore = modello(quadro, contesto);
    if (!editore->Init(codiceFiscale, nome, layout->campi()))
        return nullptr;

    FinestraEditorCU::Opzioni opzioni;
    opzioni.titolo = QLatin1String(t->titolo);
    // Only the income sheets LD and AU get the sheet list, and only LD gets the employee-and-notes
    // option.
    opzioni.fogli = quadro == QLatin1String("LD") || quadro == QLatin1String("AU");
    opzioni.dipendenteENote = quadro == QLatin1String("LD");
    if (quadro == QLatin1String("LD")) {
        auto* ld = static_cast<editors::CUQuadroLD*>(editore.get());
        // The action records through the LD model, then opens the register editor on that model's
        // own fiscal code and name.
        opzioni.datiAnagrafici = [this, ld] {
            ld->ApriDatiAnagrafici();
            apriSuPercipiente(QStringLiteral("DA"), ld->codFisc(), ld->nome());
        };
    }
    if (quadro == QLatin1String("B")) {
        db::Connection& lavoro = *m_sessione.lavoro;
        base::Ui& ui = m_ui;
        // The frontispiece import calls importaFrontespizioCU on the session's working connection
        // for the payer given, with false as its last argument.
        opzioni.importazione = [&lavoro, &ui](int erogante) {
            return cu::importaFrontespizioCU(lavoro, ui, erogante, false);
        };
    }
    if (quadro == QLatin1String("DA")) {
        auto* anagrafica = static_cast<editors::CUQuadroDA*>(editore.get());
        opzioni.nuovo = [this] { nuovoPercipiente(); };
        opzioni.puoChiudere = [anagrafica] { return anagrafica->PuoChiudere(); };
        opzioni.elimina = [this, anagrafica] {
            // A refused deletion leaves every editor as it was.
            if (!anagrafica->EliminaPercipiente())
                return;
            // The payee is gone with its certifications: its editors have nothing to show.
            for (QMdiSubWindow* f : m_finestra.areaDocumenti()->subWindowList())
                if (auto* e = qobject_cast<FinestraEditorCU*>(f->widget());
                    e && e->modello().codFisc() == anagrafica->codFisc())
                    e->modello().CaricaListaFogli();
            // A second pass closes only the frame holding this very register model, found by its
            // address.
            for (QMdiSubWindow* f : m_finestra.areaDocumenti()->subWindowList())
                if (auto* e = qobject_cast<FinestraEditorCU*>(f->widget());
                    e && &e->modello() == anagrafica)
                    f->close();
        };
    }
    // The window takes ownership of both the model and the options; the layout is passed by
    // reference.
    return new FinestraEditorCU(std::move(editore), *layout, std::move(opzioni));
}

void EditoriCU::nuovoPercipiente() {
    auto* dati = new DatiNuovoPercipiente(&m_finestra);
    dati->setAttribute(Qt::WA_DeleteOnClose);
    connect(dati, &QDialog::accepted, this, [this, dati] {
        const QString codice = dati->codiceFiscale();
        const editors::CUQuadroDA::Genere genere = dati->genere();
        const editors::ContestoEditor contesto{*m_sessione.lavoro, *m_sessione.generale, m_ui,
                                               m_sessione.idUtente, m_sessione.codErogante};
        // This register model lives on the stack only to record the payee; the editors opened next
        // build their own models.
        editors::CUQuadroDA anagrafica(contesto);
        bool compilare = false;
        // A false result stops here with nothing opened. The call also sets compilare.
        if (!anagrafica.NuovoPercipiente(codice, genere, &compilare))
            return;
        // The register opens on the new code with no name. When compilare is set, the income
        // editor for the chosen kind follows: AU for self-employment, LD otherwise.
        apriSuPercipiente(QStringLiteral("DA"), codice, {});
        if (compilare)
            apriSuPercipiente(genere == editors::CUQuadroDA::Genere::LavoroAutonomo
                                  ? QStringLiteral("AU")
                                  : QStringLiteral("LD"),
                              codice, {});
    });
    dati->open();
}

} // namespace gui
