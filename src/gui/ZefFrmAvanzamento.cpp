/*
 * Builds a progress dialog of labels, a bar, an elapsed-time clock and a Cancel button, driven
 * from outside by inizia, then any number of passo calls, then fine. The clock starts at
 * construction, and a one-second timer rewrites the time label. Cancel, Esc and the title bar's
 * close all go through annulla, which sets m_annullato, disables the button and emits annullamento
 * once. The dialog never closes itself.
 */
#include "gui/ZefFrmAvanzamento.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace gui {

namespace {

// Formats a duration as hours:minutes:seconds, each padded to two digits: 3725000 ms gives 3725 s,
// shown as 01:02:05. Hours do not wrap, so 100 hours shows as 100:00:00.
QString durata(qint64 ms) {
    const qint64 secondi = ms / 1000;
    return QStringLiteral("%1:%2:%3")
        .arg(secondi / 3600, 2, 10, QLatin1Char('0'))
        .arg(secondi / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(secondi % 60, 2, 10, QLatin1Char('0'));
}

QLabel* riga(QWidget* parent) {
    auto* label = new QLabel(parent);
    // Long payee names wrap rather than widen the window.
    label->setWordWrap(true);
    // A minimum height of one text line keeps a cleared label from collapsing, so the dialog does
    // not change height as its lines empty and refill.
    label->setMinimumHeight(label->fontMetrics().height());
    return label;
}

} // namespace

ZefFrmAvanzamento::ZefFrmAvanzamento(QWidget* parent)
    : QDialog(parent), m_titolo(riga(this)), m_riga1(riga(this)), m_riga2(riga(this)),
      m_barra(new QProgressBar(this)), m_tempo(new QLabel(this)),
      m_annulla(new QPushButton(QStringLiteral("&Annulla"), this)) {
    setObjectName(QStringLiteral("ZefFrmAvanzamento"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    QFont grassetto = m_titolo->font();
    grassetto.setBold(true);
    m_titolo->setFont(grassetto);
    // A range of 0 to 0 shows Qt's busy indicator until inizia gives a step count.
    m_barra->setRange(0, 0);
    m_barra->setTextVisible(true);

    auto* sotto = new QHBoxLayout;
    sotto->addWidget(new QLabel(QStringLiteral("Tempo trascorso:"), this));
    sotto->addWidget(m_tempo);
    sotto->addStretch();
    sotto->addWidget(m_annulla);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_titolo);
    layout->addWidget(m_riga1);
    layout->addWidget(m_riga2);
    layout->addWidget(m_barra);
    layout->addLayout(sotto);
    setMinimumWidth(460);

    connect(m_annulla, &QPushButton::clicked, this, &ZefFrmAvanzamento::annulla);
    m_secondi.setInterval(1000);
    connect(&m_secondi, &QTimer::timeout, this, &ZefFrmAvanzamento::aggiornaTempo);
    // The elapsed time counts from the dialog's creation, not from inizia.
    m_orologio.start();
    m_secondi.start();
    // Fills the time label at once instead of a second later.
    aggiornaTempo();
}

void ZefFrmAvanzamento::inizia(const QString& titolo, int passi) {
    setWindowTitle(titolo);
    m_titolo->setText(titolo);
    m_riga1->clear();
    m_riga2->clear();
    m_barra->reset();
    // A negative count is clamped to 0, which keeps the bar in busy mode.
    m_barra->setRange(0, qMax(passi, 0));
    m_barra->setValue(0);
}

void ZefFrmAvanzamento::passo(int passo, const QString& riga1, const QString& riga2) {
    // A step past the maximum raises it. With a busy bar (maximum 0), passo(5) sets the maximum to
    // 5 and shows the bar full.
    if (passo > m_barra->maximum())
        m_barra->setMaximum(passo);
    m_barra->setValue(passo);
    m_riga1->setText(riga1);
    m_riga2->setText(riga2);
}

void ZefFrmAvanzamento::fine() {
    m_barra->reset();
}

QString ZefFrmAvanzamento::titolo() const {
    return m_titolo->text();
}
QString ZefFrmAvanzamento::riga1() const {
    return m_riga1->text();
}
QString ZefFrmAvanzamento::riga2() const {
    return m_riga2->text();
}
int ZefFrmAvanzamento::valore() const {
    return m_barra->value();
}
int ZefFrmAvanzamento::massimo() const {
    return m_barra->maximum();
}
QString ZefFrmAvanzamento::tempo() const {
    return m_tempo->text();
}

void ZefFrmAvanzamento::annulla() {
    // The flag is never cleared, so later clicks, Esc presses or close attempts emit nothing more.
    if (m_annullato)
        return;
    m_annullato = true;
    m_annulla->setEnabled(false);
    m_annulla->setText(QStringLiteral("Annullamento in corso..."));
    Q_EMIT annullamento();
}

void ZefFrmAvanzamento::reject() {
    annulla();
}

void ZefFrmAvanzamento::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open. Only the cancel request goes out.
    event->ignore();
    annulla();
}

void ZefFrmAvanzamento::aggiornaTempo() {
    m_tempo->setText(durata(m_orologio.elapsed()));
}

} // namespace gui
