#pragma once

#include "cu/RigaDati.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace cu {

class ScrittoreCU;
struct StatoImportazione;

// The payee register sheet (quadro DA) of a certification, written once per fiscal code, and
// the run values taken from the branch and transcoding tables.
class AnagraficaCU {
public:
    AnagraficaCU(db::Connection& working, base::Ui& ui, StatoImportazione& stato);

    // True when the payee already has a DA sheet, typed or imported.
    bool AnagraficaPresenteDA(ScrittoreCU& scrittore, int erogante, const QString& codFisc);
    // Employee-income variant: the current employee of the state, for the fiscal code of the
    // writer.
    void ImportaAnagrafica(ScrittoreCU& scrittore);
    // Self-employment variant, with the register remembered before.
    void ImportaAnagrafica(ScrittoreCU& scrittore, int percipiente, const QString& codFisc,
                           const QString& causale);
    // The self-employed register of an import, `righe` in register-number order: a code
    // names the first row that has it as LA1 or LA12. An import does not change it.
    void RicordaRegistroLA(const QList<RigaDati>& righe);
    // MatricolaINPS, contract level and INAIL position of the current employee.
    void CaricaAltriDati();

    // The address row valid on the date that `tipo` derives from `data`: 1 = 1 January of
    // its year, 2 = the date, 3 = 1 January of the previous year, 4 = 31 December of the
    // previous year, 5 = 1 January of the next year.
    RigaDati EstraiIndirizzo(int erogante, int dipendente, int tipo, const QDate& data);
    // The addresses of a whole agent are read once (see EstraiIndirizzo); they are read
    // again after this, for the next agent or run.
    void DimenticaIndirizzi() { m_indirizzi.reset(); }

    // The INPS number as the certification writes it: the last two characters dropped, ten
    // characters at most, zeros in front up to ten.
    static QString matricolaDieciCifre(const QString& main);

private:
    void bloccoErogante(ScrittoreCU& scrittore);
    void importaLD(ScrittoreCU& scrittore);
    void importaLA(ScrittoreCU& scrittore, const QString& codFisc, const QString& causale);
    // `colonna` of the agent's branch `filiale` in the branch register; the head office's
    // value when the code is 0, and after the warning "Filiale: n" + `avviso` when the register
    // has no such branch.
    QString valoreFiliale(int filiale, const QString& colonna, const QString& avviso);

    // The address history of every employee of one agent, latest start first; empty when a
    // date of the agent's rows does not read as one (the procedure then decides).
    struct Indirizzi {
        int erogante = 0;
        bool leggibili = true;
        QHash<int, QList<std::pair<RigaDati, std::pair<QDate, QDate>>>> perDipendente;
    };
    const Indirizzi& indirizzi(int erogante);
    // The register row of a self-employed payee named by fiscal code (LA1) or by the code the
    // certification gives (LA12), from the register remembered by RicordaRegistroLA.
    const RigaDati* percipienteLA(const QString& codice) const;
    // The cadastral code of a municipality of birth, asked of the register once a run: the
    // self-employed of an office are born in a few hundred places.
    QString codiceComune(const QString& comune, const QString& provincia);

    db::Connection& m_working;
    base::Ui& m_ui;
    StatoImportazione& m_stato;
    std::optional<Indirizzi> m_indirizzi;
    QHash<QString, RigaDati> m_registroLA; // by trimmed LA1 and LA12
    QHash<std::pair<QString, QString>, QString> m_codiciComuni;
};

} // namespace cu
