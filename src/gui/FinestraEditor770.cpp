/*
 * A document window over one Editor770 model, whose kind, found by dynamic_cast, decides which
 * commands appear. Each button calls the model and then either mostraFoglio, which refreshes the
 * state, redraws every cell and scrolls to the top, when the command succeeded, or aggiorna, which
 * only refreshes header, sheet list and button states. The model reports its own changes through
 * statoCambiato, bound to aggiorna until the destructor clears it. The cells are bound to the view
 * through celleDelModello with the m_caricamento flag, which aggiorna raises while it refills the
 * sheet list.
 */
#include "gui/FinestraEditor770.h"

#include "editors/QuadriFogli770.h"
#include "editors/Quadro770BA.h"
#include "editors/QuadroRighe770.h"
#include "gui/ComandiEditore.h"
#include "gui/VistaFoglio.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace gui {

namespace {

QStringList vociElenco(const QComboBox& elenco) {
    QStringList voci;
    for (int i = 0; i < elenco.count(); ++i)
        voci << elenco.itemText(i);
    return voci;
}

} // namespace

FinestraEditor770::FinestraEditor770(std::unique_ptr<editors::Editor770> modello,
                                     const editors::LayoutFoglio& layout, const QString& titolo,
                                     QWidget* parent)
    : QWidget(parent), m_modello(std::move(modello)), m_titolo(titolo) {
    // Each pointer stays null unless the model is of that kind; they choose the buttons and are
    // the only route for the row, new-sheet, compute and import commands.
    m_righe = dynamic_cast<editors::QuadroRighe770*>(m_modello.get());
    m_fogli = dynamic_cast<editors::QuadroFogli770*>(m_modello.get());
    m_riepilogo = dynamic_cast<editors::QuadroSS*>(m_modello.get());
    m_frontespizio = dynamic_cast<editors::QuadroBA*>(m_modello.get());
    // Named by quadro and payer: quadro ST and payer 1 give "Editor770_ST_1".
    setObjectName(QStringLiteral("Editor770_%1_%2")
                      .arg(m_modello->definizione().quadro)
                      .arg(m_modello->erogante()));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(6, 6, 6, 6);
    colonna->setSpacing(4);

    // The mnemonics keep clear of the main window's menus (F, C, I, S, T, P, N).
    auto* comandi = new QHBoxLayout;
    m_elenco = new QComboBox(this);
    m_elenco->setObjectName(QStringLiteral("ListF"));
    m_elenco->setMinimumContentsLength(10);
    m_foglio = new QLabel(this);
    m_foglio->setObjectName(QStringLiteral("txFoglio"));
    m_foglio->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_foglio->setAlignment(Qt::AlignCenter);
    // Wide enough for the longest expected text plus 12 pixels, so the box keeps its size as the
    // text changes.
    m_foglio->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Mod. 000  di 000")) +
                              12);
    m_modifica = pulsanteEditore(this, QStringLiteral("&Modifica"), QStringLiteral("cmdModifica"));
    m_annulla = pulsanteEditore(this, QStringLiteral("&Annulla"), QStringLiteral("cmdAnnulla"));
    m_nuovo = pulsanteEditore(this, QStringLiteral("N&uovo foglio"), QStringLiteral("cmdNuovo"));
    m_eliminaFoglio = pulsanteEditore(this, QStringLiteral("&Elimina foglio"),
                                      QStringLiteral("cmdEliminaFoglio"));
    m_eliminaRiga =
        pulsanteEditore(this, QStringLiteral("Elimina &riga"), QStringLiteral("cmdEliminaRiga"));
    m_riordina = pulsanteEditore(this, QStringLiteral("Ri&ordina"), QStringLiteral("cmdRiordina"));
    m_inserisciRiga = pulsanteEditore(this, QStringLiteral("Inserisci ri&ga"),
                                      QStringLiteral("cmdInserisciRiga"));
    m_calcola =
        pulsanteEditore(this, QStringLiteral("Calcola &valori"), QStringLiteral("cmdCalcola"));
    m_importa = pulsanteEditore(this, QStringLiteral("Importa dall'ana&grafica"),
                                QStringLiteral("cmdImporta"));
    m_esci = pulsanteEditore(this, QStringLiteral("C&hiudi"), QStringLiteral("cmdEsci"));
    // Only the frontispiece is single-sheet: it gets no sheet list, no sheet box and no
    // delete-sheet button.
    const bool piuFogli = !m_frontespizio;
    if (piuFogli) {
        comandi->addWidget(m_elenco);
        comandi->addWidget(m_foglio);
        comandi->addSpacing(12);
    } else {
        m_elenco->hide();
        m_foglio->hide();
    }
    comandi->addWidget(m_modifica);
    comandi->addWidget(m_annulla);
    // Each optional button with the model kind that shows it; hidden buttons stay connected and
    // aggiorna still sets their enabled state.
    QList<std::pair<QPushButton*, bool>> facoltativi = {
        {m_nuovo, m_fogli != nullptr},         {m_eliminaFoglio, piuFogli},
        {m_eliminaRiga, m_righe != nullptr},   {m_inserisciRiga, m_righe != nullptr},
        {m_riordina, m_righe != nullptr},      {m_calcola, m_riepilogo != nullptr},
        {m_importa, m_frontespizio != nullptr}};
    for (const auto& [pulsante, mostrato] : facoltativi) {
        if (mostrato)
            comandi->addWidget(pulsante);
        else
            pulsante->hide();
    }
    comandi->addStretch(1);
    comandi->addWidget(m_esci);
    colonna->addLayout(comandi);

    m_intestazione = new QLabel(this);
    m_intestazione->setObjectName(QStringLiteral("lblQuadro"));
    QFont grassetto = m_intestazione->font();
    grassetto.setBold(true);
    m_intestazione->setFont(grassetto);
    colonna->addWidget(m_intestazione);

    m_nessuno = new QLabel(m_fogli ? QStringLiteral("Nessun foglio presente: \"Nuovo foglio\" "
                                                    "ne aggiunge uno.")
                                   : QStringLiteral("Nessun foglio presente per il sostituto."),
                           this);
    m_nessuno->setObjectName(QStringLiteral("lblNessunFoglio"));
    m_nessuno->setAlignment(Qt::AlignCenter);
    m_nessuno->setFont(grassetto);
    colonna->addWidget(m_nessuno, 1);

    m_vista = new VistaFoglio(layout, this);
    m_vista->collega(celleDelModello(*m_modello, m_caricamento));
    connect(m_vista, &VistaFoglio::cellaEntrata, this, [this](int i) { m_cellaCorrente = i; });
    colonna->addWidget(m_vista, 1);

    // The index is checked and the model may refuse the move; then aggiorna puts the list back on
    // the model's own position.
    connect(m_elenco, &QComboBox::activated, this, [this](int indice) {
        if (indice >= 0 && indice < m_modello->fogli().size() &&
            m_modello->VaiAlFoglio(m_modello->fogli().at(indice)))
            mostraFoglio();
        else
            aggiorna();
    });
    connect(m_modifica, &QPushButton::clicked, this, &FinestraEditor770::modificaOSalva);
    connect(m_annulla, &QPushButton::clicked, this, [this] {
        m_modello->Annulla();
        mostraFoglio();
    });
    // Sheet-changing commands go through esegui, so in modify mode the current cell is checked
    // before the model acts.
    connect(m_eliminaFoglio, &QPushButton::clicked, this,
            [this] { esegui([this] { return m_modello->EliminaFoglio(); }); });
    connect(m_nuovo, &QPushButton::clicked, this,
            [this] { esegui([this] { return m_fogli->NuovoFoglio(); }); });
    connect(m_eliminaRiga, &QPushButton::clicked, this,
            [this] { esegui([this] { return m_righe->EliminaRiga(rigaCorrente()); }); });
    connect(m_inserisciRiga, &QPushButton::clicked, this,
            [this] { esegui([this] { return m_righe->InserisciRiga(rigaCorrente()); }); });
    connect(m_riordina, &QPushButton::clicked, this,
            [this] { esegui([this] { return m_righe->Riordina(); }); });
    connect(m_calcola, &QPushButton::clicked, this, [this] {
        // The computed values land in the cells in modify mode: the clerk saves them.
        if (m_riepilogo->CalcolaValori()) {
            aggiorna();
            m_vista->aggiornaTutte();
        }
    });
    connect(m_importa, &QPushButton::clicked, this,
            [this] { esegui([this] { return m_frontespizio->Importa(); }); });
    connect(m_esci, &QPushButton::clicked, this, [this] { chiudiEditore(this); });
    m_modello->statoCambiato = [this] { aggiorna(); };
    mostraFoglio();
}

FinestraEditor770::~FinestraEditor770() {
    // Cleared first so the model cannot call aggiorna on a window being torn down.
    m_modello->statoCambiato = nullptr;
    // The sheet lets go of the model's cells while they still exist.
    m_vista->collega({});
    // Deleted here because members die before ~QWidget deletes the children: left to Qt, the view
    // would outlive m_modello.
    delete m_vista;
}

int FinestraEditor770::rigaCorrente() const {
    // Outside a row quadro, before any cell is entered or with an index past the view's cells, row
    // 2 is used.
    if (!m_righe || m_cellaCorrente < 0 || m_cellaCorrente >= m_vista->numeroCelle())
        return 2;
    const int riga =
        editors::QuadroRighe770::rigaDi(m_vista->layout().celle().at(m_cellaCorrente).campo);
    // Clamped to rows 2..ultimaRiga: a cell on row 9 with ultimaRiga 6 gives 6.
    return qBound(2, riga, m_righe->ultimaRiga());
}

void FinestraEditor770::esegui(const std::function<bool()>& comando) {
    // A cell failing its check in modify mode stops the command before the model runs it.
    if (m_modello->inModifica() && !m_vista->controllaCellaCorrente())
        return;
    if (comando())
        mostraFoglio();
    else
        aggiorna();
}

void FinestraEditor770::mostraFoglio() {
    aggiorna();
    m_vista->aggiornaTutte();
    m_vista->verticalScrollBar()->setValue(0);
}

void FinestraEditor770::aggiorna() {
    const bool modifica = m_modello->inModifica();
    // The frontispiece never counts as empty, so it always shows its sheet.
    const bool nessuno = m_modello->nessunFoglio() && !m_frontespizio;
    m_intestazione->setText(QStringLiteral("%1 - Erogante %2")
                                .arg(m_vista->layout().titolo())
                                .arg(m_modello->erogante(), 3, 10, QLatin1Char('0')));
    // m_caricamento is raised around the list refill and repositioning; the list is rebuilt only
    // when its entries differ from the model's ListF.
    m_caricamento = true;
    if (const QStringList voci = m_modello->ListF(); voci != vociElenco(*m_elenco)) {
        m_elenco->clear();
        m_elenco->addItems(voci);
    }
    // Index -1 leaves nothing selected when there is no sheet.
    m_elenco->setCurrentIndex(nessuno ? -1 : m_modello->posizione());
    m_caricamento = false;
    m_foglio->setText(nessuno ? QString() : m_modello->descrizioneFoglio());
    m_nessuno->setVisible(nessuno);
    m_vista->setVisible(!nessuno);
    m_vista->setModificabile(modifica);

    // While modifying, the list, new sheet, delete sheet and import are off and Cancel is on;
    // Modify/Save and Calcola only need a sheet.
    m_elenco->setEnabled(!modifica && !nessuno);
    m_modifica->setText(modifica ? QStringLiteral("Sa&lva") : QStringLiteral("&Modifica"));
    m_modifica->setEnabled(!nessuno);
    m_annulla->setEnabled(modifica);
    m_nuovo->setEnabled(!modifica);
    m_eliminaFoglio->setEnabled(!modifica && !nessuno);
    m_calcola->setEnabled(!nessuno);
    m_importa->setEnabled(!modifica);
    // Row quadri also ask the model per button, and delete-sheet keeps what was decided above only
    // if the model allows it too.
    if (m_righe) {
        using P = editors::QuadroRighe770::Pulsante;
        const bool righe = !modifica && !nessuno;
        m_eliminaRiga->setEnabled(righe && m_righe->pulsanteAbilitato(P::EliminaRigaCorrente));
        m_riordina->setEnabled(righe && m_righe->pulsanteAbilitato(P::Riordino));
        m_inserisciRiga->setEnabled(righe && m_righe->pulsanteAbilitato(P::Inserisci));
        m_eliminaFoglio->setEnabled(m_eliminaFoglio->isEnabled() &&
                                    m_righe->pulsanteAbilitato(P::EliminaFoglioCorrente));
    }
}

void FinestraEditor770::modificaOSalva() {
    // The entered cell is passed, or cell 0 before any; success redraws the sheet, and aggiorna is
    // handed to modificaOSalvaFoglio as its refresh.
    if (modificaOSalvaFoglio(*m_modello, *m_vista, m_cellaCorrente >= 0 ? m_cellaCorrente : 0,
                             [this] { aggiorna(); }))
        mostraFoglio();
}

bool FinestraEditor770::puoChiudere() {
    // The question goes through the model's Ui, weighing modify mode and unsaved changes.
    return chiudereSenzaSalvare(m_modello->griglia().io().ui(), m_modello->inModifica(),
                                m_modello->modificato());
}

void FinestraEditor770::closeEvent(QCloseEvent* evento) {
    chiusuraEditore(evento, puoChiudere(), *m_vista, *m_modello);
}

} // namespace gui
