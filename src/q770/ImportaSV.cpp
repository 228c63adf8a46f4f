// Quadro SV from the municipal lines of the F24 payments: one row per period, tribute code,
// reference year, late-payment flag and payment date, with the amounts summed.
#include "base/Dates.h"
#include "base/ItalianFormat.h"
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
        auto importo = [](const base::Importo& value) {
            return base::toItalianAmount(value.rounded(2, base::Rounding::HalfAwayFromZero));
        };
        for (const RigaF24& g :
             m_lettore.leggiComuniRaggruppate(m_working.databaseName(), erogante)) {
            if (!CodiciTributo::quadroSV(g.cotr))
                continue;
            posto.prossimoFoglioSeFine();
            intestaSeNuovo(erogante, posto, sv, cfsi, &foglioIntestato);
            const QString periodo = g.cotr == QLatin1String("1712")
                                        ? PeriodoF24::dicembre()
                                        : PeriodoF24::periodoRiga(g.anno, g.peri);
            if (!periodo.isEmpty() && g.rite.sign() >= 0) {
                auto campo = [&](const char* colonna, const QString& valore) {
                    scrivi(erogante, posto.foglio(), posto.riga(), sv, QString::fromLatin1(colonna),
                           valore, cfsi);
                };
                const QString anno = g.anno.isEmpty() ? QStringLiteral("0000") : g.anno;
                campo("001", periodo);
                campo("001A", periodo.left(2));
                campo("001B", periodo.right(4));
                campo("002", importo(g.rite));
                campo("004", importo(g.rest));
                campo("006", importo(g.cred));
                campo("007", importo(g.imde));
                campo("008", importo(g.inte));
                campo("009", g.ravve ? QStringLiteral("/") : QString());
                campo("010", CodiciTributo::addizionaleAnno(g.cotr, true) &&
                                     anno.right(4) == QLatin1String("2016")
                                 ? QStringLiteral("S")
                                 : QString());
                campo("011", g.cotr);
                if (!g.imde.isZero())
                    campo("014", base::formatDate(g.dave));
            }
            posto.avanza(); // every group of the list takes its row, written or not
        }
    });
}

} // namespace q770
