/*
 * A document window over one EditorCU model, shaped by Opzioni: fogli adds previous and next, the
 * nuovo, elimina, puoChiudere and datiAnagrafici callbacks replace or add behaviour, importazione
 * enables import, and dipendenteENote adds an employee-code box and a notes box bound to the
 * model. Commands call the model and then mostraFoglio, which refreshes the state and scrolls to
 * the top, on success. The model's statoCambiato is bound to aggiorna until the destructor clears
 * it. m_caricamento, also handed to the cells through celleDelModello, is raised while aggiorna
 * copies the model into the boxes so they do not write back.
 */
#include "gui/FinestraEditorCU.h"

#include "base/Ui.h"
#include "editors/CUFrontespizio.h"
#include "gui/ComandiEditore.h"
#include "gui/VistaFoglio.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace gui {

FinestraEditorCU::FinestraEditorCU(std::unique_ptr<editors::EditorCU> modello,
                                   const editors::LayoutFoglio& layout, Opzioni opzioni,
                                   QWidget* parent)
    : QWidget(parent), m_modello(std::move(modello)), m_opzioni(std::move(opzioni)) {
    // Named after the model's quadroDati and codFisc values.
    setObjectName(QStringLiteral("Editor%1_%2")
                      .arg(m_modello->definizione().quadroDati, m_modello->codFisc()));
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(6, 6, 6, 6);
    colonna->setSpacing(4);

    // The mnemonics keep clear of the main window's menus (F, C, I, S, T, P, N).
    auto* comandi = new QHBoxLayout;
    m_precedente =
        pulsanteEditore(this, QStringLiteral("◀ P&recedente"), QStringLiteral("cmdPrecedente"));
    m_foglio = new QLabel(this);
    m_foglio->setObjectName(QStringLiteral("txtFoglio"));
    m_foglio->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_foglio->setAlignment(Qt::AlignCenter);
    // Fits the longest expected text plus 12 pixels so the box keeps its width.
    m_foglio->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Mod. 000 di 000")) +
                              12);
    m_successivo =
        pulsanteEditore(this, QStringLiteral("Successi&vo ▶"), QStringLiteral("cmdSuccessivo"));
    m_modifica = pulsanteEditore(this, QStringLiteral("&Modifica"), QStringLiteral("cmdModifica"));
    m_annulla = pulsanteEditore(this, QStringLiteral("&Annulla"), QStringLiteral("cmdAnnulla"));
    m_nuovo = pulsanteEditore(this, QStringLiteral("N&uovo"), QStringLiteral("cmdNuovo"));
    m_elimina = pulsanteEditore(this, QStringLiteral("&Elimina"), QStringLiteral("cmdElimina"));
    m_importa = pulsanteEditore(this, QStringLiteral("Importa dall'ana&grafica"),
                                QStringLiteral("cmdImporta"));
    m_esci = pulsanteEditore(this, QStringLiteral("C&hiudi"), QStringLiteral("cmdEsci"));
    if (m_opzioni.fogli) {
        comandi->addWidget(m_precedente);
        comandi->addWidget(m_foglio);
        comandi->addWidget(m_successivo);
        comandi->addSpacing(12);
    } else {
        m_precedente->hide();
        m_foglio->hide();
        m_successivo->hide();
    }
    comandi->addWidget(m_modifica);
    comandi->addWidget(m_annulla);
    // New and Delete show with several sheets or with a nuovo callback; an elimina callback alone
    // does not show them.
    if (m_opzioni.fogli || m_opzioni.nuovo) {
        comandi->addWidget(m_nuovo);
        comandi->addWidget(m_elimina);
    } else {
        m_nuovo->hide();
        m_elimina->hide();
    }
    // The same importazione value both shows the button and is passed to Importa.
    if (m_opzioni.importazione)
        comandi->addWidget(m_importa);
    else
        m_importa->hide();
    m_anagrafica = pulsanteEditore(this, QStringLiteral("Ana&grafica..."),
                                   QStringLiteral("cmdDatiAnagrafici"));
    // The button always exists but is laid out and connected only when the callback is set.
    if (m_opzioni.datiAnagrafici) {
        comandi->addSpacing(12);
        comandi->addWidget(m_anagrafica);
        connect(m_anagrafica, &QPushButton::clicked, this, [this] { m_opzioni.datiAnagrafici(); });
    } else {
        m_anagrafica->hide();
    }
    comandi->addStretch(1);
    comandi->addWidget(m_esci);
    colonna->addLayout(comandi);

    auto* intestazione = new QHBoxLayout;
    m_percipiente = new QLabel(this);
    m_percipiente->setObjectName(QStringLiteral("lblPercipiente"));
    QFont grassetto = m_percipiente->font();
    grassetto.setBold(true);
    m_percipiente->setFont(grassetto);
    intestazione->addWidget(m_percipiente, 1);
    if (m_opzioni.dipendenteENote) {
        auto* etichetta = new QLabel(QStringLiteral("Cod. &dipendente:"), this);
        m_codDipendente = new QLineEdit(this);
        m_codDipendente->setObjectName(QStringLiteral("txtCodDipendente"));
        // At most 5 characters, in a box sized for six zeros plus 16 pixels.
        m_codDipendente->setMaxLength(5);
        m_codDipendente->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("000000")) +
                                       16);
        etichetta->setBuddy(m_codDipendente);
        intestazione->addWidget(etichetta);
        intestazione->addWidget(m_codDipendente);
        // textEdited fires only on the clerk's typing, not on aggiorna's setText, so reloading
        // never writes the code back to the model.
        connect(m_codDipendente, &QLineEdit::textEdited, this,
                [this](const QString& testo) { m_modello->setCodDipendente(testo); });
    }
    colonna->addLayout(intestazione);

    m_nessuna =
        new QLabel(QStringLiteral("Nessuna certificazione presente per il percipiente."), this);
    m_nessuna->setObjectName(QStringLiteral("lblNessunaCertificazione"));
    m_nessuna->setAlignment(Qt::AlignCenter);
    m_nessuna->setFont(grassetto);
    colonna->addWidget(m_nessuna, 1);

    m_vista = new VistaFoglio(layout, this);
    m_vista->collega(celleDelModello(*m_modello, m_caricamento));
    colonna->addWidget(m_vista, 1);

    if (m_opzioni.dipendenteENote) {
        auto* etichetta = new QLabel(QStringLiteral("N&ote:"), this);
        m_etichettaNote = etichetta;
        m_note = new QPlainTextEdit(this);
        m_note->setObjectName(QStringLiteral("Note"));
        m_note->setTabChangesFocus(true);
        // Three text lines tall plus 12 pixels of frame.
        m_note->setFixedHeight(fontMetrics().lineSpacing() * 3 + 12);
        etichetta->setBuddy(m_note);
        colonna->addWidget(etichetta);
        colonna->addWidget(m_note);
        connect(m_note, &QPlainTextEdit::textChanged, this, [this] {
            // textChanged also fires on setPlainText, so the flag keeps a reload from being
            // written back as an edit.
            if (!m_caricamento)
                m_modello->setNote(m_note->toPlainText());
        });
    }

    connect(m_precedente, &QPushButton::clicked, this, [this] {
        // The model decides whether a previous sheet exists; on false nothing is redrawn.
        if (m_modello->Precedente())
            mostraFoglio();
    });
    connect(m_successivo, &QPushButton::clicked, this, [this] {
        if (m_modello->Successivo())
            mostraFoglio();
    });
    connect(m_modifica, &QPushButton::clicked, this, &FinestraEditorCU::modificaOSalva);
    connect(m_annulla, &QPushButton::clicked, this, [this] {
        m_modello->Annulla();
        mostraFoglio();
    });
    connect(m_nuovo, &QPushButton::clicked, this, &FinestraEditorCU::nuovo);
    connect(m_elimina, &QPushButton::clicked, this, &FinestraEditorCU::elimina);
    connect(m_importa, &QPushButton::clicked, this, &FinestraEditorCU::importa);
    connect(m_esci, &QPushButton::clicked, this, [this] { chiudiEditore(this); });
    m_modello->statoCambiato = [this] { aggiorna(); };
    mostraFoglio();
}

FinestraEditorCU::~FinestraEditorCU() {
    // Cleared first so the model cannot reach aggiorna during teardown.
    m_modello->statoCambiato = nullptr;
    // The sheet lets go of the model's cells while they still exist.
    m_vista->collega({});
    // Deleted before the members die, since ~QWidget would delete it only after m_modello is gone.
    delete m_vista;
}

QString FinestraEditorCU::didascalia() const {
    // Quadri not per payee show only the Opzioni title; the others append " - " and the model's
    // caption.
    if (!m_modello->definizione().perPercipiente)
        return m_opzioni.titolo;
    return m_opzioni.titolo + QStringLiteral(" - ") + m_modello->didascalia();
}

void FinestraEditorCU::mostraFoglio() {
    aggiorna();
    m_vista->verticalScrollBar()->setValue(0);
}

void FinestraEditorCU::aggiorna() {
    // An empty model only counts for per-payee quadri; the others always show their sheet.
    const bool nessuna =
        m_modello->nessunaCertificazione() && m_modello->definizione().perPercipiente;
    const bool modifica = m_modello->inModifica();
    m_percipiente->setText(m_modello->definizione().perPercipiente ? m_modello->didascalia()
                                                                   : m_opzioni.titolo);
    m_foglio->setText(nessuna ? QString() : m_modello->descrizioneFoglio());
    m_nessuna->setVisible(nessuna);
    m_vista->setVisible(!nessuna);
    m_vista->setModificabile(modifica);
    const int posizione = m_modello->posizione();
    const int fogli = int(m_modello->fogli().size());
    // Example: with 3 sheets at position 2, previous is on and next is off, since 2 + 1 is not
    // below 3.
    m_precedente->setEnabled(!modifica && !nessuna && posizione > 0);
    m_successivo->setEnabled(!modifica && !nessuna && posizione + 1 < fogli);
    m_modifica->setText(modifica ? QStringLiteral("Sa&lva") : QStringLiteral("&Modifica"));
    m_modifica->setEnabled(!nessuna);
    m_annulla->setEnabled(modifica);
    // While modifying, moves, new, delete and import are off and Cancel is on.
    m_nuovo->setEnabled(!modifica);
    m_elimina->setEnabled(!modifica && !nessuna);
    m_importa->setEnabled(!modifica);
    // The boxes show what the model holds (a sheet loaded, saved or left without saving).
    m_caricamento = true;
    if (m_codDipendente) {
        m_codDipendente->setReadOnly(!modifica);
        // Boxes are set only when they differ, so an unchanged text is left as the clerk sees it.
        if (m_codDipendente->text() != m_modello->codDipendente())
            m_codDipendente->setText(m_modello->codDipendente());
    }
    if (m_note) {
        m_note->setVisible(!nessuna);
        m_etichettaNote->setVisible(!nessuna);
        m_note->setReadOnly(!modifica);
        if (m_note->toPlainText() != m_modello->note())
            m_note->setPlainText(m_modello->note());
    }
    m_caricamento = false;
}

void FinestraEditorCU::modificaOSalva() {
    // Save starts from cell 0, not from a remembered cell.
    if (modificaOSalvaFoglio(*m_modello, *m_vista, 0, [this] { aggiorna(); }))
        mostraFoglio();
}

void FinestraEditorCU::nuovo() {
    // A nuovo callback replaces the model's NuovoFoglio entirely; the window does not refresh
    // after it.
    if (m_opzioni.nuovo) {
        m_opzioni.nuovo();
        return;
    }
    if (m_modello->NuovoFoglio())
        mostraFoglio();
}

void FinestraEditorCU::elimina() {
    // Likewise an elimina callback replaces EliminaFoglio, with no refresh here.
    if (m_opzioni.elimina) {
        m_opzioni.elimina();
        return;
    }
    if (m_modello->EliminaFoglio())
        mostraFoglio();
}

void FinestraEditorCU::importa() {
    // Import works only on EditorQuadroErogante models with an importazione set, which is handed
    // to Importa.
    auto* erogante = dynamic_cast<editors::EditorQuadroErogante*>(m_modello.get());
    if (erogante && m_opzioni.importazione && erogante->Importa(m_opzioni.importazione))
        mostraFoglio();
}

bool FinestraEditorCU::puoChiudere() {
    // A puoChiudere callback takes the decision away from the default unsaved-changes question.
    if (m_opzioni.puoChiudere)
        return m_opzioni.puoChiudere();
    return chiudereSenzaSalvare(m_modello->griglia().io().ui(), m_modello->inModifica(),
                                m_modello->modificato());
}

void FinestraEditorCU::closeEvent(QCloseEvent* evento) {
    // chiusuraEditore gets the answer of puoChiudere together with the view and model.
    chiusuraEditore(evento, puoChiudere(), *m_vista, *m_modello);
}

} // namespace gui
