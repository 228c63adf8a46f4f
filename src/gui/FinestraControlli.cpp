/*
 * Shows a finished check result: the summary from controlli::riepilogo in bold above the full
 * report that controlli::scriviRapporto writes into a string, read-only in a fixed-width,
 * unwrapped box. One button runs the given callback, the other closes the window.
 */
#include "gui/FinestraControlli.h"

#include "controlli/RapportoControlli.h"
#include "controlli/Rilievo.h"

#include <QDir>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

namespace gui {

FinestraControlli::FinestraControlli(const QString& file, const controlli::Risultato& risultato,
                                     std::function<void()> apriSoftwareAgenzia, QWidget* parent)
    : QWidget(parent) {
    setWindowTitle(QStringLiteral("Controlli - ") + QDir::toNativeSeparators(file));
    m_riepilogo = new QLabel(controlli::riepilogo(risultato), this);
    QFont grassetto = m_riepilogo->font();
    grassetto.setBold(true);
    m_riepilogo->setFont(grassetto);

    QString testo;
    QTextStream flusso(&testo);
    controlli::scriviRapporto(flusso, risultato);
    // QTextStream buffers its output; without the flush the string could lack the report's tail.
    flusso.flush();
    m_rapporto = new QPlainTextEdit(testo, this);
    m_rapporto->setReadOnly(true);
    // No wrapping and a fixed-width font keep each report line as written.
    m_rapporto->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_rapporto->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    auto* agenzia = new QPushButton(QStringLiteral("&Software di controllo dell'Agenzia"), this);
    // The callback is moved into the lambda, which keeps it for the window's life.
    connect(agenzia, &QPushButton::clicked, this,
            [apri = std::move(apriSoftwareAgenzia)] { apri(); });
    auto* chiudi = new QPushButton(QStringLiteral("C&hiudi"), this);
    // Inside a containing widget the whole container closes, not just this content.
    connect(chiudi, &QPushButton::clicked, this, [this] {
        if (parentWidget())
            parentWidget()->close();
        else
            close();
    });
    auto* pulsanti = new QHBoxLayout();
    pulsanti->addWidget(agenzia);
    pulsanti->addStretch(1);
    pulsanti->addWidget(chiudi);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_riepilogo);
    layout->addWidget(m_rapporto, 1);
    layout->addLayout(pulsanti);
    resize(900, 560);
}

QString FinestraControlli::testoRapporto() const {
    return m_rapporto->toPlainText();
}

QString FinestraControlli::testoRiepilogo() const {
    return m_riepilogo->text();
}

} // namespace gui
