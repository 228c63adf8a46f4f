#pragma once

#include "base/Importo.h"
#include "editors/RegoleValori.h"

#include <QList>
#include <QString>

namespace controlli {

// A value read from a file or from the store, as the store writes it ("1.234,56",
// "31/12/2016", "/"), with where it was: the module (sheet) and, in a file, the record.
struct CampoLetto {
    CampoLetto() = default;
    CampoLetto(QString codice_, QString valore_, int modulo_ = 0, int record_ = 0)
        : codice(std::move(codice_)), valore(std::move(valore_)), modulo(modulo_), record(record_) {
    }

    QString codice;
    QString valore;
    int modulo = 0;
    int record = 0;
    // The field's input format (FormatoIn) and value rules, set by the examination.
    QString formato;
    QList<const editors::RegolaValore*> regole;
};

// What a group of rules looks at.
enum class Ambito {
    File,           // the head of a file: the supplier
    Erogante,       // an agent's frontispiece
    Certificazione, // one payee's certification in one agent's CU
    Quadro,         // a module of a quadro that is not a certification (CT, ST, SV, ...)
    Confronto       // an agent's totals of the 770 and of the CU side by side
};

// One thing the checks look at, the same whether it comes from a file or from the store.
struct Soggetto {
    Ambito ambito = Ambito::Quadro;
    // The agent as the report names it, and its fiscal code.
    QString erogante;
    QString codiceFiscaleErogante;
    // The payee's fiscal code, as written.
    QString percipiente;
    // A certification: 'D' payee data only, 'G' employee income, 'H' self-employment.
    char specie = ' ';
    // The key of the format table its fields are read with ("LDC", "BAO", "ST"); for a 770
    // quadro module the key of each field is its own quadro.
    QString formati;
    int record = 0;
    QList<CampoLetto> campi;
    // Fiscal codes written outside the fields: the head's agent, payee or supplier, named by
    // where they are ("pos. 26-41").
    QList<CampoLetto> codiciFiscali;

    // The first value of a field; nullptr when the field is not there.
    const CampoLetto* campo(const QString& codice) const;
    // The modules that hold at least one field, in ascending order.
    QList<int> moduli() const;
    // The amount of a field in one module; zero when the field is missing or not a number.
    base::Importo importo(const QString& codice, int modulo) const;
};

} // namespace controlli
