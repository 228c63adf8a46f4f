/*
 * Builds the C.U. selection panel for printing, export or import, and runs the chosen job. Agents
 * are ticked in a checkable list; except when importing, each change of the ticked agents reloads
 * the two payee tabs (employed and self-employed work). Export and printing turn the widgets into
 * one telematico::ExportRequestCU through richiesta, remember the destination folder and run the
 * work through LavoroLungo, which supplies the connections by database name. Import reads the
 * ticked agents and the LD and AU boxes directly. The set of widgets depends on the mode, so
 * richiesta reads the mode-dependent ones only after checking that they exist.
 */
#include "gui/CUSelezione.h"

#include "base/Ui.h"
#include "controlli/ConfermaInvio.h"
#include "cu/DipendentiErogante.h"
#include "cu/PercipientiCertificati.h"
#include "cu/cls_CUD_2.h"
#include "db/DatabaseNames.h"
#include "gui/ContestoLavoro.h"
#include "gui/ElencoSpuntabile.h"
#include "gui/LavoroLungo.h"
#include "gui/PiedeSelezione.h"
#include "gui/SceltaCartella.h"
#include "print/StampaCU.h"
#include "shell/ElencoEroganti.h"
#include "shell/ImpostazioniUtente.h"
#include "shell/Sessione.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace gui {

namespace {

// The order of the boxes in the quadro group; the import keeps only LD and AU.
const QStringList kQuadri{QStringLiteral("B"), QStringLiteral("CT"), QStringLiteral("LD"),
                          QStringLiteral("AU")};

// Any name other than B, CT and LD gets the self-employed label, so AU is served by the last
// return.
QString etichettaQuadro(const QString& quadro) {
    if (quadro == QLatin1String("B"))
        return QStringLiteral("&Frontespizio");
    if (quadro == QLatin1String("CT"))
        return QStringLiteral("&Quadro CT");
    if (quadro == QLatin1String("LD"))
        return QStringLiteral("&Lavoro dipendente");
    return QStringLiteral("Lavoro autono&mo");
}

// Printing and export remember their destination folders under separate keys; import has no
// folder.
QString chiaveCartella(shell::ModoSelezione modo) {
    return modo == shell::ModoSelezione::Stampa ? QStringLiteral("StampaCU")
                                                : QStringLiteral("EsportaCU");
}

} // namespace

CUSelezione::CUSelezione(shell::Sessione& sessione, base::Ui& ui,
                         shell::ImpostazioniUtente& impostazioni, shell::ModoSelezione modo,
                         bool sintetico, QWidget* parent)
    : QWidget(parent), m_sessione(sessione), m_ui(ui), m_impostazioni(impostazioni), m_modo(modo),
      m_sintetico(sintetico) {
    setObjectName(QStringLiteral("CUSelezione"));
    // Printing is neither flag: it gets the payee tabs and the folder, but no quadro, value or
    // separator boxes.
    const bool esportazione = modo == shell::ModoSelezione::Esportazione;
    const bool importazione = modo == shell::ModoSelezione::Importazione;

    auto* gruppoEroganti = new QGroupBox(QStringLiteral("Eroganti"), this);
    m_eroganti = new ElencoSpuntabile(gruppoEroganti);
    (new QVBoxLayout(gruppoEroganti))->addWidget(m_eroganti);

    auto* colonne = new QHBoxLayout();
    colonne->addWidget(gruppoEroganti, 1);

    if (!importazione) {
        auto* gruppoPercipienti = new QGroupBox(QStringLiteral("Percipienti"), this);
        auto* schede = new QTabWidget(gruppoPercipienti);
        m_percipientiLD = new ElencoSpuntabile(schede);
        m_percipientiAU = new ElencoSpuntabile(schede);
        schede->addTab(m_percipientiLD, QStringLiteral("Lavoro &dipendente"));
        schede->addTab(m_percipientiAU, QStringLiteral("Lavoro autonom&o"));
        (new QVBoxLayout(gruppoPercipienti))->addWidget(schede);
        colonne->addWidget(gruppoPercipienti, 1);
    }

    auto* opzioni = new QVBoxLayout();
    if (esportazione || importazione) {
        auto* gruppoQuadri = new QGroupBox(
            importazione ? QStringLiteral("Importa") : QStringLiteral("Quadri"), this);
        auto* layoutQuadri = new QVBoxLayout(gruppoQuadri);
        for (const QString& quadro : kQuadri) {
            // Import offers only the payroll kinds, so it never creates the frontispiece and CT
            // boxes, and quadro() returns null for B and CT there.
            if (importazione && quadro != QLatin1String("LD") && quadro != QLatin1String("AU"))
                continue;
            auto* casella = new QCheckBox(etichettaQuadro(quadro), gruppoQuadri);
            // The object name is the key quadro() searches by.
            casella->setObjectName(quadro);
            casella->setChecked(true);
            layoutQuadri->addWidget(casella);
            m_quadri << casella;
        }
        opzioni->addWidget(gruppoQuadri);
    }
    if (esportazione) {
        auto* gruppoValori = new QGroupBox(QStringLiteral("Valori"), this);
        auto* layoutValori = new QVBoxLayout(gruppoValori);
        m_nonTroncati = new QRadioButton(QStringLiteral("Importi &NON troncati"), gruppoValori);
        m_troncati = new QRadioButton(QStringLiteral("Importi t&roncati"), gruppoValori);
        m_nonTroncati->setChecked(true);
        layoutValori->addWidget(m_nonTroncati);
        layoutValori->addWidget(m_troncati);
        opzioni->addWidget(gruppoValori);

        auto* gruppoSeparatore = new QGroupBox(QStringLiteral("Separatore"), this);
        auto* layoutSeparatore = new QVBoxLayout(gruppoSeparatore);
        // richiesta maps the i-th button to Separatore(i), and the default below is chosen by the
        // enum's value, so the list order must follow the enum's values.
        for (const QString& testo :
             {QStringLiteral("Ne&ssuno"), QStringLiteral("&Virgola"), QStringLiteral("&Punto")}) {
            auto* scelta = new QRadioButton(testo, gruppoSeparatore);
            layoutSeparatore->addWidget(scelta);
            m_separatori << scelta;
        }
        m_separatori[int(telematico::AmountOptions::Separatore::Virgola)]->setChecked(true);
        opzioni->addWidget(gruppoSeparatore);
    }
    opzioni->addStretch(1);
    colonne->addLayout(opzioni);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(colonne, 1);
    // Import writes into the working database and takes no destination folder.
    if (!importazione)
        m_cartella = aggiungiCartellaDestinazione(layout, impostazioni, chiaveCartella(modo), this);
    m_esegui = aggiungiPulsanti(layout, modo, this);
    connect(m_esegui, &QPushButton::clicked, this, &CUSelezione::esegui);
    caricaEroganti(m_eroganti, m_sessione);
    // Each change of the ticked agents reloads both payee tabs; the call below does the first
    // load, since no signal has fired yet.
    if (!importazione) {
        connect(m_eroganti, &ElencoSpuntabile::sceltaCambiata, this,
                &CUSelezione::aggiornaPercipienti);
        aggiornaPercipienti();
    }
}

CUSelezione::~CUSelezione() = default;

// Printing breaks out of the switch to choose between the title of the synthetic models and that
// of the official ones.
QString CUSelezione::titolo(shell::ModoSelezione modo, bool sintetico) {
    switch (modo) {
    case shell::ModoSelezione::Esportazione:
        return QStringLiteral("Esportazione telematica C.U.");
    case shell::ModoSelezione::Importazione:
        return QStringLiteral("Importazione C.U. dalle paghe");
    case shell::ModoSelezione::Stampa:
        break;
    }
    return sintetico ? QStringLiteral("Stampa C.U. - Modelli sintetici")
                     : QStringLiteral("Stampa C.U. - Modelli ufficiali");
}

// Linear search by object name; null when the mode did not create that box.
QCheckBox* CUSelezione::quadro(const QString& nome) const {
    for (QCheckBox* casella : m_quadri)
        if (casella->objectName() == nome)
            return casella;
    return nullptr;
}

QRadioButton* CUSelezione::separatore(telematico::AmountOptions::Separatore s) const {
    return m_separatori.value(int(s));
}

void CUSelezione::aggiornaPercipienti() {
    // Without a working database in the session, the payee tabs are left as they are.
    if (!m_sessione.lavoro)
        return;
    QList<int> scelti;
    for (const QVariant& codice : m_eroganti->spuntate())
        scelti << codice.toInt();
    // The same query runs twice, false for the employed tab and true for the self-employed one.
    // Each row is keyed by fiscal code and shown as "code - name".
    for (bool autonomo : {false, true}) {
        QList<ElencoSpuntabile::Riga> righe;
        for (const cu::PercipienteCertificato& p :
             cu::percipientiCertificati(*m_sessione.lavoro, scelti, autonomo))
            righe << ElencoSpuntabile::Riga{p.codiceFiscale,
                                            p.codiceFiscale + QStringLiteral(" - ") + p.nome};
        (autonomo ? m_percipientiAU : m_percipientiLD)->carica(righe, true);
    }
}

QStringList CUSelezione::sceltiDi(const ElencoSpuntabile& elenco) const {
    QStringList codici;
    for (const QVariant& codice : elenco.spuntate())
        codici << codice.toString();
    // In the order of the fiscal codes, the order of an export of every payee.
    codici.sort();
    return codici;
}

// Builds the request shared by export and printing from the widgets this mode created.
telematico::ExportRequestCU CUSelezione::richiesta() const {
    telematico::ExportRequestCU r;
    for (const QVariant& codice : m_eroganti->spuntate())
        r.agents << codice.toInt();
    r.folder = m_cartella ? m_cartella->cartella() : QString();
    // The quadro flags are read only where the boxes exist; in printing they keep the request's
    // defaults.
    if (!m_quadri.isEmpty()) {
        r.frontispiece = quadro(QStringLiteral("B"))->isChecked();
        r.ct = quadro(QStringLiteral("CT"))->isChecked();
        r.ld = quadro(QStringLiteral("LD"))->isChecked();
        r.au = quadro(QStringLiteral("AU"))->isChecked();
    }
    // Every payee ticked means every payee of each agent, as the command line's "all".
    if (m_percipientiLD && !m_percipientiLD->tutteSpuntate())
        r.payeesLD = sceltiDi(*m_percipientiLD);
    // The self-employed tab follows the same rule. With 3 of 3 ticked, payeesAU stays unset; with
    // 2 of 3, it holds those 2 codes sorted; with none, it is set to an empty list.
    if (m_percipientiAU && !m_percipientiAU->tutteSpuntate())
        r.payeesAU = sceltiDi(*m_percipientiAU);
    if (m_troncati)
        r.amounts.valori = m_troncati->isChecked() ? telematico::AmountOptions::Valori::Troncati
                                                   : telematico::AmountOptions::Valori::NonTroncati;
    // Without separator buttons, as in printing, the loop does nothing and the request keeps its
    // default separator.
    for (int i = 0; i < m_separatori.size(); ++i)
        if (m_separatori[i]->isChecked())
            r.amounts.separatore = telematico::AmountOptions::Separatore(i);
    r.user = m_sessione.idUtente;
    return r;
}

void CUSelezione::esegui() {
    // Every mode needs at least one agent; otherwise nothing runs.
    if (m_eroganti->spuntate().isEmpty()) {
        m_ui.warning(QStringLiteral("Nessun erogante selezionato!"), base::programTitle());
        return;
    }
    switch (m_modo) {
    case shell::ModoSelezione::Esportazione:
        esporta();
        return;
    case shell::ModoSelezione::Stampa:
        stampa();
        return;
    case shell::ModoSelezione::Importazione:
        importa();
        return;
    }
}

void CUSelezione::esporta() {
    const telematico::ExportRequestCU r = richiesta();
    // The folder is remembered before the work starts, so it is kept even if the export is refused
    // or fails.
    m_cartella->ricorda();
    const QString databaseLavoro = m_sessione.databaseLavoro;
    LavoroLungo lavoro(m_sessione.backend, m_ui, this);
    lavoro.esegui(QStringLiteral("Esporta Supporto Telematico"), [&](ContestoLavoro& c) {
        // The connections come from the work's context by database name, not from the session.
        db::Connection& working = c.connessione(databaseLavoro);
        db::Connection& general = c.connessione(db::names::Generale);
        // The same question as `cu export` before a file the Agency would refuse.
        if (!controlli::confermaScrittura(working, general, r.agents, {true, false}, c.ui()))
            return;
        telematico::SupportoTelematicoCU supporto(working, general, c.ui());
        // The outcome is stored only when the export runs; if the user declines the question,
        // m_esito keeps its previous value.
        m_esito = supporto.run(r);
    });
}

void CUSelezione::stampa() {
    const telematico::ExportRequestCU r = richiesta();
    m_cartella->ricorda();
    const QString databaseLavoro = m_sessione.databaseLavoro;
    print::AmbienteStampa ambiente = print::AmbienteStampa::predefinito(1, m_sessione.idUtente);
    // Printing from any database other than the CUD one marks the output as provisional; the name
    // is compared case-insensitively.
    ambiente.provvisorio = databaseLavoro.compare(db::names::Cud, Qt::CaseInsensitive) != 0;
    // The payees of both kinds: every one when every one is ticked.
    QStringList codici;
    // An unset list means every payee of that tab was ticked. When both lists are unset, codici
    // stays empty and the print covers every payee. When either tab is partial, the ticked codes
    // of both tabs are sent.
    if (r.payeesLD || r.payeesAU)
        codici = sceltiDi(*m_percipientiLD) + sceltiDi(*m_percipientiAU);
    // A partial choice that adds up to nothing, for example no payee ticked in either tab, is
    // refused instead of being read as every payee.
    if ((r.payeesLD || r.payeesAU) && codici.isEmpty()) {
        m_ui.warning(QStringLiteral("Nessun percipiente selezionato!"), base::programTitle());
        return;
    }
    // Filled inside the work; the collected document, if any, is announced only after the work
    // returns.
    print::EsitoStampa esito;
    LavoroLungo lavoro(m_sessione.backend, m_ui, this);
    lavoro.esegui(titolo(m_modo, m_sintetico), [&](ContestoLavoro& c) {
        print::StampaCU stampa(c.connessione(databaseLavoro), c.connessione(db::names::Generale),
                               c.ui(), ambiente);
        esito = stampa.stampa(r.agents, codici, m_sintetico, r.folder);
    });
    if (!esito.raccolta.isEmpty())
        Q_EMIT documentoPronto(esito.raccolta);
}

void CUSelezione::importa() {
    QList<int> eroganti;
    for (const QVariant& codice : m_eroganti->spuntate())
        eroganti << codice.toInt();
    const bool ld = quadro(QStringLiteral("LD"))->isChecked();
    const bool au = quadro(QStringLiteral("AU"))->isChecked();
    const QString databaseLavoro = m_sessione.databaseLavoro;
    const int utente = m_sessione.idUtente;
    LavoroLungo lavoro(m_sessione.backend, m_ui, this);
    lavoro.esegui(titolo(m_modo, false), [&](ContestoLavoro& c) {
        db::Connection& working = c.connessione(databaseLavoro);
        // Employed work is imported one agent at a time, each with its own importer and that
        // agent's employee codes; a cancel stops the loop before the next agent.
        if (ld) {
            for (int erogante : eroganti) {
                if (c.annullato())
                    return;
                cu::cls_CUD_2 importazione(working, c.ui(), utente);
                importazione.ImportaCULD(
                    erogante, cu::codiciDipendenti(cu::dipendentiErogante(working, erogante)), 0,
                    0);
            }
        }
        // Self-employed work is imported in one call for all agents, each named by a three-digit
        // code (7 becomes 007). The payee list is filled only when exactly one agent is ticked.
        if (au && !c.annullato()) {
            cu::cls_CUD_2 importazione(working, c.ui(), utente);
            cu::cls_CUD_2::OpzioniLA opzioni;
            for (int erogante : eroganti)
                opzioni.eroganti += QStringLiteral("%1").arg(erogante, 3, 10, QLatin1Char('0'));
            if (eroganti.size() == 1)
                opzioni.percipienti =
                    cu::codiciPercipienti(cu::percipientiLavoroAutonomo(working, eroganti.first()));
            importazione.ImportaCULA(opzioni);
        }
    });
}

} // namespace gui
