/*
 * Rebuilds quadro BA of an agent's CU. It reads the agent's row, picks the values by the length of
 * the fiscal code, deletes the old BA rows and adds the non-empty new ones on sheet 1, all in one
 * transaction that commits only when the store reports no failure.
 */
#include "cu/FrontespizioCU.h"

#include "base/Ui.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "store/clsDatiCU.h"

#include <QSqlQuery>

namespace cu {

namespace {

const QString kQuadro = QStringLiteral("BA");

QString campo(int entry) {
    // Entry numbers become three-digit field codes: entry 2 gives BA001002 and entry 26 gives
    // BA001026.
    return QStringLiteral("BA001%1").arg(entry, 3, 10, QLatin1Char('0'));
}

} // namespace

bool importaFrontespizioCU(db::Connection& working, base::Ui& ui, int erogante, bool firmato) {
    QSqlQuery q = working.query(
        QStringLiteral("SELECT Picf, Ragn, Reno, Rags, emai FROM G_AnaErog WHERE CodErogante = ?"),
        {erogante});
    if (!q.next()) {
        ui.critical(QStringLiteral("Erogante %1 non presente in anagrafica!").arg(erogante),
                    base::programTitle());
        return false;
    }
    const QString codiceFiscale = db::nzText(q.value(0)).trimmed().toUpper();
    // Only a 16-character code takes the two name columns; a code of any other length takes the
    // company-name column instead.
    const bool personaFisica = codiceFiscale.size() == 16;
    QList<std::pair<int, QString>> valori{{2, codiceFiscale}};
    if (personaFisica)
        valori << std::pair{12, db::nzText(q.value(1)).trimmed()}
               << std::pair{13, db::nzText(q.value(2)).trimmed()};
    else
        valori << std::pair{12, db::nzText(q.value(3)).trimmed()};
    valori << std::pair{15, db::nzText(q.value(4)).trimmed()};
    if (firmato)
        valori << std::pair{26, QStringLiteral("/")};

    db::Transaction transaction(working);
    store::clsDatiCU dati(working, ui);
    store::DeleteSelectionCU vecchie;
    vecchie.quadro = kQuadro;
    dati.Delete(erogante, vecchie);
    for (const auto& [entry, valore] : std::as_const(valori)) {
        // Empty values add no row, so a missing e-mail leaves field 15 out. After the first store
        // failure the remaining adds are skipped, and the check below returns without committing.
        if (dati.failed() || valore.isEmpty())
            continue;
        store::FieldValue value;
        value.tipo = store::kTipoCU;
        value.campo = campo(entry);
        value.valore = valore;
        dati.Addnew(erogante, 1, value);
    }
    if (dati.failed())
        return false;
    transaction.commit();
    return true;
}

} // namespace cu
