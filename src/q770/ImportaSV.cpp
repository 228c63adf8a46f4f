// Quadro SV from the municipal lines of the F24 payments: one row per period, tribute code,
// reference year, late-payment flag and payment date, with the amounts summed.
#include "db/Connection.h"
#include "q770/CodiciTributo.h"
#include "q770/CollocazioneRighe.h"
#include "q770/PeriodoF24.h"
#include "q770/astImportazioni.h"

namespace q770 {

bool astImportazioni::ImportaSV(int erogante) {
    return esegui(QStringLiteral("ImportaSV"), QStringLiteral("astImportazioni"), [&] {
        const QString sv = QStringLiteral("SV");
        const QString cfsi = CarDatiCFSI(erogante);
        m_dati.DeleteSTSV(erogante, true, {}, sv);
        controllaStore();
        CollocazioneRighe posto = collocazione(erogante, sv, 2, 14, QString(), true);
        int foglioIntestato = 0;
        for (const RigaF24& g :
             m_lettore.leggiComuniRaggruppate(m_working.databaseName(), erogante)) {
            if (!CodiciTributo::quadroSV(g.cotr))
                continue;
            posto.prossimoFoglioSeFine();
            intestaSeNuovo(erogante, posto, sv, cfsi, &foglioIntestato);
            const QString periodo =
                PeriodoF24::periodoRiga(g.anno, g.peri, g.cotr, QStringLiteral("1712"));
            if (!periodo.isEmpty() && g.rite.sign() >= 0)
                scriviRiga(sv, erogante, g, periodo, posto, cfsi, {true, true, false});
            posto.avanza(); // every group of the list takes its row, written or not
        }
    });
}

} // namespace q770
