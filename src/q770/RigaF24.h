#pragma once

#include "base/Importo.h"

#include <QDate>
#include <QString>

namespace q770 {

// One tribute line of an F24 form (or, for quadro SV, the sum of a group of lines), read
// exactly: null amounts are 0, a null tribute code is "XXX".
struct RigaF24 {
    QString peri;       // form period "YYYYMM"
    QString cotr;       // tribute code
    QString anno;       // reference year, or month and year
    QString core;       // region code (regional lines)
    QDate dave;         // payment date of the form
    bool ravve = false; // late payment
    base::Importo rite;
    base::Importo imde;
    base::Importo imcr;
    base::Importo rest;
    base::Importo cred;
    base::Importo inte;

    // The ordering text of the form period, "MM/YYYY" as the forms are listed.
    QString ordinePeriodo() const { return peri.mid(4, 2) + QLatin1Char('/') + peri.left(4); }

    // Column 010 of ST and SV: "S" for a surcharge line of the income year (3795 counts only
    // in SV).
    QString colonna010(bool conCodice3795) const;

    // An amount as the ST and SV rows store it: rounded to cents, Italian form.
    static QString testoImporto(const base::Importo& value);
};

} // namespace q770
