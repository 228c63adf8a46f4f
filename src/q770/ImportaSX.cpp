// The values carried from the previous year's quadro SX into the agent register, read from
// the historical copy of that return.
#include "base/ErrorReport.h"
#include "base/ItalianFormat.h"
#include "db/Connection.h"
#include "db/DatabaseNames.h"
#include "q770/astImportazioni.h"

#include <QHash>

namespace q770 {

// Counts the agent's G_AnaErog rows of the previous period in the historical database. A failing
// query adds to the error count, is reported, and returns false just as a missing copy does.
bool astImportazioni::VerificaPresenzaCopiaStorico770AP(int erogante) {
    try {
        return db::nzInt(m_working.scalar(
                   QStringLiteral("SELECT COUNT(*) AS C FROM ") +
                       m_working.table(db::names::Storico, QStringLiteral("G_AnaErog")) +
                       QStringLiteral(" WHERE CodErogante = ? AND AnnoMese = ?"),
                   {erogante, store::annoMesePrecedente()})) > 0;
    } catch (const std::exception& error) {
        ++m_errori;
        base::reportError(m_ui, error, QStringLiteral("VerificaPresenzaCopiaStorico770AP"),
                          base::ModuleKind::Modulo, QStringLiteral("ast770"));
        return false;
    }
}

// copiaMancante may be null. A missing copy returns false without touching the error count, so
// Importazione770 keeps this agent's other imports.
bool astImportazioni::ImportaSX(int erogante, bool* copiaMancante) {
    const bool presente = VerificaPresenzaCopiaStorico770AP(erogante);
    if (copiaMancante)
        *copiaMancante = !presente;
    if (!presente)
        return false;
    return esegui(QStringLiteral("ImportaSX"), QStringLiteral("astImportazioni"), [&] {
        store::StoricoSelection selezione;
        selezione.noBis = true;
        m_dati.InitStorico(store::annoMesePrecedente(), QStringLiteral("SX"), erogante, m_working,
                           selezione);
        controllaStore();
        QHash<QString, QString> valori;
        for (const store::FieldRow& row : m_dati.Recordset())
            valori.insert(row.campo, row.valore);
        // A missing field, or one that is no number, counts as 0.
        auto valore = [&](const char* campo) {
            return base::parseNumberText(valori.value(QString::fromLatin1(campo)))
                .value_or(base::Importo());
        };
        // Example: SX032001 100, SX032002 40, SX033001 30, SX033002 10 give crut 60 + 20 = 80.
        const base::Importo crut =
            (valore("SX032001") - valore("SX032002")) + (valore("SX033001") - valore("SX033002"));
        const base::Importo n13 = valore("SX037006");
        // iacc is n13 plus the product of n13 and Importo(15, 3), rounded with 2 and half away
        // from zero as passed to multiplied.
        const base::Importo iacc =
            n13 + n13.multiplied(base::Importo(15, 3), 2, base::Rounding::HalfAwayFromZero);
        // The three values are written as plain number text on the agent's register row.
        m_working.execute(
            QStringLiteral(
                "UPDATE G_AnaErog SET Crut = ?, n13 = ?, iacc = ? WHERE CodErogante = ?"),
            {crut.toPlainString(), n13.toPlainString(), iacc.toPlainString(), erogante});
    });
}

} // namespace q770
