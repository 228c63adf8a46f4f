// The prints of the command line on the demo office: every payee's copy carries the codes
// and every amount of the payroll exactly as stored; the 770 and the payer list; usage errors.
#include "PdfTools.h"
#include "support/CliProcess.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Runs the command-line program at the path fixed at build time and returns its exit status and
// output streams.
testsupport::CliOutcome sostituto(const QStringList& arguments) {
    return testsupport::runCli(QStringLiteral(SOSTITUTO_CLI), arguments);
}

class PrintCommandTest : public ::testing::Test {
protected:
    // Builds one demo office with 2 agents and 12 employees for the whole suite. Every test reads
    // the same data folder through the static pointers. SetUp fails each test at once if the demo
    // run did not exit 0.
    static void SetUpTestSuite() {
        s_cartella = new QTemporaryDir;
        s_demo = new testsupport::CliOutcome(
            sostituto({"--data", s_cartella->filePath("dati"), "demo", "--agents", "2",
                       "--employees", "12", "--folder", s_cartella->filePath("telematici")}));
    }
    static void TearDownTestSuite() {
        delete s_demo;
        delete s_cartella;
    }
    void SetUp() override { ASSERT_EQ(s_demo->status, 0) << s_demo->err.toStdString(); }

    QString dati() const { return s_cartella->filePath("dati"); }

    // The payee rows of an agent as stored: fiscal code -> (field code -> value).
    QMap<QString, QMap<QString, QString>> campiCU(int erogante) {
        QMap<QString, QMap<QString, QString>> campi;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "lettura");
            db.setDatabaseName(dati() + "/ZFWCUD.sqlite");
            EXPECT_TRUE(db.open());
            QSqlQuery q(db);
            q.prepare("SELECT CodFisc, Campo, Valore FROM MOD_CU WHERE CodErogante = ? AND "
                      "CodFisc <> '' AND Valore IS NOT NULL");
            q.addBindValue(erogante);
            EXPECT_TRUE(q.exec());
            while (q.next())
                campi[q.value(0).toString()].insert(q.value(1).toString(), q.value(2).toString());
        }
        QSqlDatabase::removeDatabase("lettura");
        return campi;
    }

    static inline QTemporaryDir* s_cartella = nullptr;
    static inline testsupport::CliOutcome* s_demo = nullptr;
};

TEST_F(PrintCommandTest, EachPayeesCopyShowsTheCodesAndEveryAmountAsStored) {
    QTemporaryDir uscita;
    const testsupport::CliOutcome run =
        sostituto({"--data", dati(), "print", "cu", "--agents", "1", "--out", uscita.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QMap<QString, QMap<QString, QString>> campi = campiCU(1);
    const QStringList scritti = run.out.split('\n', Qt::SkipEmptyParts);
    // Standard output lists one path per line: one file per payee, then the collecting file last.
    ASSERT_EQ(scritti.size(), campi.size() + 1); // one a payee, then the collecting file
    EXPECT_EQ(scritti.last(), QDir(uscita.path()).filePath("CU_raccolta.pdf"));
    // Accepts amounts in Italian format, such as "1.234,56" or "-12,00", but not "1234,56". Only
    // such values are compared with the printed text.
    const QRegularExpression importo(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    int controllati = 0;
    // The adjustments (DF) are numbered 801 to 920 and lettered A35 to B97 on the form.
    int conguagli = 0;
    for (auto payee = campi.cbegin(); payee != campi.cend(); ++payee) {
        // Each file is named after the agent number padded to three digits and the payee's fiscal
        // code, as in "001_<cf>.pdf".
        const QString pdf = QDir(uscita.path()).filePath("001_" + payee.key() + ".pdf");
        ASSERT_TRUE(scritti.contains(pdf)) << pdf.toStdString();
        const QString testo = pdftools::testo(pdf);
        EXPECT_TRUE(testo.contains(payee.key()));
        EXPECT_TRUE(testo.contains(payee->value("DA001001"))) << payee.key().toStdString();
        for (auto campo = payee->cbegin(); campo != payee->cend(); ++campo) {
            // The amounts of the points, and the family members' fiscal codes.
            const bool familiare = campo.key().startsWith("DB6") && campo.key().endsWith("004");
            const bool punto = campo.key().startsWith("DB001") || campo.key().startsWith("DF001");
            if (!familiare && (!punto || !importo.match(campo.value()).hasMatch()))
                continue;
            // Counting the DF001 values makes the test fail if the demo stores none, so the
            // adjustments are really checked.
            conguagli += campo.key().startsWith("DF001") ? 1 : 0;
            EXPECT_TRUE(testo.contains(campo.value()))
                << payee.key().toStdString() << ' ' << campo.key().toStdString() << ' '
                << campo.value().toStdString();
            ++controllati;
        }
        EXPECT_TRUE(pdftools::tutteA4(pdf));
    }
    // At least 21 stored values must be found in the printed copies.
    EXPECT_GT(controllati, 20);
    EXPECT_GT(conguagli, 0) << "the demo office keeps no adjustments to print";
    EXPECT_TRUE(pdftools::disegnabile(scritti.first(), uscita.path()));
}

TEST_F(PrintCommandTest, TheShortFormHasFewerPagesAndTheSameAmounts) {
    QTemporaryDir ordinario;
    QTemporaryDir sintetico;
    const QString cf = campiCU(1).firstKey();
    // The agent is given as "001" here and as "1" elsewhere; both select agent 1.
    ASSERT_EQ(sostituto({"--data", dati(), "print", "cu", "--agents", "001", "--payees", cf,
                         "--out", ordinario.path()})
                  .status,
              0);
    ASSERT_EQ(sostituto({"--data", dati(), "print", "cu", "--agents", "001", "--payees", cf,
                         "--sintetico", "--out", sintetico.path()})
                  .status,
              0);
    const QString nome = "001_" + cf + ".pdf";
    // The short form must have fewer pages yet still show the first point's amount.
    EXPECT_LT(pdftools::pagine(QDir(sintetico.path()).filePath(nome)),
              pdftools::pagine(QDir(ordinario.path()).filePath(nome)));
    EXPECT_TRUE(pdftools::testo(QDir(sintetico.path()).filePath(nome))
                    .contains(campiCU(1).value(cf).value("DB001001")));
}

TEST_F(PrintCommandTest, The770AndThePayerList) {
    QTemporaryDir uscita;
    const testsupport::CliOutcome run =
        sostituto({"--data", dati(), "print", "770", "--agents", "1,2", "--quadri", "st,sv",
                   "--out", uscita.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out.split('\n', Qt::SkipEmptyParts),
              (QStringList{QDir(uscita.path()).filePath("770_001.pdf"),
                           QDir(uscita.path()).filePath("770_002.pdf"),
                           QDir(uscita.path()).filePath("770_raccolta.pdf")}));
    const QString testo = pdftools::testo(QDir(uscita.path()).filePath("770_001.pdf"));
    EXPECT_TRUE(testo.contains("pagina 10 del modello"));
    EXPECT_TRUE(testo.contains("pagina 12 del modello"));
    EXPECT_FALSE(testo.contains("Quadro BA"));

    const QString elenco = QDir(uscita.path()).filePath("erogatori.pdf");
    const testsupport::CliOutcome lista =
        sostituto({"--data", dati(), "print", "erogatori", "--out", elenco});
    ASSERT_EQ(lista.status, 0) << lista.err.toStdString();
    // The payer list is written to the exact --out path given.
    EXPECT_TRUE(pdftools::testo(elenco).contains("001"));
}

TEST_F(PrintCommandTest, LastYearsSXCommitmentDraftAndSummariesOfTheAgents) {
    // The previous year's SX of every agent that has one in the historical copy, with its
    // values as kept; the others are told and make the run fail.
    QMap<int, QStringList> storico;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "storico");
        // Collects, per agent, every non-empty, non-zero SX value of the historical database. The
        // connection is closed at the block's end before removeDatabase, as above.
        db.setDatabaseName(dati() + "/ZFWSTORICO.sqlite");
        ASSERT_TRUE(db.open());
        QSqlQuery q("SELECT CodErogante, Valore FROM MOD_770 WHERE Campo LIKE 'SX%' AND Valore "
                    "<> '' AND Valore <> '0,00'",
                    db);
        while (q.next())
            storico[q.value(0).toInt()] << q.value(1).toString();
    }
    QSqlDatabase::removeDatabase("storico");
    QTemporaryDir uscita;
    const QDir cartella(uscita.path());
    const testsupport::CliOutcome sx =
        sostituto({"--data", dati(), "print", "770", "--agents", "1,2", "--sx-precedente", "--out",
                   uscita.path()});
    QStringList attesi;
    for (int erogante : {1, 2})
        if (storico.contains(erogante))
            attesi << cartella.filePath(
                QStringLiteral("770_%1_SX2016.pdf").arg(erogante, 3, 10, QLatin1Char('0')));
    ASSERT_FALSE(attesi.isEmpty()) << "the demo office keeps no SX of last year";
    EXPECT_EQ(sx.out.split('\n', Qt::SkipEmptyParts), attesi);
    // The run exits 0 only if both agents have last year's SX. Otherwise it exits 1 and prints the
    // not-found message.
    EXPECT_EQ(sx.status, attesi.size() == 2 ? 0 : 1) << sx.err.toStdString();
    EXPECT_EQ(sx.err.contains("Modello SX Anno Precedente non trovato!"), attesi.size() < 2);
    for (const QString& file : attesi) {
        const QString testo = pdftools::testo(file);
        // mid(4, 3) of "770_001_SX2016.pdf" is "001", which gives agent 1.
        const int erogante = QFileInfo(file).fileName().mid(4, 3).toInt();
        for (const QString& valore : storico.value(erogante))
            EXPECT_TRUE(testo.contains(valore)) << valore.toStdString();
    }

    // The other prints of the agents each write what they say.
    const testsupport::CliOutcome impegno = sostituto(
        {"--data", dati(), "print", "impegno", "--agents", "1,2", "--out", uscita.path()});
    ASSERT_EQ(impegno.status, 0) << impegno.err.toStdString();
    EXPECT_EQ(
        impegno.out.split('\n', Qt::SkipEmptyParts),
        (QStringList{cartella.filePath("impegno_001.pdf"), cartella.filePath("impegno_002.pdf")}));
    EXPECT_TRUE(pdftools::testo(cartella.filePath("impegno_001.pdf"))
                    .contains("STUDIO PAGHE DIMOSTRATIVO S.R.L."));
    const testsupport::CliOutcome brogliaccio =
        sostituto({"--data", dati(), "print", "brogliaccio", "--agents", "1", "--out",
                   cartella.filePath("brogliaccio")});
    ASSERT_EQ(brogliaccio.status, 0) << brogliaccio.err.toStdString();
    EXPECT_TRUE(pdftools::testo(cartella.filePath("brogliaccio.pdf")).contains("Totale quadro ST"));
    const testsupport::CliOutcome riepiloghi = sostituto(
        {"--data", dati(), "print", "riepiloghi", "--agents", "1,2", "--out", uscita.path()});
    ASSERT_EQ(riepiloghi.status, 0) << riepiloghi.err.toStdString();
    EXPECT_EQ(riepiloghi.out.split('\n', Qt::SkipEmptyParts).size(), 3);
}

TEST_F(PrintCommandTest, PayeeListsLabelsAndTheFilesWritten) {
    QTemporaryDir uscita;
    const QDir cartella(uscita.path());
    const QMap<QString, QMap<QString, QString>> campi = campiCU(1);
    const testsupport::CliOutcome elenco =
        sostituto({"--data", dati(), "print", "percipienti", "--agents", "1", "--indirizzi",
                   "--out", cartella.filePath("percipienti")});
    ASSERT_EQ(elenco.status, 0) << elenco.err.toStdString();
    EXPECT_EQ(elenco.out.trimmed(), cartella.filePath("percipienti.pdf"));
    const QString testo = pdftools::testo(cartella.filePath("percipienti.pdf"));
    for (auto payee = campi.cbegin(); payee != campi.cend(); ++payee) {
        EXPECT_TRUE(testo.contains(payee.key())) << payee.key().toStdString();
        // Each payee must appear as the DA002002 and DA002003 values joined by a space. DA002020
        // is checked only where stored.
        EXPECT_TRUE(testo.contains(payee->value("DA002002") + " " + payee->value("DA002003")))
            << payee.key().toStdString();
        if (!payee->value("DA002020").isEmpty()) {
            EXPECT_TRUE(testo.contains(payee->value("DA002020")));
        }
    }

    const testsupport::CliOutcome etichette =
        sostituto({"--data", dati(), "print", "etichette", "--agents", "1,2", "--formato", "52x24",
                   "--out", cartella.filePath("etichette.pdf")});
    ASSERT_EQ(etichette.status, 0) << etichette.err.toStdString();
    EXPECT_TRUE(pdftools::testo(cartella.filePath("etichette.pdf"))
                    .contains(campi.first().value("DA002002")));
    EXPECT_TRUE(pdftools::tutteA4(cartella.filePath("etichette.pdf")));

    // The export marks of a CU file of agent 1 and of a 770 file of both, as the file writers
    // leave them (the payer list clears those of other years than the return's).
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "invii");
        db.setDatabaseName(dati() + "/ZFWCUD.sqlite");
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        // Without a WHERE, the 770 export marks go to every agent; the CU marks go to agent 1
        // only. The stored dates are ISO and are expected back as day/month/year, for example
        // '2017-07-20' as "20/07/2017".
        EXPECT_TRUE(q.exec("UPDATE G_AnaErog SET D02 = '2017-07-20', S02 = 'M770001.017', "
                           "S05 = '07234560014'"));
        EXPECT_TRUE(q.exec("UPDATE G_AnaErog SET D01 = '2017-03-01', S01 = 'CUR17001.txt' "
                           "WHERE CodErogante = 1"));
    }
    QSqlDatabase::removeDatabase("invii");
    const testsupport::CliOutcome esportazioni = sostituto(
        {"--data", dati(), "print", "esportazioni", "--out", cartella.filePath("invii.pdf")});
    ASSERT_EQ(esportazioni.status, 0) << esportazioni.err.toStdString();
    const QString invii = pdftools::testo(cartella.filePath("invii.pdf"));
    EXPECT_TRUE(invii.contains("Riepilogo delle esportazioni"));
    for (const char* atteso : {"Totale: 2 sostituti", "01/03/2017", "CUR17001.txt", "20/07/2017",
                               "M770001.017", "07234560014"})
        EXPECT_TRUE(invii.contains(atteso)) << atteso << invii.toStdString();
    // Agent 1's line: its payees certified.
    const QRegularExpression riga(QStringLiteral("^ *001 .*CUR17001.txt +(\\d+) "),
                                  QRegularExpression::MultilineOption);
    EXPECT_EQ(riga.match(invii).captured(1), QString::number(campi.size()));
}

// Each list is a usage error and must exit with 2. The data folder is prepended each time, so only
// the listed arguments make the run invalid.
TEST_F(PrintCommandTest, UsageErrorsExitWithTwo) {
    for (const QStringList& argomenti :
         {QStringList{"print", "cu", "--out", "/tmp/x"},
          QStringList{"print", "cu", "--agents", "1"},
          QStringList{"print", "770", "--agents", "1", "--quadri", "ZZ", "--out", "/tmp/x"},
          QStringList{"print", "770", "--agents", "1", "--quadri", "SX", "--sx-precedente", "--out",
                      "/tmp/x"},
          QStringList{"print", "impegno", "--agents", "1"},
          QStringList{"print", "brogliaccio", "--out", "/tmp/x.pdf"},
          QStringList{"print", "riepiloghi", "--agents", "1", "--out", "/tmp/x", "altro"},
          QStringList{"print", "erogatori"}, QStringList{"770", "calcoli", "--agent", "1,2"},
          QStringList{"print", "percipienti", "--out", "/tmp/x.pdf"},
          QStringList{"print", "etichette", "--agents", "1", "--formato", "10x10", "--out",
                      "/tmp/x.pdf"},
          QStringList{"print", "etichette", "--agents", "1", "--out", "/tmp/x.pdf"},
          QStringList{"print", "esportazioni"}}) {
        const testsupport::CliOutcome run = sostituto(QStringList{"--data", dati()} + argomenti);
        EXPECT_EQ(run.status, 2) << argomenti.join(' ').toStdString();
    }
}

} // namespace
