/*
 * Builds the viewer of an electronic CU or 770 file: an outcome panel, a field-code search row,
 * the grid backed by ModelloTabTelematico and a record-type chooser for the layout documents. Init
 * checks the head and tail of the file and indexes it inside a LavoroLungo job. It then hands the
 * index to the model and writes the outcome text. apriVisualizzatore wraps file choice,
 * construction and Init. Moving the grid's current row makes seguiRecord follow that row's record
 * type in the chooser, and cmdSpec_Click uses that type with the file's 770 kind to build the
 * document address.
 */
#include "gui/ZefFrmTabTelematico.h"

#include "base/Ui.h"
#include "gui/ContestoLavoro.h"
#include "gui/LavoroLungo.h"
#include "gui/ModelloTabTelematico.h"
#include "gui/SceltaFileTelematico.h"
#include "gui/TabellaTelematico.h"
#include "shell/ImpostazioniUtente.h"
#include "telematico/FileCheck.h"
#include "telematico/FileViewer.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace gui {

namespace {

const QString kTitolo = QStringLiteral("Visualizzatore File Telematico ");
const QString kTitoloAvanzamento = QStringLiteral("Visualizzazione Supporto Telematico");
// The vendor's site: the same setting as the documents of the main window.
const QString kSitoDocumenti = QStringLiteral("SitoDocumenti");
const QString kSitoDocumentiPredefinito = QStringLiteral("https://www.zefiroplus.it");
// The record types that have a layout document.
const QStringList kTipiSpecifiche = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("D"),
                                     QStringLiteral("E"), QStringLiteral("I"), QStringLiteral("J"),
                                     QStringLiteral("Z")};

// Any kind other than CU is described by its 770 type: only "S" counts as simplified, and every
// other value reads as ordinary.
QString descrizioneFile(telematico::FileKind kind, const QString& tipo770) {
    if (kind == telematico::FileKind::CU)
        return QStringLiteral("Certificazione Unica");
    return tipo770 == QLatin1String("S") ? QStringLiteral("770 semplificato")
                                         : QStringLiteral("770 ordinario");
}

} // namespace

ZefFrmTabTelematico::ZefFrmTabTelematico(base::Ui& ui,
                                         const shell::ImpostazioniUtente& impostazioni,
                                         QWidget* parent)
    : QWidget(parent), m_ui(ui), m_impostazioni(impostazioni),
      m_modello(new ModelloTabTelematico(this)), m_esito(new QLabel(this)),
      m_ricerca(new QLineEdit(this)), m_cerca(new QPushButton(QStringLiteral("&Cerca"), this)),
      m_tabella(new TabellaTelematico(this)), m_tipi(new QComboBox(this)),
      m_specifiche(new QPushButton(QStringLiteral("&Specifiche tecniche"), this)),
      m_chiudi(new QPushButton(QStringLiteral("C&hiudi"), this)),
      m_apriIndirizzo([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
    setObjectName(QStringLiteral("ZefFrmTabTelematico"));
    setWindowTitle(kTitolo);
    m_esito->setWordWrap(true);
    m_esito->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_esito->setFrameShape(QFrame::StyledPanel);
    m_esito->setMargin(4);

    auto* etichettaRicerca = new QLabel(QStringLiteral("Codice &campo:"), this);
    etichettaRicerca->setBuddy(m_ricerca);
    m_ricerca->setPlaceholderText(QStringLiteral("es. DB001001"));
    m_ricerca->setMaxLength(16);
    auto* ricerca = new QHBoxLayout;
    ricerca->addWidget(etichettaRicerca);
    ricerca->addWidget(m_ricerca, 1);
    ricerca->addWidget(m_cerca);

    m_tabella->setModel(m_modello);
    QHeaderView* colonne = m_tabella->intestazione();
    // Column widths are counted in widths of the letter M in the widget's font. The third column,
    // for example, gets 13 of them, and the last column also stretches to the grid's edge.
    const int carattere = fontMetrics().horizontalAdvance(QLatin1Char('M'));
    const int larghezze[] = {9, 9, 13, 24};
    for (int colonna = 0; colonna < 4; ++colonna)
        colonne->resizeSection(colonna, larghezze[colonna] * carattere);
    colonne->setStretchLastSection(true);

    m_tipi->addItems(kTipiSpecifiche);
    auto* etichettaTipo = new QLabel(QStringLiteral("&Tipo record:"), this);
    etichettaTipo->setBuddy(m_tipi);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addWidget(etichettaTipo);
    pulsanti->addWidget(m_tipi);
    pulsanti->addWidget(m_specifiche);
    pulsanti->addStretch();
    pulsanti->addWidget(m_chiudi);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_esito);
    layout->addLayout(ricerca);
    layout->addWidget(m_tabella, 1);
    layout->addLayout(pulsanti);
    resize(820, 560);

    connect(m_cerca, &QPushButton::clicked, this, &ZefFrmTabTelematico::cmdCerca_Click);
    connect(m_ricerca, &QLineEdit::returnPressed, this, &ZefFrmTabTelematico::cmdCerca_Click);
    connect(m_specifiche, &QPushButton::clicked, this, &ZefFrmTabTelematico::cmdSpec_Click);
    // Inside an MDI area the frame is the parent, so closing the frame removes the whole child
    // window instead of leaving an empty frame. As a window of its own, the viewer closes itself.
    connect(m_chiudi, &QPushButton::clicked, this, [this] {
        if (auto* finestra = qobject_cast<QMdiSubWindow*>(parentWidget()))
            finestra->close();
        else
            close();
    });
    // Keeps the record-type chooser on the type of the current row.
    connect(m_tabella, &TabellaTelematico::rigaCorrenteCambiata, this,
            &ZefFrmTabTelematico::seguiRecord);
}

ZefFrmTabTelematico::~ZefFrmTabTelematico() = default;

bool ZefFrmTabTelematico::Init(const QString& pathName) {
    const telematico::FileKind kind = telematico::kindOfFile(pathName);
    telematico::CheckOutcome esito;
    ModelloTabTelematico::Indice indice;
    // The viewer reads no database: the job opens no connection.
    LavoroLungo lavoro(db::BackendConfig(), m_ui, this);
    // The lambda fills esito and indice by reference, and the code below reads them after esegui
    // returns, so it relies on the job having ended by then.
    lavoro.esegui(kTitoloAvanzamento, [&](ContestoLavoro& c) {
        // A file with bad records is shown all the same, each marked: that is what the
        // viewer is for.
        esito = telematico::checkHeadAndTail(pathName, kind, c.ui());
        // A file refused by the check stops here with indice left as constructed; the check is
        // what tells the user why.
        if (!esito.accepted)
            return;
        c.ui().progressBegin(kTitoloAvanzamento, esito.records);
        // The callback reports each count of records read and returns whether to go on, which is
        // false once the job is cancelled.
        indice = ModelloTabTelematico::indicizza(pathName, kind, esito.records, [&](int letti) {
            c.ui().progressStep(letti, QStringLiteral("Lettura del file"),
                                QStringLiteral("Record n. %1 di %2").arg(letti).arg(esito.records));
            return !c.annullato();
        });
        c.ui().progressEnd();
    });
    // Three failures end here, tested in order: refused by the check, incomplete index, or the
    // model refusing the index. carica runs, and indice is moved, only when the first two pass.
    // Only the last two get the error message, and only when not caused by a cancel, since a
    // refusal was already reported and a cancel needs none.
    if (!esito.accepted || !indice.completo || !m_modello->carica(std::move(indice))) {
        if (esito.accepted && !lavoro.annullato())
            m_ui.critical(QStringLiteral("Impossibile leggere il file ") +
                              QDir::toNativeSeparators(pathName),
                          base::programTitle());
        return false;
    }
    // Stored for cmdSpec_Click, which passes the file's 770 kind into the document address.
    m_tipo770 = esito.kind;
    const telematico::BadRecords& difettosi = m_modello->indice().badRecords;
    QString testo = QStringLiteral("File: ") + QDir::toNativeSeparators(pathName) +
                    QLatin1Char('\n') + QStringLiteral("File ") +
                    descrizioneFile(kind, esito.kind) +
                    QStringLiteral(" di n. %1 record, n. %2 righe: ")
                        .arg(esito.records)
                        .arg(m_modello->rowCount());
    if (difettosi.isEmpty())
        testo += QStringLiteral("controllo superato.");
    else
        testo += QStringLiteral("n. %1 record non conformi, segnalati dalla riga "
                                "\"RECORD NON CONFORME\".")
                     .arg(difettosi.count());
    m_esito->setText(testo);
    // Both branches set the tooltip and the style, so the panel turns red with the bad records'
    // message only when there are some, and a later clean Init clears them.
    m_esito->setToolTip(difettosi.isEmpty() ? QString() : difettosi.message());
    m_esito->setStyleSheet(difettosi.isEmpty() ? QString()
                                               : QStringLiteral("QLabel { color: #a00000; }"));
    m_tabella->setRigaCorrente(0);
    return true;
}

ZefFrmTabTelematico*
ZefFrmTabTelematico::apriVisualizzatore(base::Ui& ui, shell::ImpostazioniUtente& impostazioni,
                                        QWidget* parent) {
    const QString path =
        SceltaFileTelematico::scegli(impostazioni, SceltaFileTelematico::Tutti, parent);
    // An empty path means the user chose nothing.
    if (path.isEmpty())
        return nullptr;
    auto* finestra = new ZefFrmTabTelematico(ui, impostazioni, parent);
    // Delete-on-close is set before Init, but a failed Init deletes the never-shown window
    // directly.
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    if (!finestra->Init(path)) {
        delete finestra;
        return nullptr;
    }
    return finestra;
}

void ZefFrmTabTelematico::cmdCerca_Click() {
    const QString codice = m_ricerca->text().trimmed();
    if (codice.isEmpty()) {
        m_ui.warning(QStringLiteral("Nessun codice campo specificato!"), base::programTitle());
        return;
    }
    // The model searches starting from the current row; a negative result means no match.
    const int riga = m_modello->cerca(codice, m_tabella->rigaCorrente());
    if (riga < 0) {
        m_ui.information(QStringLiteral("Campo ") + codice.toUpper() +
                             QStringLiteral(" non trovato."),
                         base::programTitle());
        return;
    }
    m_tabella->setRigaCorrente(riga, true);
    m_tabella->setFocus();
}

void ZefFrmTabTelematico::cmdSpec_Click() {
    const QString sito = m_impostazioni.leggi(shell::ImpostazioniUtente::kSettings, kSitoDocumenti,
                                              kSitoDocumentiPredefinito);
    // The chooser only ever holds the one-letter types of kTipiSpecifiche, so at(0) always has a
    // character.
    const QUrl indirizzo(telematico::FileViewer::layoutDocumentAddress(
        sito, m_tipo770, m_tipi->currentText().at(0)));
    // When the opener reports failure, the user sees the address that could not be opened.
    if (!m_apriIndirizzo(indirizzo))
        m_ui.warning(QStringLiteral("Impossibile aprire ") + indirizzo.toString(),
                     base::programTitle());
}

void ZefFrmTabTelematico::seguiRecord() {
    const QString tipo = m_modello->riga(m_tabella->rigaCorrente()).type;
    // Record types without a layout document are not in the chooser, so findText fails and the
    // previous choice stays.
    const int at = m_tipi->findText(tipo);
    if (at >= 0)
        m_tipi->setCurrentIndex(at);
}

} // namespace gui
