#pragma once

#include <QString>
#include <QStringList>

namespace base {
class Ui;
}

namespace cu {

class ScrittoreCU;
struct StatoImportazione;

// The annotations of an employee-income certification: the texts (VerificaNote, into the
// buffer of the import state) and the list of their codes (VerificaNoteCodici).
class GeneratoreNote {
public:
    GeneratoreNote(StatoImportazione& stato, base::Ui& ui);

    // The 47 annotation codes in the order of the code fields.
    static const QStringList& codici();

    // True empties the buffer; False builds the lines from the payroll values (and, for an
    // heir, turns the values to the heir).
    void VerificaNote(bool azzera);
    // Writes DN001001, DN001002, ... on sheet `numero`; returns the codes written, joined.
    QString VerificaNoteCodici(ScrittoreCU& scrittore, int numero);

    // True when the regional and municipal surcharges were withheld in full (AL).
    bool addizionaliTrattenute() const;

private:
    void costruisci();
    void aggiungi(const QString& line);
    QString importo(int code) const;
    QString allineato(int code) const;
    bool dipendenteOrdinario() const;
    void erede();

    StatoImportazione& m_stato;
    base::Ui& m_ui;
};

} // namespace cu
