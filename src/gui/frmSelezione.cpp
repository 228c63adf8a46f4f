/*
 * Builds one selection panel for three modes of the 770 work: telematic export, data import and
 * printing of the official forms. Every mode shows the checkable agents and a set of checkboxes
 * identified by their objectName. Export and print add a destination folder; import adds the type
 * of the front page. esegui checks the choice, then runs the mode's work inside a LavoroLungo job
 * on connections opened by the job. Print results go out through documentoPronto.
 */
#include "gui/frmSelezione.h"

#include "base/Ui.h"
#include "controlli/ConfermaInvio.h"
#include "db/DatabaseNames.h"
#include "gui/ContestoLavoro.h"
#include "gui/ElencoSpuntabile.h"
#include "gui/LavoroLungo.h"
#include "gui/PiedeSelezione.h"
#include "gui/SceltaCartella.h"
#include "print/Stampa770.h"
#include "q770/Importazione770.h"
#include "shell/ElencoEroganti.h"
#include "shell/Sessione.h"
#include "telematico/SupportoTelematico770.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gui {

namespace {

// nome becomes the checkbox's objectName, which quadro() looks up; testo is its label.
struct Casella {
    QString nome;
    QString testo;
};

QList<Casella> caselleImportazione() {
    return {{QStringLiteral("BA"), QStringLiteral("&Frontespizio")},
            {QStringLiteral("ST"), QStringLiteral("Quadro S&T")},
            {QStringLiteral("SV"), QStringLiteral("Quadro S&V")},
            {QStringLiteral("SX"), QStringLiteral("Quadro S&X (anno precedente)")}};
}

QList<Casella> caselleEsportazione() {
    QList<Casella> caselle;
    for (const QString& nome : telematico::ExportRequest770::quadroNames())
        caselle << Casella{nome, QStringLiteral("Quadro ") + nome};
    // Only the label of the first quadro changes; its name stays the one quadroNames gives.
    caselle.first().testo = QStringLiteral("Frontespizio (BA)");
    return caselle;
}

} // namespace

frmSelezione::frmSelezione(shell::Sessione& sessione, base::Ui& ui,
                           shell::ImpostazioniUtente& impostazioni, shell::ModoSelezione modo,
                           QWidget* parent)
    : QWidget(parent), m_sessione(sessione), m_ui(ui), m_modo(modo) {
    setObjectName(QStringLiteral("frmSelezione"));
    const bool esportazione = modo == shell::ModoSelezione::Esportazione;
    const bool importazione = modo == shell::ModoSelezione::Importazione;
    const bool stampa = modo == shell::ModoSelezione::Stampa;

    auto* gruppoEroganti = new QGroupBox(QStringLiteral("Eroganti"), this);
    m_eroganti = new ElencoSpuntabile(gruppoEroganti);
    (new QVBoxLayout(gruppoEroganti))->addWidget(m_eroganti);
    auto* colonne = new QHBoxLayout();
    colonne->addWidget(gruppoEroganti, 1);

    {
        auto* gruppoQuadri = new QGroupBox(
            importazione ? QStringLiteral("Importazioni") : QStringLiteral("Quadri"), this);
        auto* griglia = new QGridLayout(gruppoQuadri);
        const QList<Casella> caselle = importazione ? caselleImportazione() : caselleEsportazione();
        for (qsizetype i = 0; i < caselle.size(); ++i) {
            auto* casella = new QCheckBox(caselle[i].testo, gruppoQuadri);
            casella->setObjectName(caselle[i].nome);
            casella->setChecked(true);
            m_quadri << casella;
            // Import boxes stand in one column, while export and print boxes fill columns of five,
            // so box 7 goes to row 2 of column 1.
            if (importazione)
                griglia->addWidget(casella, int(i), 0);
            else
                griglia->addWidget(casella, int(i % 5), int(i / 5));
        }
        if (importazione) {
            m_tipoBase = new QComboBox(gruppoQuadri);
            m_tipoBase->addItem(QStringLiteral("Ordinario"), QStringLiteral("O"));
            m_tipoBase->addItem(QStringLiteral("Semplificato"), QStringLiteral("S"));
            m_tipoBase->setAccessibleName(QStringLiteral("Tipo del frontespizio"));
            griglia->addWidget(m_tipoBase, 0, 1);
            // The type combo is enabled only while the front-page box is checked, and both start
            // enabled.
            connect(quadro(QStringLiteral("BA")), &QCheckBox::toggled, m_tipoBase,
                    &QWidget::setEnabled);
        }
        // An empty stretching row under the boxes keeps them at the top of the group.
        griglia->setRowStretch(griglia->rowCount(), 1);
        colonne->addWidget(gruppoQuadri);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(colonne, 1);
    // Only export and print create the folder row, and only their branches of esegui use
    // m_cartella.
    if (esportazione || stampa)
        m_cartella = aggiungiCartellaDestinazione(
            layout, impostazioni,
            stampa ? QStringLiteral("Stampa770") : QStringLiteral("Esporta770"), this);
    m_esegui = aggiungiPulsanti(layout, modo, this);
    connect(m_esegui, &QPushButton::clicked, this, &frmSelezione::esegui);
    caricaEroganti(m_eroganti, m_sessione);
}

frmSelezione::~frmSelezione() = default;

QString frmSelezione::titolo(shell::ModoSelezione modo) {
    // Any value other than export or import gets the print title.
    switch (modo) {
    case shell::ModoSelezione::Esportazione:
        return QStringLiteral("Esportazione telematica 770");
    case shell::ModoSelezione::Importazione:
        return QStringLiteral("Importazione dati 770");
    case shell::ModoSelezione::Stampa:
        break;
    }
    return QStringLiteral("Stampa 770 - Modelli ufficiali");
}

QCheckBox* frmSelezione::quadro(const QString& nome) const {
    for (QCheckBox* casella : m_quadri)
        if (casella->objectName() == nome)
            return casella;
    return nullptr;
}

QList<int> frmSelezione::erogantiScelti() const {
    QList<int> codici;
    for (const QVariant& codice : m_eroganti->spuntate())
        codici << codice.toInt();
    return codici;
}

q770::OpzioniImportazione770 frmSelezione::opzioniImportazione() const {
    q770::OpzioniImportazione770 o;
    // Outside import mode the defaults come back untouched, since m_tipoBase and the import boxes
    // exist only in that mode.
    if (m_modo != shell::ModoSelezione::Importazione)
        return o;
    o.base = quadro(QStringLiteral("BA"))->isChecked();
    o.tipoBase = m_tipoBase->currentData().toString();
    o.st = quadro(QStringLiteral("ST"))->isChecked();
    o.sv = quadro(QStringLiteral("SV"))->isChecked();
    o.sx = quadro(QStringLiteral("SX"))->isChecked();
    return o;
}

telematico::ExportRequest770 frmSelezione::richiestaEsportazione() const {
    telematico::ExportRequest770 r;
    r.agents = erogantiScelti();
    // The agents are filled in every mode; the folder, the quadri and the rest are filled only in
    // export mode.
    if (m_modo != shell::ModoSelezione::Esportazione)
        return r;
    r.folder = m_cartella->cartella();
    const QStringList nomi = telematico::ExportRequest770::quadroNames();
    for (qsizetype i = 0; i < nomi.size(); ++i)
        r.quadri[size_t(i)] = quadro(nomi[i])->isChecked();
    // The file is built in the working folder, as the command line builds it.
    r.workingFolder = m_sessione.backend.dataFolder.isEmpty()
                          ? db::BackendConfig::defaultDataFolder()
                          : m_sessione.backend.dataFolder;
    r.user = m_sessione.idUtente;
    return r;
}

void frmSelezione::esegui() {
    const QList<int> eroganti = erogantiScelti();
    if (eroganti.isEmpty()) {
        m_ui.warning(QStringLiteral("Nessun erogante selezionato!"), base::programTitle());
        return;
    }
    // The session value the lambdas need is copied into a local first, and the lambdas capture
    // that local.
    const QString databaseLavoro = m_sessione.databaseLavoro;
    LavoroLungo lavoro(m_sessione.backend, m_ui, this);
    if (m_modo == shell::ModoSelezione::Stampa) {
        QStringList quadri;
        for (QCheckBox* casella : m_quadri)
            if (casella->isChecked())
                quadri << casella->objectName();
        if (quadri.isEmpty()) {
            m_ui.warning(QStringLiteral("Nessun quadro selezionato!"), base::programTitle());
            return;
        }
        // The folder is remembered before the run, so it is kept even if the print fails or is
        // cancelled.
        m_cartella->ricorda();
        const QString cartella = m_cartella->cartella();
        print::AmbienteStampa ambiente = print::AmbienteStampa::predefinito(2, m_sessione.idUtente);
        print::EsitoStampa esito;
        lavoro.esegui(titolo(m_modo), [&](ContestoLavoro& c) {
            print::Stampa770 stampa770(c.connessione(databaseLavoro),
                                       c.connessione(db::names::Generale), c.ui(), ambiente);
            esito = stampa770.stampa(eroganti, quadri, cartella);
        });
        // m_raccolta is overwritten on every print, and the signal goes out only when something
        // was collected.
        m_raccolta = esito.raccolta;
        if (!esito.raccolta.isEmpty())
            Q_EMIT documentoPronto(esito.raccolta);
        return;
    }
    if (m_modo == shell::ModoSelezione::Importazione) {
        // The options are read from the widgets before the job starts, not from inside the lambda.
        const q770::OpzioniImportazione770 opzioni = opzioniImportazione();
        const int utente = m_sessione.idUtente;
        lavoro.esegui(titolo(m_modo), [&](ContestoLavoro& c) {
            q770::Importazione770 importazione(c.connessione(databaseLavoro),
                                               c.connessione(db::names::Generale), c.ui(), utente);
            importazione.importa(eroganti, opzioni);
        });
        return;
    }
    const telematico::ExportRequest770 richiesta = richiestaEsportazione();
    m_cartella->ricorda();
    lavoro.esegui(titolo(m_modo), [&](ContestoLavoro& c) {
        db::Connection& working = c.connessione(databaseLavoro);
        db::Connection& general = c.connessione(db::names::Generale);
        // The same question as `770 export` before a file the Agency would refuse.
        if (!controlli::confermaScrittura(working, general, richiesta.agents, {false, true},
                                          c.ui()))
            return;
        telematico::SupportoTelematico770 supporto(working, general, c.ui());
        supporto.run(richiesta);
    });
}

} // namespace gui
