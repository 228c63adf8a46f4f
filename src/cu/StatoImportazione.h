#pragma once

#include "cu/RigaDati.h"
#include "cu/ValoriDP.h"

#include <QHash>
#include <array>

namespace cu {

// The amount format of the certifications ("sForm1") and of whole numbers ("sForm2").
inline const QString kFormatoImporti = QStringLiteral("#,##0.00");
inline const QString kFormatoInteri = QStringLiteral("#,##0");
// The return year and the income year, as the texts of the annotations use them.
inline const QString kAnnoDichiarazione = QStringLiteral("2017");
inline const QString kAnnoRedditi = QStringLiteral("2016");
// A ticked box.
inline const QString kSpunta = QStringLiteral("/");

// What the procedures of one CU import share while they work on one employee: the agent,
// the employee's register row and payroll values, the heir flag, the annotation buffer and
// the numbers taken from the branch register.
struct StatoImportazione {
    static constexpr int kMaxAnnotazioni = 100;

    int CodErogante = 0;
    int CodDipendente = 0;
    bool Erede = false;
    // Lines 1 to 100; index 0 is never used.
    std::array<QString, kMaxAnnotazioni + 1> Annotazioni;
    // The next free line of Annotazioni.
    int prossimaNota = 1;
    QString MatricolaINPS;
    QString livelloContratto;
    QString posizioneInail;
    QString formatoImporti = kFormatoImporti;
    // Run-time errors that a procedure reported and the run must know of.
    int errori = 0;

    RigaDati erogante;                    // the agent's row of G_AnaErog
    RigaDati registro;                    // the employee's row of z_AnaDP
    QHash<QString, QString> trascodifica; // IDLi -> Deli of the agent
    QHash<int, RigaDati> filiali;         // the agent's branches by Codice
    ValoriDP valori;

    void AzzeraNote() {
        for (QString& line : Annotazioni)
            line.clear();
        prossimaNota = 1;
    }
};

} // namespace cu
