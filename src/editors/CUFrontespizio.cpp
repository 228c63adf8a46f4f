/*
 * Edits the agent's frontispiece (quadro BA) and holds the import path shared by the agent-level
 * quadri. EditorQuadroErogante::Importa asks for confirmation, runs the caller's import for the
 * current agent, then reloads the sheet and notifies its state. CUFrontespizio adds one check
 * before saving: when the cancel or replace field holds "/", the protocol fields must be filled.
 */
#include "editors/CUFrontespizio.h"

#include "base/Ui.h"

namespace editors {

namespace {

const QString kAnnullamento = QStringLiteral("BA001010");
const QString kSostituzione = QStringLiteral("BA001011");
// The protocol of the sent file and the number of the CU in it.
const QStringList kProtocollo = {QStringLiteral("BA001204"), QStringLiteral("BA001206")};

} // namespace

EditorQuadroErogante::EditorQuadroErogante(const ContestoEditor& contesto,
                                           DefinizioneEditorCU definizione)
    : EditorCU(contesto, std::move(definizione)) {}

// Refuses while a sheet is in editing or when no import function is given. The sheet is reloaded
// and the state notified even when the import returns false.
bool EditorQuadroErogante::Importa(const Importazione& importazione) {
    if (m_inModifica || !importazione)
        return false;
    if (!m_ctx.ui.confirm(QStringLiteral("Si desidera veramente importare i dati del quadro ") +
                              m_def.quadroDati,
                          base::programTitle()))
        return false;
    const bool importato = importazione(m_ctx.erogante);
    CaricaDati();
    notificaStato();
    return importato;
}

CUFrontespizio::CUFrontespizio(const ContestoEditor& contesto)
    : EditorQuadroErogante(contesto, {QStringLiteral("BAC"),
                                      QStringLiteral("BA"),
                                      {QStringLiteral("BA")},
                                      {},
                                      QStringLiteral("Frontespizio"),
                                      false,
                                      {},
                                      {}}) {}

// testo returns an empty string for a field not on the grid, so a missing cancel or replace field
// counts as unset and a missing protocol field counts as empty. The loop stops at the first empty
// protocol field, colours it as mandatory and refuses the save. For example, with BA001010 = "/",
// BA001204 filled and BA001206 blank, only BA001206 is flagged.
bool CUFrontespizio::controllaPrimaDiSalvare() {
    auto testo = [this](const QString& campo) {
        const int indice = m_griglia->indiceDi(campo);
        return indice < 0 ? QString() : m_griglia->cella(indice).testo.trimmed();
    };
    const bool protocolloRichiesto =
        testo(kAnnullamento) == QLatin1String("/") || testo(kSostituzione) == QLatin1String("/");
    if (!protocolloRichiesto)
        return true;
    for (const QString& campo : kProtocollo) {
        if (!testo(campo).isEmpty())
            continue;
        const int indice = m_griglia->indiceDi(campo);
        if (indice >= 0)
            m_griglia->setColore(indice, Colore::Obbligatorio);
        m_ctx.ui.critical(QStringLiteral("Compilare il campo relativo al Protocollo assegnato "
                                         "dal servizio telematico!"),
                          base::programTitle());
        return false;
    }
    return true;
}

} // namespace editors
