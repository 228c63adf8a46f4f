#pragma once

#include "base/Importo.h"

#include <QHash>
#include <QString>
#include <array>

namespace cu {

// The payroll values of one employee: one typed slot per payroll item code from 101 to 3000.
// The vector is reused from one employee to the next; prepara() resets it.
class ValoriDP {
public:
    static constexpr int kPrimo = 101;
    static constexpr int kUltimo = 3000;
    static constexpr int kSlot = kUltimo - kPrimo + 1;

    enum class Tipo : char { Numero = 'N', Testo = 'C', Data = 'D' };

    ValoriDP();

    static bool valido(int code) { return code >= kPrimo && code <= kUltimo; }

    // Empties every slot with the type of its code range; codes above 2000 take the type of
    // `tipiOltre2000` ("C" and "D" are texts, anything else or nothing a number).
    void prepara(const QHash<int, QString>& tipiOltre2000);

    Tipo tipo(int code) const { return slot(code).tipo; }
    // The number of a numeric slot; zero for a text slot.
    const base::Importo& numero(int code) const { return slot(code).numero; }
    // The text of a text or date slot; a number as its plain Italian text ("1234,5").
    QString testo(int code) const;
    // Set: a number other than 0, a text other than the empty one.
    bool impostato(int code) const;
    // A numeric slot equal to `value`.
    bool uguale(int code, long long value) const;
    // The text of the slot, trimmed, equals `value`.
    bool testoUguale(int code, const QString& value) const;
    // Formatted with a mask ("#,##0.00", "0"); a text slot goes through the mask as text.
    QString formattato(int code, const QString& mask) const;

    void impostaNumero(int code, const base::Importo& value);
    void impostaTesto(int code, const QString& value);

private:
    struct Slot {
        Tipo tipo = Tipo::Numero;
        base::Importo numero;
        QString testo;
    };
    const Slot& slot(int code) const;
    Slot& slot(int code);

    std::array<Slot, kSlot> m_slot;
};

} // namespace cu
