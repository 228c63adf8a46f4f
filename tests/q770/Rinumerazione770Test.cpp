// Row and sheet renumbering of ST and SV, on SQLite and PostgreSQL.
#include "QStringPrinter.h"
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "store/clsDati.h"
#include "support/TestBackend.h"

#include <QMap>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace store;

namespace {

using Posto = std::pair<int, int>; // (Modulo, Bis)

constexpr int kErogante = 7;

class Rinumerazione770Test : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    std::unique_ptr<db::Connection> working = backend.open(db::names::Cud);
    base::ScriptedUi ui;
    clsDati dati{*working, ui};

    // One field of a row, its value naming the place it was written at ("m.b").
    void riga(int modulo, int bis, const QString& colonna = QStringLiteral("001"),
              const QString& quadro = QStringLiteral("ST"), int erogante = kErogante) {
        FieldValue v;
        v.bis = bis;
        v.campo = quadro + QStringLiteral("%1").arg(bis, 3, 10, QLatin1Char('0')) + colonna;
        v.valore = QStringLiteral("%1.%2").arg(modulo).arg(bis);
        if (colonna != QLatin1String("001"))
            v.valore += QLatin1Char('/') + colonna;
        dati.NuovoFoglio(erogante, modulo, v);
    }
    void righe(int modulo, int from, int to) {
        for (int bis = from; bis <= to; ++bis)
            riga(modulo, bis);
    }

    // Where each original row stands now: value "m.b" -> (Modulo, Bis). Also checks that
    // every field code carries its own row.
    QMap<QString, Posto> posti(const QString& quadro = QStringLiteral("ST"),
                               int erogante = kErogante) {
        QMap<QString, Posto> result;
        QSqlQuery q = working->query(QStringLiteral("SELECT Modulo, Bis, Campo, Valore FROM "
                                                    "MOD_770 WHERE CodErogante = ? AND ") +
                                         working->dialect().left(QStringLiteral("Campo"), 2) +
                                         QStringLiteral(" = ?"),
                                     {erogante, quadro});
        while (q.next()) {
            const int bis = q.value(1).toInt();
            const QString campo = q.value(2).toString();
            EXPECT_EQ(campo.mid(2, 3), QStringLiteral("%1").arg(bis, 3, 10, QLatin1Char('0')))
                << campo.toStdString();
            result[q.value(3).toString()] = {q.value(0).toInt(), bis};
        }
        return result;
    }
    QString campoOf(const QString& valore) {
        return working
            ->scalar(QStringLiteral("SELECT Campo FROM MOD_770 WHERE Valore = ?"), {valore})
            .toString();
    }
};

struct Atteso {
    const char* valore; // the original place
    Posto posto;        // where it must be now
};

void expectPlaces(const QMap<QString, Posto>& posti, std::initializer_list<Atteso> attesi,
                  const char* what) {
    for (const Atteso& a : attesi) {
        ASSERT_TRUE(posti.contains(QString::fromLatin1(a.valore))) << what << " " << a.valore;
        EXPECT_EQ(posti.value(QString::fromLatin1(a.valore)), a.posto) << what << " " << a.valore;
    }
}

TEST_F(Rinumerazione770Test, InsertingRowsPushesThemAcrossSheetsInTheirChain) {
    // Sheet 1 full in both chains, sheet 2 with a full first chain and row 14.
    righe(1, 1, 25);
    righe(2, 1, 13);
    riga(2, 14);
    riga(1, 5, QStringLiteral("001A"));
    ASSERT_TRUE(dati.InserisciRiga(kErogante, 1, 4, QStringLiteral("ST")));
    EXPECT_EQ(campoOf(QStringLiteral("1.5/001A")), QStringLiteral("ST006001A"));
    ASSERT_TRUE(dati.EliminaRiga(kErogante, 1, 4, QStringLiteral("ST")));
    EXPECT_EQ(campoOf(QStringLiteral("1.5/001A")), QStringLiteral("ST005001A"));
    ASSERT_TRUE(dati.InserisciRiga(kErogante, 1, 13, QStringLiteral("ST")));
    auto after = posti();
    expectPlaces(after,
                 {{"1.1", {1, 1}}, // headers keep their place
                  {"2.1", {2, 1}},
                  {"1.12", {1, 12}}, // above the insertion nothing moves
                  {"1.13", {2, 2}},  // old row 13 starts sheet 2
                  {"2.2", {2, 3}},
                  {"2.12", {2, 13}},
                  {"2.13", {3, 2}},  // and sheet 2's row 13 continues on sheet 3
                  {"1.14", {1, 14}}, // the second chain is untouched
                  {"1.25", {1, 25}},
                  {"2.14", {2, 14}}},
                 "row 13 of sheet 1");
    EXPECT_EQ(after.size(), 25 + 14 + 1);
    EXPECT_FALSE(working
                     ->scalar(QStringLiteral("SELECT Valore FROM MOD_770 WHERE Modulo = 1 AND "
                                             "Bis = 13"))
                     .isValid()); // the new row is left for the editor

    ASSERT_TRUE(dati.InserisciRiga(kErogante, 2, 20, QStringLiteral("ST")));
    expectPlaces(posti(), {{"2.14", {2, 14}}}, "row 20 of sheet 2, above its rows");

    ASSERT_TRUE(dati.InserisciRiga(kErogante, 1, 20, QStringLiteral("ST")));
    expectPlaces(posti(),
                 {{"1.19", {1, 19}},
                  {"1.20", {1, 21}},
                  {"1.24", {1, 25}},
                  {"1.25", {2, 14}}, // old row 25 opens the second chain of sheet 2
                  {"2.14", {2, 15}},
                  {"1.5", {1, 5}}}, // the first chain was left alone
                 "row 20 of sheet 1");
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(Rinumerazione770Test, InsertingAtTheLastSheetOpensANewOne) {
    righe(1, 1, 1);
    righe(1, 14, 25);
    ASSERT_TRUE(dati.InserisciRiga(kErogante, 1, 20, QStringLiteral("ST")));
    expectPlaces(posti(), {{"1.19", {1, 19}}, {"1.20", {1, 21}}, {"1.25", {2, 14}}},
                 "last sheet full");
}

TEST_F(Rinumerazione770Test, DeletingRowsPullsThemBackAcrossSheets) {
    righe(1, 1, 25);
    righe(2, 1, 4);
    righe(2, 14, 16);
    riga(1, 20, QStringLiteral("001A"));
    ASSERT_TRUE(dati.EliminaRiga(kErogante, 1, 14, QStringLiteral("ST")));
    auto after = posti();
    EXPECT_FALSE(after.contains(QStringLiteral("1.14")));
    expectPlaces(after,
                 {{"1.15", {1, 14}},
                  {"1.25", {1, 24}},
                  {"2.14", {1, 25}}, // the next sheet's row 14 closes sheet 1
                  {"2.15", {2, 14}},
                  {"2.16", {2, 15}},
                  {"1.1", {1, 1}},
                  {"2.1", {2, 1}},
                  {"1.13", {1, 13}},
                  {"2.2", {2, 2}}},
                 "row 14 of sheet 1");
    EXPECT_EQ(campoOf(QStringLiteral("1.20/001A")), QStringLiteral("ST019001A"));

    ASSERT_TRUE(dati.EliminaRiga(kErogante, 1, 5, QStringLiteral("ST")));
    after = posti();
    EXPECT_FALSE(after.contains(QStringLiteral("1.5")));
    expectPlaces(after,
                 {{"1.4", {1, 4}},
                  {"1.6", {1, 5}},
                  {"1.13", {1, 12}},
                  {"2.2", {1, 13}}, // row 2 of sheet 2 closes the first chain of sheet 1
                  {"2.3", {2, 2}},
                  {"2.4", {2, 3}},
                  {"2.1", {2, 1}}, // headers stay
                  {"1.1", {1, 1}},
                  {"2.15", {2, 14}}}, // the second chain is untouched
                 "row 5 of sheet 1");
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(Rinumerazione770Test, OnlyTheAgentsQuadroAndTipoMove) {
    righe(1, 1, 5);
    riga(1, 3, QStringLiteral("001"), QStringLiteral("SV"));
    riga(1, 3, QStringLiteral("001"), QStringLiteral("ST"), kErogante + 1);
    ASSERT_TRUE(dati.InserisciRiga(kErogante, 1, 2, QStringLiteral("ST")));
    ASSERT_TRUE(dati.InserisciRiga(kErogante, 1, 2, QStringLiteral("ST"), QStringLiteral("O")));
    expectPlaces(posti(), {{"1.2", {1, 3}}, {"1.5", {1, 6}}}, "ST");
    expectPlaces(posti(QStringLiteral("SV")), {{"1.3", {1, 3}}}, "SV");
    expectPlaces(posti(QStringLiteral("ST"), kErogante + 1), {{"1.3", {1, 3}}}, "other agent");
}

TEST_F(Rinumerazione770Test, AFailingRowOperationLeavesNothingHalfDone) {
    righe(1, 1, 25);
    // A row whose code disagrees with its row: the final code rewrite meets the true row
    // 20, after the moves had already run.
    FieldValue stray;
    stray.bis = 20;
    stray.campo = QStringLiteral("ST021001");
    stray.valore = QStringLiteral("stray");
    dati.NuovoFoglio(kErogante, 1, stray);
    EXPECT_FALSE(dati.EliminaRiga(kErogante, 1, 5, QStringLiteral("ST")));
    EXPECT_TRUE(dati.failed());
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.contains(
        QStringLiteral("in procedure EliminaRiga of Modulo di classe clsDati")));
    EXPECT_EQ(working->scalar(QStringLiteral("SELECT COUNT(*) FROM MOD_770")).toInt(), 26);
    EXPECT_EQ(campoOf(QStringLiteral("1.5")), QStringLiteral("ST005001"));
    EXPECT_EQ(campoOf(QStringLiteral("1.25")), QStringLiteral("ST025001"));
}

TEST_F(Rinumerazione770Test, SheetInsertAndRenumberAfterDelete) {
    // Later sheets written first, so that rows are not read in sheet order.
    for (int modulo : {3, 2, 1})
        righe(modulo, 1, 3);
    ASSERT_TRUE(dati.InserisciRecord(kErogante, QStringLiteral("ST"), 1));
    auto after = posti();
    expectPlaces(after, {{"1.2", {2, 2}}, {"2.2", {3, 2}}, {"3.3", {4, 3}}}, "insert at 1");
    EXPECT_EQ(
        working->scalar(QStringLiteral("SELECT COUNT(*) FROM MOD_770 WHERE Modulo = 1")).toInt(),
        0);

    // Sheet 2 (the old sheet 1) goes; the later ones close the gap.
    DeleteSelection770 sheet;
    sheet.modulo = 2;
    sheet.noBis = true;
    sheet.quadro = QStringLiteral("ST");
    dati.Delete(kErogante, sheet);
    ASSERT_TRUE(dati.RinumeraRecordElimina(kErogante, QStringLiteral("ST"), 2));
    after = posti();
    expectPlaces(after, {{"2.2", {2, 2}}, {"3.3", {3, 3}}}, "renumber after delete");
    EXPECT_FALSE(after.contains(QStringLiteral("1.2")));
    EXPECT_TRUE(ui.messages().isEmpty());
}

} // namespace
