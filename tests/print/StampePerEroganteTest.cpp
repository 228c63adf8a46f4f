// The prints of an agent that are not official forms: the intermediary's commitment to
// transmit, read back from the PDF as a viewer shows it.
#include "PdfTools.h"
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "print/ImpegnoTrasmissione.h"
#include "support/TestBackend.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

constexpr int kUtente = 3;

class StampePerEroganteTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    std::unique_ptr<db::Connection> working = backend.open(db::names::Cud);
    std::unique_ptr<db::Connection> general = backend.open(db::names::Generale);
    base::ScriptedUi ui;
    QTemporaryDir cartella;

    void SetUp() override {
        erogante(1, "00000000001", "ALFA SRL");
        erogante(2, "00000000002", "BETA SPA");
        erogante(3, "00000000003", "GAMMA SNC");
        general->execute(
            QStringLiteral("INSERT INTO A_GlobSetup (ID, st2) VALUES (0, 'STUDIO COMUNE')"));
    }
    void erogante(int codice, const char* cf, const char* nome) {
        working->execute(
            QStringLiteral("INSERT INTO G_AnaErog (CodErogante, Picf, Rags) VALUES (?, ?, ?)"),
            {codice, QString::fromLatin1(cf), QString::fromLatin1(nome)});
    }
    void campo(int erogante, int modulo, const QString& codice, const QString& valore) {
        working->execute(QStringLiteral("INSERT INTO MOD_770 (Anno, CodErogante, CFSI, Modulo, "
                                        "Bis, Tipo, Campo, Valore, Importa) VALUES (2017, ?, '', "
                                        "?, 0, '', ?, ?, 1)"),
                         {erogante, modulo, codice, valore});
    }
    print::AmbienteStampa ambiente() const {
        return print::AmbienteStampa::predefinito(2, kUtente);
    }
};

TEST_F(StampePerEroganteTest, TheCommitmentShowsTheFrontispiecesSectionTheAgentAndTheFirm) {
    struct Caso {
        int erogante;
        const char* intermediario;
        const char* iscrizione;
        const char* tipo;
        const char* data;
        QStringList attesi;
    };
    const QList<Caso> casi{
        {1,
         "RSSMRA70A01H501S",
         "",
         "1",
         "15/09/2017",
         {"RSSMRA70A01H501S", "ALFA SRL", "00000000001", "15/09/2017",
          "1 - dichiarazione predisposta dal sostituto d'imposta"}},
        {2,
         "07234560014",
         "12345",
         "2",
         "01/10/2017",
         {"07234560014", "12345", "BETA SPA", "00000000002", "01/10/2017",
          "2 - dichiarazione predisposta da chi effettua l'invio"}},
    };
    for (const Caso& c : casi) {
        campo(c.erogante, 1, QStringLiteral("BA001110"), QString::fromLatin1(c.intermediario));
        if (*c.iscrizione)
            campo(c.erogante, 1, QStringLiteral("BA001111"), QString::fromLatin1(c.iscrizione));
        campo(c.erogante, 1, QStringLiteral("BA001112"), QString::fromLatin1(c.tipo));
        campo(c.erogante, 1, QStringLiteral("BA001113"), QString::fromLatin1(c.data));
    }
    // The user's own setup names the firm instead of the shared one.
    general->execute(QStringLiteral("INSERT INTO A_GlobSetup (ID, st2) VALUES (?, 'STUDIO MIO')"),
                     {kUtente});

    print::ImpegnoTrasmissione impegno(*working, *general, ui, ambiente());
    const print::EsitoStampa esito = impegno.stampa({1, 2, 3}, cartella.path());
    EXPECT_TRUE(esito.riuscita);
    ASSERT_EQ(esito.file, (QStringList{cartella.filePath("impegno_001.pdf"),
                                       cartella.filePath("impegno_002.pdf")}));
    for (qsizetype i = 0; i < casi.size(); ++i) {
        const QString testo = pdftools::testo(esito.file[i]);
        for (const QString& atteso : casi[i].attesi)
            EXPECT_TRUE(testo.contains(atteso)) << atteso.toStdString() << "\n"
                                                << testo.toStdString();
        EXPECT_TRUE(testo.contains("STUDIO MIO")) << testo.toStdString();
        EXPECT_EQ(pdftools::pagine(esito.file[i]), 1);
        EXPECT_TRUE(pdftools::tutteA4(esito.file[i]));
    }
    // Agent 3 has no intermediary: told, and no file.
    EXPECT_TRUE(ui.texts().join('\n').contains("erogante 003"))
        << ui.texts().join('\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(cartella.filePath("impegno_003.pdf")));
}

TEST_F(StampePerEroganteTest, NoCommitmentToPrintIsAFailureWithNoFile) {
    print::ImpegnoTrasmissione impegno(*working, *general, ui, ambiente());
    const print::EsitoStampa esito = impegno.stampa({3}, cartella.path());
    EXPECT_FALSE(esito.riuscita);
    EXPECT_TRUE(esito.file.isEmpty());
    EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList());
}

} // namespace
