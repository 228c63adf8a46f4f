/*
 * Maps an input-format code to how its cells take keys and are checked, and tests a value against
 * the minimum and maximum in the field's format row. The table is built once on first use and
 * looked up by the trimmed, uppercased code. Formats marked with numeric bounds are tested as
 * amounts and DT as dates; every other format passes.
 */
#include "editors/RegolaFormato.h"

#include "base/Dates.h"
#include "base/ItalianFormat.h"
#include "store/clsFormato.h"

#include <QHash>

namespace editors {

namespace {

using T = ClasseTasto;
using C = ClasseControllo;

// "N1" to "N10", "TN" and "DA" are numeric and bounded; "N11", "N12", "CN" and "PI" take digits
// with no check or bounds.
QHash<QString, RegolaFormato> costruisciTabella() {
    QHash<QString, RegolaFormato> t;
    for (const char* codice : {"AN", "PR", "PN"})
        t.insert(QLatin1String(codice), {T::TM, C::Nessuna, 0, Limiti::Nessuno});
    for (int n = 1; n <= 10; ++n)
        t.insert(QStringLiteral("N%1").arg(n), {T::TN, C::TN, 0, Limiti::Numerici});
    for (const char* codice : {"TN", "DA"})
        t.insert(QLatin1String(codice), {T::TN, C::TN, 0, Limiti::Numerici});
    // N12 is a long code number like N11: digits, no check.
    for (const char* codice : {"N11", "N12", "CN", "PI"})
        t.insert(QLatin1String(codice), {T::TN, C::Nessuna, 0, Limiti::Nessuno});
    // The number after the check class is the decimals: two for NP and NU, three for PC, five for
    // QU.
    t.insert(QStringLiteral("NP"), {T::ND, C::ND, 2, Limiti::Nessuno});
    t.insert(QStringLiteral("NU"), {T::ND, C::ND, 2, Limiti::Nessuno});
    t.insert(QStringLiteral("PC"), {T::ND, C::ND, 3, Limiti::Nessuno});
    t.insert(QStringLiteral("QU"), {T::ND, C::ND, 5, Limiti::Nessuno});
    for (const char* codice : {"CB", "CB12", "CB10"})
        t.insert(QLatin1String(codice), {T::TX, C::Nessuna, 0, Limiti::Nessuno});
    for (const char* codice : {"DN", "D4"})
        t.insert(QLatin1String(codice), {T::DT, C::Nessuna, 0, Limiti::Nessuno});
    t.insert(QStringLiteral("DT"), {T::DT, C::DT, 0, Limiti::Date});
    t.insert(QStringLiteral("CF"), {T::CF, C::CF, 0, Limiti::Nessuno});
    t.insert(QStringLiteral("TX"), {T::Nessuna, C::TX, 0, Limiti::Nessuno});
    return t;
}

// Removes thousands dots before parsing, so "1.234,50" is read as "1234,50".
std::optional<base::Importo> numero(const QString& testo) {
    QString semplice = testo.trimmed();
    semplice.remove(QLatin1Char('.'));
    return base::parseItalianNumber(semplice);
}

bool entroLimitiNumerici(const store::FormatoCampo& f, const QString& valore) {
    const base::Importo zero;
    // A null or unparsable minimum counts as zero; a null or unparsable maximum means no upper
    // bound.
    const base::Importo minimo = f.minimoIsNull ? zero : numero(f.minimo).value_or(zero);
    const auto massimo = f.massimoIsNull ? std::optional<base::Importo>() : numero(f.massimo);
    // Bounds of zero and zero (or zero and none) mean no test: any value passes.
    const bool conLimiti = !minimo.isZero() || (massimo && !massimo->isZero());
    // A value that is not a number passes here; the format check reports it.
    const auto v = numero(valore);
    if (!conLimiti || !v)
        return true;
    // A missing upper bound leaves the value unbounded above rather than capped at zero.
    return *v >= minimo && (!massimo || *v <= *massimo);
}

bool entroLimitiDate(const store::FormatoCampo& f, const QString& valore) {
    const auto data = base::parseDate(valore);
    if (!data)
        return true; // not a date: the check class has already said so
    // A null or unparsable bound falls back to 1 January 1900 or 31 December 2100.
    const QDate minimo = base::parseDate(f.minimoIsNull ? QStringLiteral("01/01/1900") : f.minimo)
                             .value_or(QDate(1900, 1, 1));
    const QDate massimo =
        base::parseDate(f.massimoIsNull ? QStringLiteral("31/12/2100") : f.massimo)
            .value_or(QDate(2100, 12, 31));
    return *data >= minimo && *data <= massimo;
}

} // namespace

RegolaFormato regolaFormato(const QString& formatoIn) {
    // A format not in the table gets the default rule: no key class, no check, no bounds.
    static const QHash<QString, RegolaFormato> tabella = costruisciTabella();
    return tabella.value(formatoIn.trimmed().toUpper());
}

bool entroLimiti(const store::FormatoCampo& formato, const QString& valore) {
    // An empty or blank value is never tested against bounds.
    if (valore.trimmed().isEmpty())
        return true;
    switch (regolaFormato(formato.formatoIn).limiti) {
    case Limiti::Numerici:
        return entroLimitiNumerici(formato, valore);
    case Limiti::Date:
        return entroLimitiDate(formato, valore);
    case Limiti::Nessuno:
        break;
    }
    return true;
}

} // namespace editors
