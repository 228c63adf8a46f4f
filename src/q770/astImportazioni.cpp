/*
 * Holds the helpers shared by the 770 imports. Each import body runs inside esegui's transaction
 * and writes through the field store with scrivi or scriviFrontespizio. After every write the
 * store's error state is checked, so a failure unwinds to esegui, which counts it. The agent's
 * CFSI stays cached until IniziaErogante is called or a different agent is asked for. The
 * consultant's setup stays cached for the object's lifetime.
 */
#include "q770/astImportazioni.h"

#include "base/Dates.h"
#include "base/ErrorReport.h"
#include "base/ItalianFormat.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "store/clsDatiCU.h"

#include <QSqlQuery>

namespace q770 {

namespace {

// A failure the field store has already reported: the import only rolls back.
struct ErroreSegnalato {};

const QString kModulo = QStringLiteral("astImportazioni");

} // namespace

astImportazioni::astImportazioni(db::Connection& working, db::Connection& general, base::Ui& ui,
                                 int idUtente)
    : m_working(working), m_general(general), m_ui(ui), m_idUtente(idUtente),
      m_dati(working, ui, &general), m_lettore(working) {}

bool astImportazioni::esegui(const QString& procedura, const QString& modulo,
                             const std::function<void()>& corpo) {
    // commit is reached only when the body returns normally; any exception leaves the transaction
    // uncommitted.
    try {
        db::Transaction transaction(m_working);
        corpo();
        transaction.commit();
        return true;
    } catch (const ErroreSegnalato&) {
        ++m_errori;
        return false;
    } catch (const std::exception& error) {
        ++m_errori;
        base::reportError(m_ui, error, procedura, base::ModuleKind::Modulo, modulo);
        return false;
    }
}

void astImportazioni::controllaStore() {
    // The store's error is cleared before throwing, so a later write or import does not see a
    // stale failure.
    if (m_dati.failed()) {
        m_dati.clearError();
        throw ErroreSegnalato{};
    }
}

void astImportazioni::scrivi(int erogante, int foglio, int riga, const QString& quadro,
                             const QString& colonna, const QString& valore, const QString& cfsi) {
    store::FieldValue v;
    v.bis = riga;
    // The field name is the quadro, the row as three digits and the column: quadro "ST", row 7 and
    // column "002" give "ST007002". The row also goes into bis.
    v.campo = quadro + QStringLiteral("%1").arg(riga, 3, 10, QLatin1Char('0')) + colonna;
    v.valore = valore;
    v.importa = true;
    v.payee = cfsi;
    m_dati.Addnew(erogante, foglio, v);
    controllaStore();
}

void astImportazioni::scriviIntestazione(int erogante, int foglio, const QString& quadro,
                                         const QString& cfsi) {
    // A sheet's header is column 001 of row 1, holding the CFSI itself.
    scrivi(erogante, foglio, 1, quadro, QStringLiteral("001"), cfsi, cfsi);
}

void astImportazioni::scriviFrontespizio(int erogante, const QString& tipo, const QString& campo,
                                         const QString& valore) {
    store::FieldValue v;
    v.tipo = tipo;
    v.campo = campo;
    v.valore = valore;
    v.importa = true;
    m_dati.AddnewRecB(erogante, v);
    controllaStore();
}

QString astImportazioni::CarDatiCFSI(int erogante) {
    // The value is reloaded only when nothing is cached or a different agent is asked for. For the
    // same agent the cached value is returned even after the frontispiece has been rewritten,
    // until IniziaErogante clears it.
    if (!m_cfsi || m_cfsi->first != erogante)
        m_cfsi = {erogante, m_dati.cfsiFrontespizio(erogante)};
    return m_cfsi->second;
}

bool astImportazioni::PresenzaDati(int erogante, const QString& quadro, const QString& tipo) {
    store::clsDatiCU cu(m_working, m_ui);
    // MaxFoglio gives the highest sheet number, so anything above zero means at least one sheet. A
    // failure is thrown as already reported, so esegui rolls back without a second message.
    const int fogli = cu.MaxFoglio(quadro, erogante, tipo);
    if (cu.failed())
        throw ErroreSegnalato{};
    return fogli > 0;
}

astImportazioni::DatiConsulente astImportazioni::CarDatiConsulente() {
    if (m_consulente)
        return *m_consulente;
    // The user's own setup record, or record 0 that holds for every user.
    const QString sql = QStringLiteral("SELECT st3, n4, st19, st20 FROM A_GlobSetup WHERE ID = ?");
    // The result is created before the lookup. If neither record exists, an empty result is cached
    // and returned on every later call.
    DatiConsulente& dati = m_consulente.emplace();
    // The user's own record is tried first; record 0 is read only when the user has none.
    for (int id : {m_idUtente, 0}) {
        QSqlQuery q = m_general.query(sql, {id});
        if (!q.next())
            continue;
        // A date may arrive as a date value or as text. Text is tried with parseDate, then as ISO
        // on its first ten characters (so "2016-03-01T00:00:00" still reads). Otherwise the text
        // is kept unchanged.
        auto dataConBarre = [](const QVariant& value) {
            if (value.typeId() == QMetaType::QDate)
                return base::formatDate(value.toDate());
            const QString text = db::nzText(value).trimmed();
            if (std::optional<QDate> d = base::parseDate(text))
                return base::formatDate(*d);
            const QDate iso = QDate::fromString(text.left(10), Qt::ISODate);
            return iso.isValid() ? base::formatDate(iso) : text;
        };
        dati.codiceFiscale = db::nzText(q.value(0)).trimmed();
        // A registration number of zero is no number.
        const std::optional<base::Importo> numero =
            base::parseDatabaseNumber(db::nzText(q.value(1)));
        // A null, unparseable or zero value leaves the registration number empty.
        if (numero && !numero->isZero())
            dati.numeroIscrizione = QString::number(numero->toInt64());
        dati.dataImpegno = dataConBarre(q.value(2));
        dati.dataFirma = dataConBarre(q.value(3));
        // Only the first record found is used.
        break;
    }
    return dati;
}

} // namespace q770
