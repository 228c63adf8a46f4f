/*
 * Builds the employee selection dialog of one agent: a checkable list, the register-restriction
 * box, the three-way operation choice and the shared footer from pulsantiSceltaPercipienti. carica
 * fills the list and runs again whenever the restriction box is toggled. dipendenti, restrizione
 * and operazione read the user's choices back.
 */
#include "gui/ZefSelDipendenti.h"

#include "base/Ui.h"
#include "cu/DipendentiErogante.h"
#include "gui/ElencoSpuntabile.h"
#include "gui/PiedeSelezione.h"
#include "selection/OrdinaDipendenti.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace gui {

namespace {
// The selection kind of the employee-income import.
constexpr int kTipoImportazioneLD = 9;
} // namespace

ZefSelDipendenti::ZefSelDipendenti(db::Connection& working, base::Ui& ui, int utente, int erogante,
                                   const QString& testoErogante, QWidget* parent)
    : QDialog(parent), m_working(working), m_ui(ui), m_utente(utente), m_erogante(erogante),
      m_elenco(new ElencoSpuntabile(this)),
      m_ristretti(
          new QCheckBox(QStringLiteral("Solo i dipendenti &selezionati in anagrafica"), this)),
      m_ordinamento(new QLabel(this)) {
    setObjectName(QStringLiteral("ZefSelDipendenti"));
    setWindowTitle(QStringLiteral("Selezione Dipendenti") + testoErogante);

    auto* gruppo = new QGroupBox(QStringLiteral("Operazione"), this);
    auto* layoutGruppo = new QVBoxLayout(gruppo);
    // The buttons are added in the order of the Operazione enum, and operazione and scelta turn a
    // list index straight into an enum value, so both orders must change together.
    for (const QString& testo : {QStringLiteral("&Importa le certificazioni dalle paghe"),
                                 QStringLiteral("Crea certificazioni &vuote"),
                                 QStringLiteral("&Cancella le certificazioni")}) {
        auto* scelta = new QRadioButton(testo, gruppo);
        layoutGruppo->addWidget(scelta);
        m_operazioni << scelta;
    }
    m_operazioni.first()->setChecked(true);

    QDialogButtonBox* pulsanti =
        pulsantiSceltaPercipienti(this, QStringLiteral("&Esegui"), m_elenco, m_ui);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_ordinamento);
    layout->addWidget(m_elenco, 1);
    layout->addWidget(m_ristretti);
    layout->addWidget(gruppo);
    layout->addWidget(pulsanti);
    resize(520, 560);

    connect(m_ristretti, &QCheckBox::toggled, this, &ZefSelDipendenti::carica);
    carica();
}

void ZefSelDipendenti::carica() {
    QHash<int, cu::Dipendente> perCodice;
    QList<int> codici;
    for (const cu::Dipendente& d : cu::dipendentiErogante(m_working, m_erogante)) {
        // With the restriction on, employees whose flst is false are left out.
        if (m_ristretti->isChecked() && !d.flst)
            continue;
        perCodice.insert(d.codice, d);
        codici << d.codice;
    }
    // The order the import will follow: the one configured for the agent, when there is one.
    selection::RichiestaOrdinamento richiesta;
    richiesta.tipo = kTipoImportazioneLD;
    richiesta.erogante = m_erogante;
    richiesta.fonte = restrizione();
    // The requested codes go to the ordering as one string of five-digit blocks.
    richiesta.codici = cu::concatenaCodici(codici, 5);
    richiesta.silenzioso = true;
    selection::LivelliOrdinamento livelli;
    const QString ordinati =
        selection::OrdinaDipendenti(m_working, m_ui, m_utente).esegui(richiesta, livelli);
    if (!ordinati.isEmpty()) {
        codici.clear();
        // The result is read in blocks of five characters, so "0001200034" gives 12 and 34, and
        // the loop condition drops a trailing block shorter than five. An empty result keeps the
        // codes in the order dipendentiErogante returned them.
        for (qsizetype i = 0; i + 5 <= ordinati.size(); i += 5)
            codici << ordinati.mid(i, 5).toInt();
        m_ordinamento->setText(QStringLiteral("Ordinamento: ") + livelli.riepilogo);
    } else {
        m_ordinamento->setText(QStringLiteral("Ordinamento: per codice"));
    }
    QList<ElencoSpuntabile::Riga> righe;
    for (int codice : codici) {
        // A returned code that is not in perCodice yields a default-constructed Dipendente, so its
        // line carries the code with blank name fields.
        const cu::Dipendente d = perCodice.value(codice);
        righe << ElencoSpuntabile::Riga{codice, QStringLiteral("%1 - %2  %3")
                                                    .arg(codice, 5, 10, QLatin1Char('0'))
                                                    .arg(d.nominativo, d.codiceFiscale)};
    }
    m_elenco->carica(righe, true);
}

QString ZefSelDipendenti::dipendenti() const {
    QList<int> codici;
    for (const QVariant& codice : m_elenco->spuntate())
        codici << codice.toInt();
    return cu::concatenaCodici(codici, 5);
}

int ZefSelDipendenti::restrizione() const {
    return m_ristretti->isChecked() ? 1 : 0;
}

ZefSelDipendenti::Operazione ZefSelDipendenti::operazione() const {
    for (int i = 0; i < m_operazioni.size(); ++i)
        if (m_operazioni[i]->isChecked())
            return Operazione(i);
    // When no button is checked, the result falls back to Importa.
    return Operazione::Importa;
}

QRadioButton* ZefSelDipendenti::scelta(Operazione operazione) const {
    // An index outside the list gives a null pointer.
    return m_operazioni.value(int(operazione));
}

} // namespace gui
