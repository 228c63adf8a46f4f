/*
 * Test fixture for the F24 and 770 import tests. It opens a working and a general database from a
 * TestBackend and builds an astImportazioni over them with a scripted UI. The helpers write F24
 * form heads and lines for agent kErogante, optionally into another database's tables, and read
 * back the MOD_770 rows the imports produce. Linea carries one line as text, and linea() binds it
 * in column order. The members depend on one another in declaration order: the backend first, then
 * the connections opened from it, then the imports built on those.
 */
#pragma once

#include "QStringPrinter.h"
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "q770/astImportazioni.h"
#include "support/TestBackend.h"

#include <QDate>
#include <gtest/gtest.h>

// One F24 line as the tests write it; amounts as database text.
struct Linea {
    // Amounts default to "0", the ravvedimento flag to 0 and Core to empty. Core is only written
    // for F_F24Regioni.
    Linea(QString peri_, const char* cotr_, const char* anno_, const char* rite_ = "0",
          const char* imde_ = "0", const char* imcr_ = "0", int ravve_ = 0, const char* core_ = "")
        : peri(std::move(peri_)), cotr(QString::fromLatin1(cotr_)),
          anno(QString::fromLatin1(anno_)), rite(QString::fromLatin1(rite_)),
          imde(QString::fromLatin1(imde_)), imcr(QString::fromLatin1(imcr_)), ravve(ravve_),
          core(QString::fromLatin1(core_)) {}
    QString peri;
    QString cotr;
    QString anno;
    QString rite;
    QString imde;
    QString imcr;
    int ravve;
    QString core;
};

// A working database with the F24 forms of one agent written line by line, and the rows the
// imports make read back by field code.
class F24Fixture : public ::testing::Test {
protected:
    static constexpr int kErogante = 3;
    static inline const QString kCfsi = QStringLiteral("01234567897");

    // Declared before working and general, which are initialised from it. Members initialise in
    // declaration order, so moving it below them would open the connections from an unconstructed
    // backend.
    testsupport::TestBackend backend;
    std::unique_ptr<db::Connection> working = backend.open(db::names::Cud);
    std::unique_ptr<db::Connection> general = backend.open(db::names::Generale);
    base::ScriptedUi ui;
    // Takes references to the connections and the UI above, so it must stay declared after them.
    q770::astImportazioni importazioni{*working, *general, ui};

    // The form of a period, paid on the 16th of the next month.
    void modulo(const QString& peri, const QString& database = db::names::Cud) {
        // PERI is "YYYYMM". For example, "201703" gives 16 March 2017, and DaVe is stored as 16
        // April 2017.
        const QDate period(peri.left(4).toInt(), peri.mid(4, 2).toInt(), 16);
        working->execute(QStringLiteral("INSERT INTO ") +
                             working->table(database, QStringLiteral("F_F24Gen")) +
                             QStringLiteral(" (CodErogante, PERI, DaVe) VALUES (?, ?, ?)"),
                         {kErogante, peri, period.addMonths(1)});
    }

    void linea(const QString& table, const Linea& l, const QString& database = db::names::Cud) {
        // Only the regions table has the Core column, so it binds 12 values where the other tables
        // bind 11.
        const bool regioni = table == QLatin1String("F_F24Regioni");
        // Rest, Cred and Inte are always written as "0".
        working->execute(
            QStringLiteral("INSERT INTO ") + working->table(database, table) +
                QStringLiteral(" (CodErogante, PERI, Cotr, Anno, Rite, Imde, Imcr, Rest, Cred, "
                               "Inte, Ravve") +
                (regioni ? QStringLiteral(", Core) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                         : QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")),
            QVariantList{kErogante, l.peri, l.cotr, l.anno, l.rite, l.imde, l.imcr,
                         QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"), l.ravve} +
                (regioni ? QVariantList{l.core} : QVariantList{}));
    }
    void erario(const Linea& l, const QString& database = db::names::Cud) {
        linea(QStringLiteral("F_F24Erario"), l, database);
    }

    // The agent's CFSI in the frontispiece.
    void frontespizio() {
        // Writes BA001200 with tipo "O" through clsDati, so the imports find the CFSI the same way
        // the program stores it.
        store::clsDati dati(*working, ui);
        store::FieldValue v;
        v.tipo = QStringLiteral("O");
        v.campo = QStringLiteral("BA001200");
        v.valore = kCfsi;
        dati.AddnewRecB(kErogante, v);
    }

    // The value of a field of a sheet; "-" when there is no such row.
    QString valore(int modulo, const QString& campo) {
        const QVariant v = working->scalar(
            QStringLiteral("SELECT Valore FROM MOD_770 WHERE CodErogante = ? AND Modulo = ? AND "
                           "Campo = ?"),
            {kErogante, modulo, campo});
        // The "-" keeps a missing row distinct from a stored empty value.
        return v.isValid() ? db::nzText(v) : QStringLiteral("-");
    }
    // Counts rows whose Campo starts with the two letters given, as "ST" matching "ST002002". The
    // left-substring SQL comes from the connection's dialect, so the query fits any backend.
    int righe(const QString& quadro) {
        return working
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM MOD_770 WHERE ") +
                         working->dialect().left(QStringLiteral("Campo"), 2) +
                         QStringLiteral(" = ?"),
                     {quadro})
            .toInt();
    }
};
