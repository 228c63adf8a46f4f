/*
 * Merges, for each chosen payee of an agent, employee-income sheets 2 to n into sheet 1 and then
 * deletes them. FondiCULD loads the CLD output formats, picks the payees and opens one
 * transaction. fondiPercipiente walks the sheets field by field and calls the static fondi for
 * fields found on both sheets. scrivi replaces a sheet-1 field with a delete and then an add. A
 * store failure anywhere becomes ErroreArchivio, which unwinds to FondiCULD before the commit.
 */
#include "cu/FusioneLD.h"

#include "base/Dates.h"
#include "base/ErrorReport.h"
#include "base/ItalianFormat.h"
#include "cu/StatoImportazione.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "store/clsDatiCU.h"
#include "store/clsFormato.h"

#include <QHash>

namespace cu {

namespace {

const QString kNote = QStringLiteral("DN001100");

// Stops the merge at the first database error, which the store has already reported.
struct ErroreArchivio {};

// Adapts parseDate to the plain function pointer that scegliData takes.
std::optional<QDate> dataCompleta(const QString& text) {
    return base::parseDate(text);
}

// "dd/mm" of the income year, as a date.
std::optional<QDate> giornoMese(const QString& text) {
    // "15/03" becomes "15/03/" followed by kAnnoRedditi before it is parsed.
    return base::parseDate(text.trimmed() + QStringLiteral("/") + kAnnoRedditi);
}

// An unreadable second value keeps the first, and an unreadable first value takes the second.
// Otherwise prima picks the earlier date and !prima the later one, with ties keeping primo.
// Example: 10/05 and 01/03 with prima give 01/03.
QString scegliData(const QString& primo, const QString& altro, bool prima,
                   std::optional<QDate> (*leggi)(const QString&)) {
    const auto a = leggi(primo);
    const auto b = leggi(altro);
    if (!b)
        return primo;
    if (!a)
        return altro;
    return (prima ? *b < *a : *b > *a) ? altro : primo;
}

} // namespace

FusioneLD::FusioneLD(db::Connection& working, base::Ui& ui, store::clsDatiCU& store)
    : m_working(working), m_ui(ui), m_store(store) {}

QString FusioneLD::fondi(const QString& campo, const QString& formatoOut, const QString& primo,
                         const QString& altro) {
    // DB001008 and DC001073 keep the earliest date, and DB001009 and DC001074 the latest. DB001006
    // and DB001007 add up with format "0", and the VP fields add up with kFormatoImporti. A number
    // that does not parse counts as a default Importo.
    if (campo == QLatin1String("DB001008"))
        return scegliData(primo, altro, true, dataCompleta);
    if (campo == QLatin1String("DB001009"))
        return scegliData(primo, altro, false, dataCompleta);
    if (campo == QLatin1String("DB001006") || campo == QLatin1String("DB001007"))
        return base::formatImporto(base::parseNumberText(primo).value_or(base::Importo()) +
                                       base::parseNumberText(altro).value_or(base::Importo()),
                                   QStringLiteral("0"));
    if (campo == QLatin1String("DC001073"))
        return scegliData(primo, altro, true, giornoMese);
    if (campo == QLatin1String("DC001074"))
        return scegliData(primo, altro, false, giornoMese);
    const QString f = formatoOut.trimmed().toUpper();
    if (f == QLatin1String("VP"))
        return base::formatImporto(base::parseNumberText(primo).value_or(base::Importo()) +
                                       base::parseNumberText(altro).value_or(base::Importo()),
                                   kFormatoImporti);
    // The remaining fields follow their output format. CB is ticked when the other sheet is
    // ticked. AN takes the other text when it is not empty. DT takes the other date when it
    // parses. Any other format keeps the sheet-1 value.
    if (f == QLatin1String("CB"))
        return altro == kSpunta ? kSpunta : primo;
    if (f == QLatin1String("AN"))
        return altro.isEmpty() ? primo : altro;
    if (f == QLatin1String("DT"))
        return base::parseDate(altro) ? altro : primo;
    return primo;
}

bool FusioneLD::FondiCULD(int erogante, const QStringList& codiciFiscali, bool tutti) {
    try {
        store::clsFormato formati(m_working, m_ui);
        if (!formati.Init(QStringLiteral("CLD")))
            return false;
        QStringList codes = codiciFiscali;
        if (tutti) {
            // Clearing first stops an earlier error from failing the list read.
            m_store.clearError();
            codes = m_store.ListaCodFisc(QStringLiteral("LD"), erogante);
            if (m_store.failed())
                return false;
        }
        db::Transaction transaction(m_working);
        for (QString& cf : codes) {
            // A payee with no code is looked up under sixteen zeros.
            if (cf.isEmpty())
                cf = QStringLiteral("0000000000000000");
            fondiPercipiente(erogante, cf, formati);
        }
        transaction.commit();
        return true;
    } catch (const ErroreArchivio&) {
    } catch (const base::AppError& error) {
        base::reportError(m_ui, error, QStringLiteral("FondiCULD"),
                          base::ModuleKind::ModuloDiClasse, QStringLiteral("cls_CUD_2"));
    }
    return false;
}

void FusioneLD::fondiPercipiente(int erogante, const QString& codFisc,
                                 const store::clsFormato& formati) {
    auto controlla = [&] {
        if (m_store.failed())
            throw ErroreArchivio{};
    };
    m_store.clearError();
    const int n = m_store.MaxFoglioLD(erogante, store::kTipoCU, codFisc);
    controlla();
    // With one sheet or none there is nothing to merge.
    if (n <= 1)
        return;
    auto foglio = [&](int modulo) {
        store::SelectionCU s;
        s.modulo = modulo;
        s.codFisc = codFisc;
        m_store.Init(QStringLiteral("LD"), erogante, s);
        QList<store::FieldRow> rows = m_store.Recordset();
        controlla();
        return rows;
    };
    for (int k = 2; k <= n; ++k) {
        // Sheet 1 is read again for each k, so the merge of sheet 3 sees what sheet 2 already
        // wrote. With n = 3, sheet 2 and then sheet 3 fold into sheet 1.
        QHash<QString, store::FieldRow> primo;
        for (const store::FieldRow& row : foglio(1))
            primo.insert(row.campo, row);
        for (const store::FieldRow& row : foglio(k)) {
            const auto it = primo.constFind(row.campo);
            if (it == primo.constEnd()) {
                store::FieldRow moved = row;
                moved.modulo = 1;
                scrivi(erogante, moved, row.valore, row.note);
                continue;
            }
            // The note field keeps sheet 1's text and appends the other text on a new CRLF line,
            // unless sheet 1 already contains it.
            if (row.campo == kNote) {
                QString note = it->note;
                if (!row.note.isEmpty() && !note.contains(row.note))
                    note = note.isEmpty() ? row.note : note + QStringLiteral("\r\n") + row.note;
                scrivi(erogante, *it, it->valore, note);
                continue;
            }
            const store::FormatoCampo* formato = formati.find(row.campo);
            const QString merged =
                fondi(row.campo, formato ? formato->formatoOut : QString(), it->valore, row.valore);
            // Values that the merge leaves unchanged are not rewritten.
            if (merged != it->valore)
                scrivi(erogante, *it, merged, it->note);
        }
        // Once merged, sheet k loses its DB, DC, DF and DN rows, deleted with noBis set.
        for (const char* quadro : {"DB", "DC", "DF", "DN"}) {
            store::DeleteSelectionCU d;
            d.modulo = k;
            d.noBis = true;
            d.quadro = QString::fromLatin1(quadro);
            d.codFisc = codFisc;
            m_store.Delete(erogante, d);
            controlla();
        }
    }
}

void FusioneLD::scrivi(int erogante, const store::FieldRow& riga, const QString& valore,
                       const QString& note) {
    // Deleting the sheet-1 row with the same bis, field and payee before adding keeps one row per
    // field.
    store::DeleteSelectionCU old;
    old.modulo = 1;
    old.bis = riga.bis;
    old.campo = riga.campo;
    old.codFisc = riga.payee;
    m_store.Delete(erogante, old);
    store::FieldValue v;
    v.bis = riga.bis;
    v.tipo = store::kTipoCU;
    v.campo = riga.campo;
    v.valore = valore;
    v.codDipendente = riga.codDipendente;
    v.importa = riga.importa;
    v.payee = riga.payee;
    v.note = note;
    // forzaCreazione is set exactly when the row carries a note.
    v.forzaCreazione = !note.isEmpty();
    m_store.Addnew(erogante, 1, v);
    if (m_store.failed())
        throw ErroreArchivio{};
}

} // namespace cu
