/*
 * Keeps an employee's payroll values in a fixed array indexed by code minus 101. Each slot holds a
 * number or a text, according to the type prepara gives it. The getters and setters convert when a
 * call's kind differs from the slot's type. A code outside 101 to 3000 throws run-time error 9
 * from slot().
 */
#include "cu/ValoriDP.h"

#include "base/ErrorReport.h"
#include "base/ItalianFormat.h"

namespace cu {

namespace {

// The run-time error of an index out of the vector.
constexpr int kSubscriptOutOfRange = 9;

// Only the letters C and D, after trimming and upper-casing, select text or date. The empty text
// and any other letter give a number.
ValoriDP::Tipo tipoDefinito(const QString& definizione) {
    const QString t = definizione.trimmed().toUpper();
    if (t == QLatin1String("C"))
        return ValoriDP::Tipo::Testo;
    if (t == QLatin1String("D"))
        return ValoriDP::Tipo::Data;
    return ValoriDP::Tipo::Numero;
}

} // namespace

ValoriDP::ValoriDP() {
    prepara({});
}

void ValoriDP::prepara(const QHash<int, QString>& tipiOltre2000) {
    // The code ranges are: 101–250 text, 251–300 date, 301–2000 number, and 2001–3000 from the
    // given definitions. Code 1065, for instance, is numeric.
    for (int code = kPrimo; code <= kUltimo; ++code) {
        Slot& s = m_slot[std::size_t(code - kPrimo)];
        if (code <= 250)
            s.tipo = Tipo::Testo;
        else if (code <= 300)
            s.tipo = Tipo::Data;
        else if (code <= 2000)
            s.tipo = Tipo::Numero;
        else
            s.tipo = tipoDefinito(tipiOltre2000.value(code));
        // Both parts are emptied whatever the type, so a slot reused from the previous employee
        // keeps no old value.
        s.numero = base::Importo();
        s.testo.clear();
    }
}

const ValoriDP::Slot& ValoriDP::slot(int code) const {
    if (!valido(code))
        throw base::AppError(kSubscriptOutOfRange, QStringLiteral("Subscript out of range"));
    return m_slot[std::size_t(code - kPrimo)];
}

ValoriDP::Slot& ValoriDP::slot(int code) {
    // The non-const overload reuses the const range check. The cast removes only the const added
    // by as_const on an object that is not const.
    return const_cast<Slot&>(std::as_const(*this).slot(code));
}

QString ValoriDP::testo(int code) const {
    const Slot& s = slot(code);
    if (s.tipo == Tipo::Numero)
        return base::formatImporto(s.numero, QString());
    return s.testo;
}

bool ValoriDP::impostato(int code) const {
    const Slot& s = slot(code);
    // A numeric slot holding zero counts as not set.
    return s.tipo == Tipo::Numero ? !s.numero.isZero() : !s.testo.isEmpty();
}

bool ValoriDP::uguale(int code, long long value) const {
    const Slot& s = slot(code);
    if (s.tipo == Tipo::Numero)
        return s.numero == base::Importo(value);
    // A text slot is compared by parsing its trimmed text as a number; a text that is not a number
    // is never equal.
    const auto n = base::parseNumberText(s.testo.trimmed());
    return n && *n == base::Importo(value);
}

bool ValoriDP::testoUguale(int code, const QString& value) const {
    return testo(code).trimmed() == value;
}

QString ValoriDP::formattato(int code, const QString& mask) const {
    const Slot& s = slot(code);
    if (s.tipo == Tipo::Numero)
        return base::formatImporto(s.numero, mask);
    return base::formatMask(s.testo, mask);
}

void ValoriDP::impostaNumero(int code, const base::Importo& value) {
    Slot& s = slot(code);
    if (s.tipo == Tipo::Numero)
        s.numero = value;
    else
        s.testo = value.isZero() ? QString() : base::formatImporto(value, QString());
}

void ValoriDP::impostaTesto(int code, const QString& value) {
    Slot& s = slot(code);
    if (s.tipo == Tipo::Numero)
        s.numero = base::parseNumberText(value.trimmed()).value_or(base::Importo());
    else
        s.testo = value;
}

} // namespace cu
