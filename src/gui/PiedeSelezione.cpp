/*
 * Helpers that build the shared bottom part of the selection windows. Each helper creates widgets
 * parented to the given window or dialog and returns the one the caller still has to connect or
 * query. The folder row and the buttons are appended to the caller's vertical layout in call
 * order, so that order decides their order on screen.
 */
#include "gui/PiedeSelezione.h"

#include "base/Ui.h"
#include "gui/ElencoSpuntabile.h"
#include "gui/SceltaCartella.h"
#include "shell/ElencoEroganti.h"
#include "shell/Sessione.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gui {

SceltaCartella* aggiungiCartellaDestinazione(QVBoxLayout* layout,
                                             shell::ImpostazioniUtente& impostazioni,
                                             const QString& chiave, QWidget* finestra) {
    auto* cartella = new SceltaCartella(impostazioni, chiave, finestra);
    auto* riga = new QFormLayout();
    auto* etichetta = new QLabel(QStringLiteral("&Cartella di destinazione:"), finestra);
    // The label's mnemonic moves focus to the line edit inside SceltaCartella, not to the
    // composite widget.
    etichetta->setBuddy(cartella->campo());
    riga->addRow(etichetta, cartella);
    layout->addLayout(riga);
    return cartella;
}

QPushButton* aggiungiPulsanti(QVBoxLayout* layout, shell::ModoSelezione modo, QWidget* finestra) {
    auto* pulsanti = new QDialogButtonBox(finestra);
    // Any mode other than export or import gets the print caption.
    QPushButton* esegui = pulsanti->addButton(
        modo == shell::ModoSelezione::Esportazione   ? QStringLiteral("&Esporta")
        : modo == shell::ModoSelezione::Importazione ? QStringLiteral("&Importa")
                                                     : QStringLiteral("St&ampa"),
        QDialogButtonBox::AcceptRole);
    esegui->setDefault(true);
    QPushButton* chiudi =
        pulsanti->addButton(QStringLiteral("C&hiudi"), QDialogButtonBox::RejectRole);
    layout->addWidget(pulsanti);
    // When the window has a parent widget, that parent is closed instead of the window itself.
    QObject::connect(chiudi, &QPushButton::clicked, finestra, [finestra] {
        if (finestra->parentWidget())
            finestra->parentWidget()->close();
        else
            finestra->close();
    });
    return esegui;
}

void caricaEroganti(ElencoSpuntabile* elenco, const shell::Sessione& sessione) {
    QList<ElencoSpuntabile::Riga> righe;
    // Without a current work register, carica receives no rows, so the list ends up empty.
    if (sessione.lavoro)
        for (const shell::Erogante& erogante :
             shell::elencoEroganti(*sessione.lavoro, sessione.idUtente))
            righe << ElencoSpuntabile::Riga{erogante.codice, shell::descrizioneErogante(erogante)};
    elenco->carica(righe);
    // A code of zero or less means the session has no agent, so nothing is ticked.
    if (sessione.codErogante > 0)
        elenco->spunta(sessione.codErogante);
}

QDialogButtonBox* pulsantiSceltaPercipienti(QDialog* dialogo, const QString& testoOk,
                                            const ElencoSpuntabile* elenco, base::Ui& ui) {
    auto* pulsanti = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialogo);
    pulsanti->button(QDialogButtonBox::Ok)->setText(testoOk);
    pulsanti->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("&Annulla"));
    // ui and elenco are captured by reference and by pointer, so both must outlive the dialog's
    // buttons.
    QObject::connect(pulsanti, &QDialogButtonBox::accepted, dialogo, [dialogo, elenco, &ui] {
        // With no payee ticked, a warning titled like the dialog is shown and accept is not
        // called, so the dialog stays open.
        if (elenco->spuntate().isEmpty()) {
            ui.warning(QStringLiteral("Nessun percipiente selezionato!"), dialogo->windowTitle());
            return;
        }
        dialogo->accept();
    });
    QObject::connect(pulsanti, &QDialogButtonBox::rejected, dialogo, &QDialog::reject);
    return pulsanti;
}

} // namespace gui
