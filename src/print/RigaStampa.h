#pragma once

#include <QMap>
#include <QString>
#include <QVariant>

namespace print {

// The highest value column of the print buffer ("TMP400"): every print column of the format
// table fits, the widest quadro (ST, 385 fields) included, and so do the labels of a sheet.
constexpr int kUltimaColonna = 400;

// One row of the print buffer W_TmpStampa: one printed page of a form, or one line of a list.
// Codes of 0 are absent (written as null); `n10` of -1 is absent.
struct RigaStampa {
    int codErogante = 0;
    int codDipendente = 0;
    int modello = 0;
    int quadro = 0;
    int pagina = 0;
    QMap<int, QString> valori;  // column number (1 for "TMP001") -> printable text
    QString n01, n02, n03, n04; // sort keys and numeric values, as decimal text
    int n10 = -1;

    QString valore(int colonna) const { return valori.value(colonna); }
    // "TMP001" for 1.
    static QString nomeColonna(int colonna);
};

// A stored date (a date or its ISO text) as printed, "31/12/2016"; empty for none.
QString testoData(const QVariant& valore);

} // namespace print
