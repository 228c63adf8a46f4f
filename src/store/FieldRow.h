#pragma once

#include <QList>
#include <QString>
#include <QVariantList>

namespace store {

// The return year of every row this system writes and reads.
constexpr int kAnno = 2017;
// The income year, and the year of the previous return kept in the historical database.
constexpr int kAnnoPrecedente = 2016;
// `AnnoMese` of the previous year's historical copy: the year followed by "40".
QString annoMesePrecedente();

// One row of MOD_CU or MOD_770. `payee` is `CodFisc` (MOD_CU) or `CFSI` (MOD_770).
struct FieldRow {
    int anno = kAnno;
    int codErogante = 0;
    QString payee;
    int modulo = 0;
    int bis = 0;
    QString tipo;
    bool tipoIsNull = false;
    QString campo;
    QString valore;
    int codDipendente = 0;
    bool importa = false;
    QString note;
};

// An extra condition of a read or delete ("Parametri"): SQL text written by the calling
// code, with "?" where the bound values go. Never built from the user's data.
struct Condition {
    QString sql;
    QVariantList values;
    bool isEmpty() const { return sql.trimmed().isEmpty(); }
};

// The value to write with Addnew/NuovoFoglio.
struct FieldValue {
    int bis = 0;
    QString tipo;
    QString campo;
    QString valore;
    int codDipendente = 0;
    bool importa = false;
    QString payee; // CFSI (MOD_770) or CodFisc (MOD_CU)
    bool forzaCreazione = false;
    QString note; // MOD_CU only
};

} // namespace store
