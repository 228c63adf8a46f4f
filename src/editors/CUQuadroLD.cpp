/*
 * Edits a payee's employee-income quadri DB, DC, DF and DN, with DB000000 as head field and the
 * note pseudo field. It overrides sheet listing and numbering to use the LD queries of clsDatiCU.
 */
#include "editors/CUQuadroLD.h"

#include "shell/RegistroEventi.h"
#include "store/clsDatiCU.h"

namespace editors {

CUQuadroLD::CUQuadroLD(const ContestoEditor& contesto)
    : EditorCU(contesto, {QStringLiteral("LDC"),
                          QStringLiteral("LD"),
                          {QStringLiteral("DB"), QStringLiteral("DC"), QStringLiteral("DF"),
                           QStringLiteral("DN")},
                          QStringLiteral("DB000000"),
                          QStringLiteral("LD"),
                          true,
                          QStringLiteral("LD"),
                          kCampoNote}) {}

// Only logs the event with the payee's identification; it opens nothing itself.
void CUQuadroLD::ApriDatiAnagrafici() {
    registra(shell::kEventoDatiAnagrafici, identificazione(),
             QStringLiteral("Sezione Dati Anagrafici"));
}

// Lists the sheets of the current payee m_codFisc for the current agent.
QList<int> CUQuadroLD::leggiFogli(store::clsDatiCU& dati) {
    return dati.ListaFogliCULD(m_codFisc, m_ctx.erogante);
}

// Returns the highest LD sheet number among the kTipoCU rows of the given code.
int CUQuadroLD::ultimoFoglio(store::clsDatiCU& dati, const QString& codFisc) {
    return dati.MaxFoglioLD(m_ctx.erogante, store::kTipoCU, codFisc);
}

} // namespace editors
