/*
 * Tests the CU editors for quadri LA, DA, CT and the frontispiece on EditorFixture's fresh office.
 * Each test writes MOD_CU rows with foglio as an import would, opens an editor on the shared
 * contesto and loads it with Init. It then types into cells with digita, answers questions through
 * ui.script and checks MOD_CU, the event register and the texts the ScriptedUi recorded. The
 * fixture's default answer is No, so any question left unscripted is declined.
 */
#include "EditorFixture.h"
#include "editors/CUFrontespizio.h"
#include "editors/CUQuadroCT.h"
#include "editors/CUQuadroDA.h"
#include "editors/CUQuadroLA.h"

using namespace editors;
using base::Ui;

namespace {

using EditoriCUTest = EditorFixture;

TEST_F(EditoriCUTest, SelfEmploymentSheetsWithTheirRulesAndCaptions) {
    foglio(1, {{"AU000000", "ROSSI MARIO"}, {"AU001004", "1.000,00"}});
    foglio(2, {{"AU000000", "ROSSI MARIO"}, {"AU001004", "2.000,00"}});
    CUQuadroLA la(contesto);
    // The code and name given to Init reappear in the titles of messages and in event
    // descriptions.
    ASSERT_TRUE(la.Init(kCf, "ROSSI MARIO"));
    EXPECT_EQ(la.fogli(), QList<int>({1, 2}));
    EXPECT_EQ(la.griglia().count(), 42);
    // The field accepts "L1", "ZO" and empty text, but refuses "ZZ" and "F".
    for (const auto& [valore, accettato] :
         {std::pair{"L1", true}, {"ZO", true}, {"ZZ", false}, {"F", false}, {"", true}})
        EXPECT_EQ(la.digita("AU001001", valore), accettato) << valore;
    ui.script({Ui::Answer::Yes});
    ASSERT_TRUE(la.EliminaFoglio());
    EXPECT_EQ(ui.messages().last().title, "Eliminazione LA - " + kCf + " ROSSI MARIO");
    // After sheet 1 is deleted, the former sheet 2, with its 2.000,00, has become sheet 1.
    EXPECT_EQ(valore("AU001004", 1), "2.000,00");
    ASSERT_TRUE(la.digita("AU001004", "3"));
    ASSERT_TRUE(la.SalvaDati());
    // Saving records event 404, with the agent number written as three digits.
    EXPECT_EQ(eventi(404), QStringList{"Erogante: 001 Modifica LA - " + kCf + " ROSSI MARIO"});
}

TEST_F(EditoriCUTest, ANewPayeeIsCheckedThenRegisteredWithItsFirstSheet) {
    // A payee already registered under another code, used by the duplicate check below.
    foglio(1, {{"DA000000", "BIANCHI LUIGI"}}, true, "BNCLGU75B12F205L");
    CUQuadroDA da(contesto);
    ASSERT_TRUE(da.Init());
    const struct {
        const char* cf;
        const char* messaggio;
    } rifiuti[] = {{"RSSMRA80A01H501V", "Inserire un codice fiscale valido!"},
                   {"bnclgu75b12f205l", "Codice fiscale già presente in anagrafica!"}};
    for (const auto& r : rifiuti) {
        ui.clear();
        ui.script({Ui::Answer::Yes, Ui::Answer::Yes});
        EXPECT_FALSE(da.NuovoPercipiente(r.cf, CUQuadroDA::Genere::LavoroDipendente));
        EXPECT_TRUE(ui.saw(r.messaggio)) << r.cf;
    }
    ui.clear();
    // Three Yes answers, one for each question this insertion asks.
    ui.script({Ui::Answer::Yes, Ui::Answer::Yes, Ui::Answer::Yes});
    bool compilare = false;
    ASSERT_TRUE(da.NuovoPercipiente(kCf, CUQuadroDA::Genere::LavoroAutonomo, &compilare));
    EXPECT_TRUE(compilare);
    EXPECT_EQ(ui.texts(), QStringList({kNuovaComunicazione,
                                       "Si desidera inserire una nuova comunicazione Lavoro "
                                       "Autonomo",
                                       "Inserimento avvenuto con successo!",
                                       "Si desidera compilare la certificazione creata?"}));
    // Registering a self-employment payee writes both its register row and the first AU sheet.
    EXPECT_EQ(righe("CodFisc = '" + kCf + "' AND Campo IN ('DA000000', 'AU000000')"), 2);
    EXPECT_EQ(da.codFisc(), kCf);
    for (const auto& [valore, accettato] :
         {std::pair{"6", true}, {"5", false}, {"1", true}, {"", true}})
        EXPECT_EQ(da.digita("DA002009", valore), accettato) << valore;
}

TEST_F(EditoriCUTest, DeletingAPayeeTakesAllItsCertificationsAndAsksFirst) {
    // Rows of kCf on DA, DB and AU sheets, with BIANCHI's row below as the one that must survive.
    foglio(1, {{"DA000000", "ROSSI MARIO"}, {"DA001002", "ROSSI"}, {"DB000000", "x"}});
    foglio(2, {{"DB000000", "x"}, {"DB001001", "1,00"}});
    foglio(1, {{"AU000000", "x"}});
    foglio(1, {{"DA000000", "BIANCHI LUIGI"}}, true, "BNCLGU75B12F205L");
    CUQuadroDA da(contesto);
    ASSERT_TRUE(da.Init(kCf, "ROSSI MARIO"));
    // The second question is answered No, so nothing is deleted.
    ui.script({Ui::Answer::Yes, Ui::Answer::No});
    EXPECT_FALSE(da.EliminaPercipiente());
    EXPECT_EQ(ui.texts(), QStringList({"Si desidera eliminare il percipiente selezionato\ncon "
                                       "Codice Fiscale: " +
                                           kCf,
                                       "Verranno eliminate anche tutte le comunicazioni\nLavoro "
                                       "Dipendente e Autonomo ad esso associate!"}));
    ui.script({Ui::Answer::Yes, Ui::Answer::Yes});
    ASSERT_TRUE(da.EliminaPercipiente());
    // Every row of kCf goes, on every quadro and sheet, leaving only the other payee's row, and
    // event 403 is recorded.
    EXPECT_EQ(righe("CodFisc = '" + kCf + "'"), 0);
    EXPECT_EQ(righe(), 1);
    EXPECT_EQ(eventi(403),
              QStringList{"Erogante: 001 Eliminazione Anagrafica - " + kCf + " ROSSI MARIO"});
}

TEST_F(EditoriCUTest, UnsavedRegisterChangesWarnBeforeClosing) {
    foglio(1, {{"DA000000", "ROSSI MARIO"}});
    CUQuadroDA da(contesto);
    ASSERT_TRUE(da.Init(kCf));
    // Nothing typed yet, so closing is allowed without a warning.
    EXPECT_TRUE(da.PuoChiudere());
    ASSERT_TRUE(da.digita("DA001002", "VERDI"));
    // Once a cell changes, closing shows a warning and is refused unless it is answered Ok.
    EXPECT_FALSE(da.PuoChiudere()); // the default answer is not Ok
    EXPECT_EQ(ui.messages().last().text, "DATI NON SALVATI!");
    EXPECT_EQ(ui.messages().last().title, "ATTENZIONE!");
}

TEST_F(EditoriCUTest, TheFrontispieceNeedsTheProtocolOfTheCuItReplaces) {
    foglio(1, {{"BA001002", "01234567890"}}, true, QString());
    CUFrontespizio ba(contesto);
    ASSERT_TRUE(ba.Init());
    EXPECT_EQ(ba.fogli(), QList<int>({1}));
    EXPECT_EQ(ba.griglia().cella(ba.griglia().indiceDi("BA001002")).testo, "01234567890");
    // "/" in BA001011 makes the protocol of the replaced CU required, so saving is refused with a
    // message.
    ASSERT_TRUE(ba.digita("BA001011", "/"));
    EXPECT_FALSE(ba.SalvaDati());
    EXPECT_TRUE(
        ui.saw("Compilare il campo relativo al Protocollo assegnato dal servizio telematico!"));
    ASSERT_TRUE(ba.digita("BA001204", "17012012345678901"));
    ASSERT_TRUE(ba.digita("BA001206", "000001"));
    // A date typed as 31122016 is stored as "31/12/2016".
    ASSERT_TRUE(ba.digita("BA001029", "31122016"));
    ASSERT_TRUE(ba.SalvaDati());
    EXPECT_EQ(valore("BA001029"), "31/12/2016");
    EXPECT_EQ(valore("BA001002"), "01234567890");
    // Five BA rows: the imported BA001002 plus the four typed fields.
    EXPECT_EQ(righe("Campo LIKE 'BA%'"), 5);
}

TEST_F(EditoriCUTest, TheAgentsQuadriAreImportedAgainOnlyAfterTheQuestion) {
    CUQuadroCT ct(contesto);
    ASSERT_TRUE(ct.Init());
    // The CT grid has six cells.
    EXPECT_EQ(ct.griglia().count(), 6);
    int importazioni = 0;
    // Stands in for the import: it counts its calls, writes CT001004 and succeeds only for agent
    // 1.
    const auto importa = [&](int erogante) {
        ++importazioni;
        foglio(1, {{"CT001004", "ALFA"}}, true, QString());
        return erogante == 1;
    };
    // Declined by the default No answer, so the callback never runs.
    EXPECT_FALSE(ct.Importa(importa));
    EXPECT_TRUE(ui.saw("Si desidera veramente importare i dati del quadro CT"));
    EXPECT_EQ(importazioni, 0);
    ui.script({Ui::Answer::Yes});
    EXPECT_TRUE(ct.Importa(importa));
    // After the import, the grid shows the value the callback wrote.
    EXPECT_EQ(ct.griglia().cella(ct.griglia().indiceDi("CT001004")).testo, "ALFA");
}

} // namespace
