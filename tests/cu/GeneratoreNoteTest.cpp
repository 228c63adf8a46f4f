/*
 * Drives GeneratoreNote over a StatoImportazione filled by hand and checks two of its outputs: the
 * annotation lines left in the state's Annotazioni buffer and the annotation codes that
 * VerificaNoteCodici gives for a payee sheet. Each test sets numbered values, and sometimes
 * register entries or texts, then calls VerificaNote. It reads the lines through righe and the
 * codes through codici. The generator is built from the same stato and ui the fixture holds, so
 * values are set before VerificaNote runs.
 */
#include "cu/GeneratoreNote.h"
#include "FixturePaghe.h"
#include "cu/ScrittoreCU.h"
#include "cu/StatoImportazione.h"

using namespace cu;

namespace {

class GeneratoreNoteTest : public FixturePaghe {
protected:
    StatoImportazione stato;
    // Declared after stato so that stato is already constructed when note is built from it, since
    // members initialise in declaration order.
    GeneratoreNote note{stato, ui};

    // Stores each pair as an amount of whole units under its code in stato.valori; when a code
    // appears twice, the later pair is written last.
    void numeri(std::initializer_list<std::pair<int, int>> values) {
        for (const auto& [code, value] : values)
            stato.valori.impostaNumero(code, base::Importo(value));
    }
    // The buffer is read from index 1 up to prossimaNota minus one, prossimaNota being the next
    // free slot: with prossimaNota 4 it returns entries 1 to 3.
    QStringList righe() {
        QStringList lines;
        for (int i = 1; i < stato.prossimaNota; ++i)
            lines << stato.Annotazioni[std::size_t(i)];
        return lines;
    }
    // Builds a ScrittoreCU over a new clsDatiCU on the working store, calls percipiente with "CF"
    // and 1, and returns the code string VerificaNoteCodici gives for it; the codes come back
    // joined, as in "ABACGI".
    QString codici() {
        store::clsDatiCU dati(*working, ui);
        ScrittoreCU scrittore(dati, 1);
        scrittore.percipiente("CF", 1);
        return note.VerificaNoteCodici(scrittore, 1);
    }
};

// The euro sign and a space, which come before every amount in the expected lines.
const QString kEuro = QStringLiteral("\u20AC ");

} // namespace

TEST_F(GeneratoreNoteTest, LinesOfTheCommonAnnotations) {
    // Each case holds the values to set, the expected lines and the expected codes; an empty line
    // list means the lines are not compared. Amounts use comma decimals and dot thousands, so 1234
    // becomes "1.234,00", right-aligned to a fixed width in the AI and GL blocks.
    const struct {
        std::initializer_list<std::pair<int, int>> numeri;
        QStringList attese;
        QString codici;
    } casi[] = {
        {{{976, 100}}, {"AH-EROGAZIONI LIBERALI IN NATURA: " + kEuro + "100,00 - "}, "AH"},
        {{{977, 50}}, {"AH-COMPENSI IN NATURA: " + kEuro + "50,00"}, "AH"},
        {{{976, 1}, {977, 2}},
         {"AH-EROGAZIONI LIBERALI IN NATURA: " + kEuro + "1,00 - COMPENSI IN NATURA: " + kEuro +
          "2,00"},
         "AH"},
        {{{1166, 100}, {1176, 20}, {1164, 70}, {1165, 50}},
         {"AL-LE ADDIZIONALI REGIONALE E COMUNALE ALL'IRPEF DOVUTE SONO STATE INTERAMENTE",
          "   TRATTENUTE."},
         "AL"},
        {{{1166, 100}, {1164, 70}}, {}, ""},
        {{{897, 1234}, {1236, 1}},
         {"AI-INFORMAZIONI RELATIVE AL REDDITO:", "  -TIPOLOGIA: REDDITO DI LAVORO DIPENDENTE",
          "  -IMPORTO DI LAVORO DIPENDENTE:      " + kEuro + "     1.234,00"},
         "AI"},
        {{{2519, 1}, {976, 1}}, {}, "AHCF"},
        {{{2647, 5}},
         {"GL-IMPORTI NON TRATTENUTI DAL SOSTITUTO A SEGUITO DI ASSISTENZA FISCALE",
          "  -ADDIZIONALE COMUNALE/730 NON TRATT. DICH.:        " + kEuro + "         5,00"},
         "GL"},
    };
    for (const auto& c : casi) {
        // The values are reset before each case so that one case's codes do not carry into the
        // next; 1166 and 1164 alone give no AL, while all four values give it.
        stato.valori.prepara({});
        numeri(c.numeri);
        note.VerificaNote(false);
        if (!c.attese.isEmpty()) {
            EXPECT_EQ(righe(), c.attese);
        }
        EXPECT_EQ(codici(), c.codici);
    }
}

// Text 122 set to "E" suppresses every line, yet BB and BL are still produced, and they are
// written one per field into DN001001 and DN001002 in that order.
TEST_F(GeneratoreNoteTest, KindEOrNHasNoGroupOneTextsButSomeCodes) {
    stato.valori.impostaTesto(122, "E");
    numeri({{1891, 1}, {976, 5}, {2503, 7}});
    note.VerificaNote(false);
    EXPECT_TRUE(righe().isEmpty());
    EXPECT_EQ(codici(), "BBBL");
    EXPECT_EQ(campo("DN001001"), "BB");
    EXPECT_EQ(campo("DN001002"), "BL");
}

// The register holds an heir (erco, ERSX, ERDN) and the payee's own data (Cofi, Cogd, Nomd, Cmna,
// Pvna). The GI block prints the payee in upper case, while values 126 and 266 take the heir's sex
// and birth date, with 1970-02-03 becoming 03/02/1970. Value 271 is cleared, 267 is kept and 1065
// is unset.
TEST_F(GeneratoreNoteTest, HeirBlockTurnsTheValuesToTheHeir) {
    stato.registro.imposta("erco", "Bianchi");
    stato.registro.imposta("ERSX", "F");
    stato.registro.imposta("ERDN", "1970-02-03");
    stato.registro.imposta("Cofi", "rssmra80a01h501u");
    stato.registro.imposta("Cogd", "Rossi");
    stato.registro.imposta("Nomd", "Mario");
    stato.registro.imposta("Cmna", "Roma");
    stato.registro.imposta("Pvna", "rm");
    stato.valori.impostaTesto(126, "M");
    stato.valori.impostaTesto(266, "01/01/1940");
    stato.valori.impostaTesto(267, "01/01/2016");
    stato.valori.impostaTesto(271, "01/06/2016");
    numeri({{1065, 1}, {2521, 1}, {1886, 1}, {1088, 2}});
    note.VerificaNote(false);
    const QStringList lines = righe();
    ASSERT_EQ(lines.size(), 8);
    EXPECT_TRUE(lines[0].startsWith("GI-"));
    EXPECT_EQ(lines[3], "   CODICE FISCALE: RSSMRA80A01H501U  COGNOME E NOME: ROSSI MARIO");
    EXPECT_EQ(lines[4], "   SESSO: M  DATA NAS.: 01/01/1940  COMUNE NAS.: ROMA  PR.NAS.:RM");
    EXPECT_EQ(lines[5], "   TRATTASI DI EREDITA'");
    EXPECT_TRUE(lines[6].startsWith("AC-"));
    EXPECT_TRUE(stato.Erede);
    EXPECT_EQ(stato.valori.testo(126), "F");
    EXPECT_EQ(stato.valori.testo(266), "03/02/1970");
    EXPECT_EQ(stato.valori.testo(267), "01/01/2016");
    EXPECT_EQ(stato.valori.testo(271), "");
    EXPECT_FALSE(stato.valori.impostato(1065));
    EXPECT_EQ(codici(), "ABACGI");
}

TEST_F(GeneratoreNoteTest, EachBuildStartsFromAnEmptyBuffer) {
    stato.CodDipendente = 42;
    // Ninety-nine stale "X" lines are laid in first, and CodDipendente is set to 42.
    for (int i = 1; i <= 99; ++i)
        stato.Annotazioni[std::size_t(i)] = "X";
    // Lines of an earlier, longer build do not survive behind the new ones.
    numeri({{2519, 1}});
    note.VerificaNote(false);
    EXPECT_EQ(righe().size(), 4);
    EXPECT_TRUE(ui.messages().isEmpty());
    // Called with true, VerificaNote leaves prossimaNota at 1 and slot 1 empty, so righe would
    // return nothing.
    note.VerificaNote(true);
    EXPECT_EQ(stato.prossimaNota, 1);
    EXPECT_TRUE(stato.Annotazioni[1].isEmpty());
}
