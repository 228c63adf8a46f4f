/*
 * Builds a frameless window that stays above other windows. It shows the program title in bold at
 * 1.6 times the default size, with the version below it, centred between two stretches.
 */
#include "gui/FinestraSplash.h"

#include "base/Ui.h"

#include <QLabel>
#include <QVBoxLayout>

namespace gui {

FinestraSplash::FinestraSplash(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::WindowStaysOnTopHint) {
    setWindowTitle(base::programTitle());
    auto* layout = new QVBoxLayout(this);
    auto* titolo = new QLabel(base::programTitle(), this);
    QFont carattere = titolo->font();
    carattere.setPointSizeF(carattere.pointSizeF() * 1.6);
    carattere.setBold(true);
    titolo->setFont(carattere);
    titolo->setAlignment(Qt::AlignCenter);
    auto* versione =
        new QLabel(QStringLiteral("Versione ") + QStringLiteral(SOSTITUTO_VERSION), this);
    versione->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(titolo);
    layout->addWidget(versione);
    layout->addStretch();
    layout->setContentsMargins(48, 32, 48, 32);
}

} // namespace gui
