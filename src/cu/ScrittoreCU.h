#pragma once

#include <QString>

namespace store {
class clsDatiCU;
}

namespace cu {

// Writes the imported rows of one certification (Tipo "C", Importa 1, Bis 0) through the
// field store and counts the writes that failed; an empty value writes nothing.
class ScrittoreCU {
public:
    ScrittoreCU(store::clsDatiCU& store, int erogante);

    void cambiaErogante(int erogante) { m_erogante = erogante; }
    // The payee of the rows written from now on.
    void percipiente(const QString& codFisc, int codDipendente);
    const QString& codFisc() const { return m_codFisc; }

    void scrivi(int modulo, const QString& campo, const QString& valore, const QString& note = {});
    // The annotation row DN001100: no value, the text in `Note`.
    void scriviNota(int modulo, const QString& note);
    int errori() const { return m_errori; }
    void azzeraErrori() { m_errori = 0; }

    store::clsDatiCU& store() { return m_store; }

private:
    void aggiungi(int modulo, const QString& campo, const QString& valore, const QString& note,
                  bool forza);

    store::clsDatiCU& m_store;
    int m_erogante;
    QString m_codFisc;
    int m_codDipendente = 0;
    int m_errori = 0;
};

} // namespace cu
