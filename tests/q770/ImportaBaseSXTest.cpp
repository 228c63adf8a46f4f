// The frontispiece from the registers and the previous year's return, the values carried
// from the previous SX, and the run over a selection of agents.
#include "F24Fixture.h"

#include "base/ItalianFormat.h"
#include "q770/Importazione770.h"

namespace {

// Helpers that seed the registers and the historical return, and read back what the import wrote.
class ImportaBaseSXTest : public F24Fixture {
protected:
    // Writes one register row with fixed personal and company data. In the Storico database the
    // row also takes the previous AnnoMese, so it has one more column and one more value than the
    // sixteen used elsewhere.
    void anagrafica(int erogante, const QString& picf, const QString& database = db::names::Cud) {
        const bool storico = database == db::names::Storico;
        working->execute(
            QStringLiteral("INSERT INTO ") + working->table(database, QStringLiteral("G_AnaErog")) +
                QStringLiteral(" (CodErogante, Picf, Ragn, Reno, cona, prna, dnas, sess, Rags, "
                               "stat, cong, situ, cclr, s54, s55, emai") +
                (storico ? QStringLiteral(", AnnoMese) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                          "?, ?, ?, ?, ?, ?)")
                         : QStringLiteral(") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                          "?, ?)")),
            QVariantList{erogante, picf, "ROSSI", "MARIO", "ROMA", "RM", QDate(1980, 1, 1), "M",
                         "ALFA SRL", "1", "3", "2", "5", "A", "B", "info@alfa.it"} +
                (storico ? QVariantList{store::annoMesePrecedente()} : QVariantList{}));
    }
    // A field of the previous year's return in the historical database.
    void precedente(int erogante, const QString& campo, const QString& valore,
                    const QString& tipo = {}) {
        // The row is stored under the previous AnnoMese with Anno 2016, an empty CFSI, sheet 1,
        // row 0 and Importa 1.
        working->execute(QStringLiteral("INSERT INTO ") +
                             working->table(db::names::Storico, QStringLiteral("MOD_770")) +
                             QStringLiteral(" (AnnoMese, Anno, CodErogante, CFSI, Modulo, Bis, "
                                            "Tipo, Campo, Valore, Importa) VALUES (?, 2016, ?, "
                                            "'', 1, 0, ?, ?, ?, 1)"),
                         {store::annoMesePrecedente(), erogante, tipo, campo, valore});
    }
    QString ba(int erogante, const QString& campo) {
        const QVariant v = working->scalar(
            QStringLiteral("SELECT Valore FROM MOD_770 WHERE CodErogante = ? AND Campo = ? AND "
                           "Tipo = 'O' AND Modulo = 1 AND Bis = 0"),
            {erogante, campo});
        // A missing row reads as "-" and a null value goes through nzText, so a test can tell an
        // absent field from an empty one.
        return v.isValid() ? db::nzText(v) : QStringLiteral("-");
    }
    // Reads one register column as an amount. -1 stands for a missing or unreadable value, and no
    // expectation uses it.
    base::Importo registro(int erogante, const char* colonna) {
        return base::parseDatabaseNumber(
                   db::nzText(working->scalar(QStringLiteral("SELECT ") +
                                                  QString::fromLatin1(colonna) +
                                                  QStringLiteral(" FROM G_AnaErog WHERE "
                                                                 "CodErogante = ?"),
                                              {erogante})))
            .value_or(base::Importo(-1));
    }
};

// One frontispiece field with the value expected for each agent, where "-" means no row.
struct BaCase {
    const char* campo;
    const char* persona; // agent 3, a natural person
    const char* societa; // agent 4, a company
};

TEST_F(ImportaBaseSXTest, FrontispieceOfPersonsAndCompanies) {
    anagrafica(3, QStringLiteral("RSSMRA80A01H501U"));
    anagrafica(4, QStringLiteral("01234567897"));
    // Setup row 0: st3 ends up in BA001110, n4 in BA001111 and st19 in BA001113, as the cases
    // below show. No expected value uses st20.
    general->execute(QStringLiteral("INSERT INTO A_GlobSetup (ID, st3, n4, st19, st20) VALUES "
                                    "(0, '09876543217', '123', '01/03/2017', '2017-03-02')"));
    precedente(3, QStringLiteral("BA001095"), QStringLiteral("X"), QStringLiteral("O"));
    precedente(3, QStringLiteral("BA001201"), QStringLiteral("Z"), QStringLiteral("O"));
    // The previous year's BA001110 is not carried over: the setup's fiscal code replaces it.
    precedente(3, QStringLiteral("BA001110"), QStringLiteral("not carried"), QStringLiteral("O"));
    // Last year's registration number gives way to this year's setup.
    precedente(3, QStringLiteral("BA001111"), QStringLiteral("999"), QStringLiteral("O"));
    store::clsDati dati(*working, ui);
    // Written by hand before the import; BA001025 must still hold it after both runs.
    store::FieldValue typed; // typed by the user: survives the import
    typed.tipo = QStringLiteral("O");
    typed.campo = QStringLiteral("BA001025");
    typed.valore = QStringLiteral("06 1234");
    dati.AddnewRecB(3, typed);

    // Two runs show the import is repeatable: the second must neither add rows nor lose the typed
    // field.
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(importazioni.ImportaBase(3));
        ASSERT_TRUE(importazioni.ImportaBase(4));
        // Person-only fields come from the personal columns, with 1980-01-01 printed as
        // 01/01/1980. Company-only fields come from stat, cong and situ, with cong's 3 written as
        // 03; cclr's 5 becomes 05 in BA001037.
        const BaCase cases[] = {
            {"BA001002", "RSSMRA80A01H501U", "01234567897"},
            {"BA001013", "ROSSI", "ALFA SRL"},
            {"BA001014", "MARIO", "-"},
            {"BA001016", "ROMA", "-"},
            {"BA001017", "RM", "-"},
            {"BA001018", "01/01/1980", "-"},
            {"BA001019", "M", "-"},
            {"BA001029", "-", "1"},
            {"BA001030", "-", "03"},
            {"BA001031", "-", "2"},
            {"BA001024", "info@alfa.it", "info@alfa.it"},
            {"BA001025", "06 1234", "-"},
            {"BA001037", "05", "05"},
            {"BA001050", "B", "B"}, // s55
            {"BA001051", "A", "A"}, // s54
            {"BA001076", "/", "/"},
            // The intermediary of the setup: fiscal code, registration number, kind and
            // date of the commitment, signature; the boxes 108 and 109 stay the user's.
            {"BA001108", "-", "-"},
            {"BA001109", "-", "-"},
            {"BA001110", "09876543217", "09876543217"},
            {"BA001111", "123", "123"},
            {"BA001112", "2", "2"},
            {"BA001113", "01/03/2017", "01/03/2017"},
            {"BA001114", "/", "/"},
            {"BA001095", "X", "-"}, // from the previous year's return
            {"BA001201", "Z", "-"},
        };
        for (const BaCase& c : cases) {
            EXPECT_EQ(ba(3, QString::fromLatin1(c.campo)), QString::fromLatin1(c.persona))
                << c.campo << " run " << run;
            EXPECT_EQ(ba(4, QString::fromLatin1(c.campo)), QString::fromLatin1(c.societa))
                << c.campo << " run " << run;
        }
    }
    // Neither run may show a message.
    EXPECT_TRUE(ui.messages().isEmpty());
}

// With an empty st3 the commitment fields stay unwritten, and BA001111 keeps last year's 777
// instead of the setup's 123.
TEST_F(ImportaBaseSXTest, WithoutAnIntermediaryThereIsNoCommitment) {
    anagrafica(3, QStringLiteral("01234567897"));
    general->execute(QStringLiteral("INSERT INTO A_GlobSetup (ID, st3, n4, st19, st20) VALUES "
                                    "(0, '', '123', '01/03/2017', '02/03/2017')"));
    precedente(3, QStringLiteral("BA001111"), QStringLiteral("777"), QStringLiteral("O"));
    ASSERT_TRUE(importazioni.ImportaBase(3));
    for (const char* campo : {"BA001110", "BA001112", "BA001113", "BA001114"})
        EXPECT_EQ(ba(3, QString::fromLatin1(campo)), "-") << campo;
    EXPECT_EQ(ba(3, QStringLiteral("BA001111")), "777"); // carried from last year
    EXPECT_EQ(ba(3, QStringLiteral("BA001076")), "/");
}

// Agent 5 has no register row. The import still succeeds, writes the carried BA001096 and leaves
// BA001076 unwritten.
TEST_F(ImportaBaseSXTest, AgentWithoutRegisterGetsOnlyTheCarriedFields) {
    precedente(5, QStringLiteral("BA001096"), QStringLiteral("V"), QStringLiteral("O"));
    ASSERT_TRUE(importazioni.ImportaBase(5));
    EXPECT_EQ(ba(5, QStringLiteral("BA001096")), "V");
    EXPECT_EQ(ba(5, QStringLiteral("BA001076")), "-");
}

// Agent 3 has a historical register row and carried SX fields; agent 4 has only a current register
// row.
TEST_F(ImportaBaseSXTest, CarriedSxValuesAndMissingCopies) {
    anagrafica(3, QStringLiteral("01234567897"));
    anagrafica(3, QStringLiteral("01234567897"), db::names::Storico);
    anagrafica(4, QStringLiteral("01234567897"));
    // Amounts are in Italian format: "1.000,00" below is one thousand.
    precedente(3, QStringLiteral("SX032001"), QStringLiteral("500,00"));
    precedente(3, QStringLiteral("SX032002"), QStringLiteral("100,00"));
    precedente(3, QStringLiteral("SX033001"), QStringLiteral("50,25"));
    precedente(3, QStringLiteral("SX037006"), QStringLiteral("1.000,00"));

    // Starts true so the test shows ImportaSX clears it when the copy is found.
    bool mancante = true;
    ASSERT_TRUE(importazioni.ImportaSX(3, &mancante));
    EXPECT_FALSE(mancante);
    // The expected 450,25 matches 500,00 less 100,00 plus 50,25 of the carried SX fields.
    EXPECT_EQ(registro(3, "Crut"), base::Importo(45025, 2));
    EXPECT_EQ(registro(3, "n13"), base::Importo(1000));
    EXPECT_EQ(registro(3, "iacc"), base::Importo(1015));

    // Without a historical copy, ImportaSX returns false, sets the flag, writes no iacc and shows
    // no message. The selection run lists such agents instead.
    EXPECT_FALSE(importazioni.ImportaSX(4, &mancante));
    EXPECT_TRUE(mancante);
    EXPECT_TRUE(db::nzText(working->scalar(
                               QStringLiteral("SELECT iacc FROM G_AnaErog WHERE CodErogante = 4")))
                    .isEmpty());
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Agent 3 has a historical copy, agent 4 does not.
TEST_F(ImportaBaseSXTest, SelectionRunAsksFirstAndListsAgentsWithoutCopy) {
    anagrafica(3, QStringLiteral("01234567897"));
    anagrafica(3, QStringLiteral("01234567897"), db::names::Storico);
    anagrafica(4, QStringLiteral("RSSMRA80A01H501U"));
    q770::Importazione770 run(*working, *general, ui);

    // The scripted answer replies to the confirmation. Refusing must leave MOD_770 empty and
    // confirmata false.
    ui.script({base::Ui::Answer::No});
    q770::EsitoImportazione770 esito = run.importa({3, 4}, {});
    EXPECT_FALSE(esito.confermata);
    EXPECT_EQ(working->scalar(QStringLiteral("SELECT COUNT(*) FROM MOD_770")).toInt(), 0);

    // Clearing the recorded messages makes the second run's messages start at index 0.
    ui.clear();
    ui.script({base::Ui::Answer::Yes});
    esito = run.importa({3, 4}, {});
    EXPECT_TRUE(esito.riuscita);
    // The second message lists the agents without a copy, each as a three-digit number, so 4
    // becomes 004.
    EXPECT_EQ(esito.senzaCopiaStorico, QList<int>{4});
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("Si desidera veramente importare i dati per la selezione "
                             "effettuata?\nL'operazione non potrà essere annullata!"));
    EXPECT_EQ(ui.messages()[1].text,
              QStringLiteral("Per i seguenti eroganti non è stata trovata la copia storico 770 "
                             "dell'anno 2016 (redditi 2015)\n004"));
    EXPECT_EQ(ba(4, QStringLiteral("BA001013")), "ROSSI");
    // One progress step per selected agent.
    EXPECT_EQ(ui.progressSteps(), 2);
}

} // namespace

namespace {

// Without the historical tables both imports fail. Each reports one message naming its procedure,
// errori counts both, and the frontispiece gets no partial row.
TEST_F(ImportaBaseSXTest, AMissingHistoricalDatabaseIsReportedAndNothingIsHalfWritten) {
    anagrafica(3, QStringLiteral("01234567897"));
    for (const char* table : {"G_AnaErog", "MOD_770"})
        working->execute(QStringLiteral("DROP TABLE ") +
                         working->table(db::names::Storico, QString::fromLatin1(table)));
    // Starts false so the test shows a failing check sets it.
    bool mancante = false;
    EXPECT_FALSE(importazioni.ImportaSX(3, &mancante));
    EXPECT_TRUE(mancante);
    EXPECT_FALSE(importazioni.ImportaBase(3));
    EXPECT_EQ(ba(3, QStringLiteral("BA001013")), "-");
    EXPECT_EQ(importazioni.errori(), 2);
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_TRUE(ui.messages()[0].text.contains(
        QStringLiteral("in procedure VerificaPresenzaCopiaStorico770AP of Modulo ast770")));
    EXPECT_TRUE(ui.messages()[1].text.contains(QStringLiteral("of Modulo di classe clsDati")));
}

} // namespace
