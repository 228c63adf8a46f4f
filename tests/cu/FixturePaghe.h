/*
 * Gives each test a fresh set of databases, with the working connection open on the certification
 * database. It also has helpers that write payroll rows (agents, employees, numeric and text
 * values) and that read single MOD_CU fields or count rows. The scripted UI answers No to every
 * question unless a test scripts other answers, so confirmations are refused by default. Helper
 * defaults can be overridden per call through the extra maps.
 */
#pragma once

#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "store/clsDatiCU.h"
#include "support/TestBackend.h"

#include <QVariantMap>
#include <gtest/gtest.h>
#include <ostream>

// Failures show texts as texts.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

// A fresh set of databases with small helpers to write payroll rows and read MOD_CU back.
class FixturePaghe : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    // Members are built in declaration order, so backend exists before it is asked to open the
    // connection.
    std::unique_ptr<db::Connection> working = backend.open(db::names::Cud);
    // With the default answer No, operations that ask for confirmation are refused unless a test
    // calls ui.script with Yes first.
    base::ScriptedUi ui{base::Ui::Answer::No};

    // The SQL has one "?" per column. QVariantMap keeps its keys sorted, and keys() and values()
    // follow that same order, so each value is bound to its own column name.
    void inserisci(const QString& table, const QVariantMap& columns) {
        QStringList marks;
        for (qsizetype i = 0; i < columns.size(); ++i)
            marks << QStringLiteral("?");
        working->execute(QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") +
                             columns.keys().join(QStringLiteral(", ")) +
                             QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", ")) +
                             QStringLiteral(")"),
                         columns.values());
    }
    // Writes to the same table as a normal run (z_NumDP_Ela). The agent defaults to 1, so the
    // tests pass it only for other agents.
    void numero(int dip, int dp, const QString& value, int erogante = 1) {
        inserisci(QStringLiteral("z_NumDP_Ela"), {{"CodErogante", erogante},
                                                  {"CodDipendente", dip},
                                                  {"CodDP", dp},
                                                  {"ValoreDP", value}});
    }
    void testo(int dip, int dp, const QString& value, int erogante = 1) {
        inserisci(QStringLiteral("z_TestiDP_Ela"), {{"CodErogante", erogante},
                                                    {"CodDipendente", dip},
                                                    {"CodDP", dp},
                                                    {"ValoreDP", value}});
    }
    void erogante(int code, const QVariantMap& extra = {}) {
        // Values in extra replace these defaults key by key (insert overwrites an existing key),
        // and new keys add columns.
        QVariantMap row{{"CodErogante", code},  {"Picf", "01234567890"},  {"Rags", "ALFA SRL"},
                        {"comf", "Roma"},       {"prof", "RM"},           {"capf", "00100"},
                        {"indf", "Via Roma 1"}, {"ntel", "061234567"},    {"emai", "a@b.it"},
                        {"atti", "ab12"},       {"Main", "123456789012"}, {"Mail", "PAT1"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row.insert(it.key(), it.value());
        inserisci(QStringLiteral("G_AnaErog"), row);
    }
    void dipendente(int code, const QVariantMap& extra = {}, int erogante = 1) {
        // The default Cofi is lower case and Cogd has blanks around it, so tests see the import
        // clean them. flst 1 marks the employee for restricted imports.
        QVariantMap row{{"CodErogante", erogante},
                        {"CodDipendente", code},
                        {"Cofi", "rssmra80a01h501u"},
                        {"Cogd", " Rossi "},
                        {"Nomd", "Mario"},
                        {"Cmna", "ROMA"},
                        {"Pvna", "RM"},
                        {"flst", 1}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            row.insert(it.key(), it.value());
        inserisci(QStringLiteral("z_AnaDP"), row);
    }
    // The value of a field of MOD_CU; "<none>" when there is no row.
    QString campo(const QString& code, int modulo = 1, const QString& cf = {}) {
        QString sql = QStringLiteral("SELECT Valore FROM MOD_CU WHERE Campo = ? AND Modulo = ?");
        QVariantList values{code, modulo};
        // Without a tax code, any row with this field and sheet may match, so the tests leave cf
        // out only when a single person is involved.
        if (!cf.isEmpty()) {
            sql += QStringLiteral(" AND CodFisc = ?");
            values << cf;
        }
        const QVariant v = working->scalar(sql, values);
        return v.isValid() ? db::nzText(v) : QStringLiteral("<none>");
    }
    int righe(const QString& where = QStringLiteral("1 = 1")) {
        // The where text is pasted into the SQL as it is. The default "1 = 1" counts every row.
        return working->scalar(QStringLiteral("SELECT COUNT(*) FROM MOD_CU WHERE ") + where)
            .toInt();
    }
};
