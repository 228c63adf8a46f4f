/*
 * Builds the import dialog: a path line with a browse button, one check box per quadro of the
 * file's kind, a toggle that ticks or clears every box, and the import and close buttons. quadri()
 * turns the ticked boxes into a bit mask, and both the toggle and the import read it. An import
 * first requires a path and at least one quadro. It then runs telematico::FileImporter through
 * LavoroLungo::esegui, which returns only after the job has ended, and keeps the outcome in
 * m_esito for esito().
 */
#include "gui/FinestraImportaTelematico.h"

#include "base/Ui.h"
#include "db/DatabaseNames.h"
#include "gui/ContestoLavoro.h"
#include "gui/LavoroLungo.h"
#include "shell/Sessione.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace gui {

namespace {

const QString kTitolo = QStringLiteral("Importazione da supporto telematico");
const QString kSelezionaTutti = QStringLiteral("&Seleziona tutti i quadri");
const QString kAnnullaSelezione = QStringLiteral("&Annulla selezione");

// What each box imports, in the order of FileImporter::quadroNames.
QString etichetta(telematico::FileKind kind, const QString& quadro) {
    // CU files give descriptive labels only to B, LD and AU, and other kinds only to BA; any other
    // name X falls back to "Quadro X".
    if (kind == telematico::FileKind::CU) {
        if (quadro == QLatin1String("B"))
            return QStringLiteral("Frontespizio");
        if (quadro == QLatin1String("LD"))
            return QStringLiteral("Lavoro dipendente (con i dati anagrafici)");
        if (quadro == QLatin1String("AU"))
            return QStringLiteral("Lavoro autonomo");
    } else if (quadro == QLatin1String("BA")) {
        return QStringLiteral("Frontespizio (quadro base)");
    }
    return QStringLiteral("Quadro ") + quadro;
}

} // namespace

FinestraImportaTelematico::FinestraImportaTelematico(telematico::FileKind kind,
                                                     shell::Sessione& sessione, base::Ui& ui,
                                                     shell::ImpostazioniUtente& impostazioni,
                                                     QWidget* parent)
    : QDialog(parent), m_kind(kind), m_sessione(sessione), m_ui(ui), m_impostazioni(impostazioni),
      m_file(new QLineEdit(this)), m_tutti(new QPushButton(kAnnullaSelezione, this)),
      m_importa(new QPushButton(QStringLiteral("&Importa"), this)),
      m_chiudi(new QPushButton(QStringLiteral("&Chiudi"), this)) {
    setObjectName(kind == telematico::FileKind::CU ? QStringLiteral("CUTelematico")
                                                   : QStringLiteral("ZefTelematico770"));
    setWindowTitle(kTitolo);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* etichettaFile = new QLabel(QStringLiteral("File &origine:"), this);
    etichettaFile->setBuddy(m_file);
    auto* sfoglia = new QPushButton(QStringLiteral("S&foglia..."), this);
    auto* riga = new QHBoxLayout;
    riga->addWidget(etichettaFile);
    riga->addWidget(m_file, 1);
    riga->addWidget(sfoglia);

    auto* gruppo = new QGroupBox(QStringLiteral("Quadri da importare"), this);
    auto* griglia = new QGridLayout(gruppo);
    // Box i stands for bit i of quadri(), so the boxes must follow the order quadroNames returns.
    const QStringList quadri = telematico::FileImporter::quadroNames(kind);
    // CU boxes sit in one column, and other kinds in two columns filled row by row: box 3 goes to
    // row 1, column 1.
    const int colonne = kind == telematico::FileKind::CU ? 1 : 2;
    for (qsizetype i = 0; i < quadri.size(); ++i) {
        auto* casella = new QCheckBox(etichetta(kind, quadri.at(i)), gruppo);
        casella->setObjectName(quadri.at(i));
        casella->setChecked(true);
        // The connection is made after setChecked(true), so the first ticking sends no update.
        // Every later toggle sends one, including those made by cmdTutti_Click.
        connect(casella, &QCheckBox::toggled, this, &FinestraImportaTelematico::aggiornaTutti);
        griglia->addWidget(casella, int(i) / colonne, int(i) % colonne);
        m_caselle << casella;
    }

    m_importa->setDefault(true);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(m_tutti);
    pulsanti->addStretch();
    pulsanti->addWidget(m_importa);
    pulsanti->addWidget(m_chiudi);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(riga);
    layout->addWidget(gruppo);
    layout->addLayout(pulsanti);
    setMinimumWidth(560);

    connect(sfoglia, &QPushButton::clicked, this, &FinestraImportaTelematico::cmdPercorso_Click);
    connect(m_tutti, &QPushButton::clicked, this, &FinestraImportaTelematico::cmdTutti_Click);
    connect(m_importa, &QPushButton::clicked, this, &FinestraImportaTelematico::cmdImporta_Click);
    connect(m_chiudi, &QPushButton::clicked, this, &QDialog::reject);
}

unsigned FinestraImportaTelematico::quadri() const {
    // Bit i is set when box i is ticked: with three boxes and only the first and third ticked, the
    // mask is 0b101 = 5.
    unsigned mask = 0;
    for (qsizetype bit = 0; bit < m_caselle.size(); ++bit)
        if (m_caselle.at(bit)->isChecked())
            mask |= 1u << bit;
    return mask;
}

void FinestraImportaTelematico::cmdPercorso_Click() {
    // The chooser receives the settings, the kind (CU or 770) and the dialog set by setDialogo. An
    // empty result leaves the current path unchanged.
    const QString scelto = SceltaFileTelematico::scegli(
        m_impostazioni,
        m_kind == telematico::FileKind::CU ? SceltaFileTelematico::CU : SceltaFileTelematico::M770,
        this, m_dialogo);
    if (!scelto.isEmpty())
        m_file->setText(scelto);
}

void FinestraImportaTelematico::cmdTutti_Click() {
    // Every box follows the button: all ticked, or all cleared when they already are.
    const bool tutte = quadri() == (1u << m_caselle.size()) - 1;
    for (QCheckBox* casella : std::as_const(m_caselle))
        casella->setChecked(!tutte);
}

void FinestraImportaTelematico::aggiornaTutti() {
    const bool tutte = quadri() == (1u << m_caselle.size()) - 1;
    // The same all-ticked test as cmdTutti_Click, so the text names what the next click will do.
    m_tutti->setText(tutte ? kAnnullaSelezione : kSelezionaTutti);
}

void FinestraImportaTelematico::cmdImporta_Click() {
    // Surrounding spaces are dropped; a blank path warns and returns before any job starts.
    const QString path = m_file->text().trimmed();
    if (path.isEmpty()) {
        m_ui.warning(QStringLiteral("Nessun file origine specificato!"), base::programTitle());
        return;
    }
    const unsigned mask = quadri();
    // A zero mask means no box is ticked, so there is nothing to import.
    if (mask == 0) {
        m_ui.warning(QStringLiteral("Nessun quadro selezionato!"), base::programTitle());
        return;
    }
    // An empty working-database name in the session falls back to db::names::Cud.
    const QString databaseLavoro =
        m_sessione.databaseLavoro.isEmpty() ? db::names::Cud : m_sessione.databaseLavoro;
    const int utente = m_sessione.idUtente;
    const telematico::FileKind kind = m_kind;
    // The lambda captures these locals by reference. They stay valid because esegui does not
    // return until the job has ended.
    telematico::ImportOutcome esito;
    LavoroLungo lavoro(m_sessione.backend, m_ui, this);
    // The lambda runs in the worker thread, and the connections it opens through c.connessione
    // belong to that thread.
    lavoro.esegui(QStringLiteral("Importa Supporto Telematico"), [&](ContestoLavoro& c) {
        telematico::FileImporter importa(c.connessione(databaseLavoro),
                                         c.connessione(db::names::Generale), c.ui(), utente);
        esito = importa.run(path, kind, mask);
    });
    // If the job throws, LavoroLungo reports the error and esito keeps its default value, which is
    // stored here. The dialog stays open either way.
    m_esito = esito;
}

} // namespace gui
