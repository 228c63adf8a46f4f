#pragma once

#include "base/DataFolder.h"
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "db/Seed.h"
#include "editors/EditorCU.h"
#include "store/clsDatiCU.h"
#include "support/TestBackend.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

// A fresh office with the program's format table, agent 1, and helpers to write the rows an
// import would have written and to read MOD_CU and the event register back.
class EditorFixture : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    std::unique_ptr<db::Connection> working = backend.open(db::names::Cud);
    std::unique_ptr<db::Connection> general = backend.open(db::names::Generale);
    base::ScriptedUi ui{base::Ui::Answer::No};
    editors::ContestoEditor contesto{*working, *general, ui, 5, 1};

    static inline const QString kCf = QStringLiteral("RSSMRA80A01H501U");

    void SetUp() override { db::loadFormatTable(*general, base::programDataFolder()); }

    // Writes the rows of one sheet of `cf`: field code, value (an import's rows when
    // `importa`).
    void foglio(int modulo, std::initializer_list<std::pair<const char*, const char*>> righe,
                bool importa = true, const QString& cf = kCf) {
        store::clsDatiCU dati(*working, ui);
        for (const auto& [campo, valore] : righe) {
            store::FieldValue v;
            v.tipo = store::kTipoCU;
            v.campo = QString::fromLatin1(campo);
            v.valore = QString::fromLatin1(valore);
            v.payee = cf;
            v.codDipendente = 42;
            v.importa = importa;
            v.forzaCreazione = true;
            dati.Addnew(1, modulo, v);
        }
    }
    // The value of a field on a sheet; "<none>" when there is no row.
    QString valore(const QString& campo, int modulo = 1) {
        const QVariant v = working->scalar(
            "SELECT Valore FROM MOD_CU WHERE Campo = ? AND Modulo = ? AND Tipo = 'C'",
            {campo, modulo});
        return v.isValid() ? db::nzText(v) : QStringLiteral("<none>");
    }
    int righe(const QString& where = QStringLiteral("1 = 1")) {
        return working->scalar("SELECT COUNT(*) FROM MOD_CU WHERE " + where).toInt();
    }
    // The descriptions of the register's events of one code, sorted.
    QStringList eventi(int evento) {
        QStringList descrizioni;
        QSqlQuery q = general->query(
            "SELECT Descrizione FROM A_RegistroEventi WHERE Evento = ? ORDER BY Descrizione",
            {evento});
        while (q.next())
            descrizioni << q.value(0).toString();
        return descrizioni;
    }
};
