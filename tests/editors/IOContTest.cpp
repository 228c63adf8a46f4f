/*
 * Tests the per-cell input rules. TestKey decides what a key does for a key class, and
 * applicaTasto applies that decision to the text. TestColor checks a finished text for a check
 * class, rewriting it in place and returning its colour. IOCont wraps TestColor with messages, and
 * regolaFormato maps an input format code to a key class, a check class and a number of decimals.
 * Each is driven from a table of cases, with the case's text printed on failure.
 */
#include "editors/IOCont.h"
#include "base/ScriptedUi.h"
#include "editors/RegolaFormato.h"

#include <gtest/gtest.h>

using namespace editors;
using Azione = EsitoTasto::Azione;

namespace {

struct CasoTasto {
    ClasseTasto classe;
    const char* testo;
    int lunghezzaMax;
    int tasto;
    // lunghezzaMax 0 sets no limit, as the "abc" + 'd' case shows.
    const char* dopo; // the text after the key, typed at the end
    Azione azione;
};

TEST(TestKeyTest, EveryKeyClassOnItsRules) {
    using C = ClasseTasto;
    // Key rules by case: TM and CF capitalise letters; TN takes digits only and passes Esc through
    // untouched; DT also takes '/'. ND turns '.' into a comma only while there is none, moves a
    // minus on a non-empty text to the front, and drops a second minus; AL takes no minus.
    const CasoTasto casi[] = {
        // a full cell drops every key but Backspace and Enter
        {C::TX, "12345678", 8, '9', "12345678", Azione::Scarta},
        {C::TX, "12345678", 8, kTastoBackspace, "1234567", Azione::Cancella},
        {C::TX, "12345678", 8, kTastoInvio, "12345678", Azione::Avanza},
        {C::TX, "abc", 0, 'd', "abcd", Azione::Scrivi},
        {C::TX, "", 0, kTastoInvio, "", Azione::Avanza},
        // capitals
        {C::TM, "ab", 0, 'c', "abC", Azione::Scrivi},
        {C::TM, "", 0, '1', "1", Azione::Scrivi},
        {C::CF, "RSS", 0, 'm', "RSSM", Azione::Scrivi},
        {C::CF, "RSS", 0, kTastoInvio, "RSS", Azione::Avanza},
        // digits only
        {C::TN, "1", 0, '2', "12", Azione::Scrivi},
        {C::TN, "1", 0, 'a', "1", Azione::Scarta},
        {C::TN, "1", 0, '/', "1", Azione::Scarta},
        {C::TN, "1", 0, kTastoEsc, "1", Azione::Passa},
        {C::DT, "31", 0, '/', "31/", Azione::Scrivi},
        {C::DT, "31", 0, '-', "31", Azione::Scarta},
        // amounts: one comma, a full stop stands for it, a minus goes in front
        {C::ND, "1", 0, '.', "1,", Azione::Scrivi},
        {C::ND, "1,", 0, '5', "1,5", Azione::Scrivi},
        {C::ND, "1,5", 0, ',', "1,5", Azione::Scarta},
        {C::ND, "1,5", 0, '.', "1,5", Azione::Scarta},
        {C::ND, "12", 0, '-', "-12", Azione::MenoInTesta},
        {C::ND, "", 0, '-', "-", Azione::Scrivi},
        {C::ND, "-12", 0, '-', "-12", Azione::Scarta},
        {C::ND, "12", 0, 'x', "12", Azione::Scarta},
        {C::ND, "12", 0, kTastoInvio, "12", Azione::Avanza},
        {C::AL, "12", 0, '-', "12", Azione::Scarta},
        {C::AL, "12", 0, '.', "12,", Azione::Scrivi},
        // no class: every key
        {C::Nessuna, "a", 0, '%', "a%", Azione::Scrivi},
    };
    for (const CasoTasto& c : casi) {
        const EsitoTasto esito =
            TestKey(c.classe, c.tasto, QString::fromLatin1(c.testo), c.lunghezzaMax);
        EXPECT_EQ(esito.azione, c.azione) << c.testo << " + " << c.tasto;
        // The action alone is not enough: applying it must also give the expected text.
        EXPECT_EQ(applicaTasto(esito, QString::fromLatin1(c.testo)), QString::fromLatin1(c.dopo))
            << c.testo << " + " << c.tasto;
    }
}

TEST(TestKeyTest, TypingOnePointFiveInAnAmountCellGivesACommaAndASecondCommaIsRefused) {
    QString testo;
    for (const char tasto : {'1', '.', '5', ','})
        testo = applicaTasto(TestKey(ClasseTasto::ND, tasto, testo), testo);
    EXPECT_EQ(testo, "1,5");
}

struct CasoControllo {
    ClasseControllo classe;
    const char* testo;
    ParametriControllo parametri;
    Colore colore;
    const char* dopo;
};

// What tipo means depends on the class: decimals for ND, a length for TM (tipo(2) refuses "ABC"),
// and month/year form for DT with tipo(1).
ParametriControllo tipo(int t) {
    ParametriControllo p;
    p.tipo = t;
    return p;
}
ParametriControllo obbligatorio(int t = 0) {
    ParametriControllo p = tipo(t);
    p.obbligatorio = true;
    return p;
}
// Bounds for TN; an empty bounded number is rewritten as "0" and counts as valid.
ParametriControllo limiti(double minimo, double massimo) {
    ParametriControllo p;
    p.minimo = minimo;
    p.massimo = massimo;
    return p;
}

TEST(TestColorTest, EveryCheckClassWithItsRewrites) {
    using C = ClasseControllo;
    // Further rules: whitespace-only text or a zero amount stays Finestra unless the field is
    // mandatory. "2,0005" with three decimals rounds half away from zero to "2,001". 1899 is too
    // early a year, and "1/1/2016" is neither padded nor accepted. A fiscal code with only its
    // last character wrong is a warning (Avviso) rather than invalid.
    const CasoControllo casi[] = {
        {C::TX, " a ", {}, Colore::Valido, " a "},
        {C::TX, "  ", {}, Colore::Finestra, "  "},
        {C::TX, "", obbligatorio(), Colore::Obbligatorio, ""},
        {C::TM, "AB", tipo(2), Colore::Valido, "AB"},
        {C::TM, "ABC", tipo(2), Colore::NonValido, "ABC"},
        {C::TN, "7", {}, Colore::Valido, "7"},
        {C::TN, "0", obbligatorio(), Colore::Obbligatorio, "0"},
        {C::TN, "", limiti(1, 12), Colore::Valido, "0"}, // an empty bounded number is 0
        {C::TN, "", {}, Colore::Finestra, ""},
        {C::TN, "13", limiti(1, 12), Colore::NonValido, "13"},
        {C::TN, "12", limiti(1, 12), Colore::Valido, "12"},
        // amounts: Italian form with the decimals of the format
        {C::ND, "1234,5", tipo(2), Colore::Valido, "1.234,50"},
        {C::ND, "1,5", tipo(2), Colore::Valido, "1,50"},
        {C::ND, "-12", tipo(2), Colore::Valido, "-12,00"},
        {C::ND, "0,1", tipo(5), Colore::Valido, "0,10000"},
        {C::ND, "2,0005", tipo(3), Colore::Valido, "2,001"}, // half away from zero
        {C::ND, "1.234,5", tipo(2), Colore::Valido, "1.234,50"},
        {C::ND, "0", tipo(2), Colore::Finestra, "0"},
        {C::ND, "0,00", obbligatorio(2), Colore::Obbligatorio, "0,00"},
        {C::ND, "10000000000", tipo(2), Colore::NonValido, "10000000000"},
        {C::ND, "-", tipo(2), Colore::NonValido, "-"},
        {C::AL, "12,5", {}, Colore::Valido, "12,50"},
        {C::AL, "100,01", {}, Colore::NonValido, "100,01"},
        // dates
        {C::DT, "31022016", {}, Colore::NonValido, "31/02/2016"},
        {C::DT, "29022016", {}, Colore::Valido, "29/02/2016"},
        {C::DT, "01/01/1899", {}, Colore::NonValido, "01/01/1899"},
        {C::DT, "00000000", {}, Colore::Finestra, "00/00/0000"},
        {C::DT, "1/1/2016", {}, Colore::NonValido, "1/1/2016"},
        {C::DT, "02/2016", tipo(1), Colore::Valido, "02/2016"},
        {C::DT, "13/2016", tipo(1), Colore::NonValido, "13/2016"},
        // fiscal codes and VAT numbers
        {C::CF, "RSSMRA80A01H501", {}, Colore::NonValido, "RSSMRA80A01H501"},
        {C::CF, "RSSMRA80A01H501V", {}, Colore::Avviso, "RSSMRA80A01H501V"},
        {C::CF, "RSSMRA80A01H501U", {}, Colore::Valido, "RSSMRA80A01H501U"},
        {C::CF, "", obbligatorio(), Colore::Obbligatorio, ""},
    };
    for (const CasoControllo& c : casi) {
        QString testo = QString::fromLatin1(c.testo);
        // TestColor takes the text by reference, and the rewritten text is checked after the call.
        EXPECT_EQ(TestColor(c.classe, testo, c.parametri), c.colore) << c.testo;
        EXPECT_EQ(testo, QString::fromLatin1(c.dopo)) << c.testo;
    }
}

TEST(TestColorTest, DateSpecAcceptsADayOrMonthZero) {
    ParametriControllo zeroAmmesso;
    zeroAmmesso.zeroAmmesso = true;
    QString testo = QStringLiteral("00/05/2016");
    // Day 00 is refused unless zeroAmmesso is set.
    EXPECT_EQ(TestColor(ClasseControllo::DT, testo), Colore::NonValido);
    EXPECT_EQ(TestColor(ClasseControllo::DT, testo, zeroAmmesso), Colore::Valido);
}

TEST(VisMsgBoxTest, MessagesByColourUnlessStopped) {
    base::ScriptedUi ui;
    IOCont io(ui);
    QString cf = QStringLiteral("RSSMRA80A01H501V");
    EXPECT_EQ(io.TestColor(ClasseControllo::CF, cf), Colore::Avviso);
    QString corto = QStringLiteral("RSSMRA80A01H501");
    io.TestColor(ClasseControllo::CF, corto);
    QString vuoto;
    io.TestColor(ClasseControllo::TX, vuoto, obbligatorio());
    QString buono = QStringLiteral("12");
    io.TestColor(ClasseControllo::ND, buono, tipo(2));
    // Four checks but three messages: the valid amount shows none, and the Avviso code gets the
    // Critical fiscal-code message.
    ASSERT_EQ(ui.messages().size(), 3);
    EXPECT_EQ(ui.messages()[0].text, kCodiceFiscaleErrato);
    EXPECT_EQ(ui.messages()[0].title, "Cod. Fisc./P.IVA");
    EXPECT_EQ(ui.messages()[0].icon, base::Ui::Icon::Critical);
    EXPECT_EQ(ui.messages()[1].text, kDatoNonValido);
    EXPECT_EQ(ui.messages()[2].text, kCampoObbligatorio);
    EXPECT_EQ(ui.messages()[2].title, "Testo");

    ui.clear();
    io.setVisMsgBoxStop(true);
    corto = QStringLiteral("RSSMRA80A01H501");
    // With messages stopped, the colour is unchanged but nothing is shown.
    EXPECT_EQ(io.TestColor(ClasseControllo::CF, corto), Colore::NonValido); // same colour
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST(ColoreTest, TheCellColours) {
    // The RGB values of five of the colours are pinned here; Finestra is not among them.
    EXPECT_EQ(rgbColore(Colore::Focus), 0xC0FFFFu);
    EXPECT_EQ(rgbColore(Colore::Valido), 0xC0FFC0u);
    EXPECT_EQ(rgbColore(Colore::Obbligatorio), 0xFFC0C0u);
    EXPECT_EQ(rgbColore(Colore::NonValido), 0xFF8080u);
    EXPECT_EQ(rgbColore(Colore::Avviso), 0xFFFFC0u);
}

struct CasoFormato {
    const char* formato;
    ClasseTasto tasto;
    ClasseControllo controllo;
    int decimali;
};

TEST(RegolaFormatoTest, InputFormatsGiveKeyAndCheckClasses) {
    using T = ClasseTasto;
    using C = ClasseControllo;
    // Number formats N3 and N10 are checked as numbers, while N11 gets digit keys only. NP and NU
    // take 2 decimals, PC 3 and QU 5. D4 has date keys without a check, TX a check without key
    // rules, and TM and unknown codes neither.
    const CasoFormato casi[] = {
        {"AN", T::TM, C::Nessuna, 0},      {"PR", T::TM, C::Nessuna, 0},
        {"N3", T::TN, C::TN, 0},           {"N10", T::TN, C::TN, 0},
        {"DA", T::TN, C::TN, 0},           {"N11", T::TN, C::Nessuna, 0},
        {"PI", T::TN, C::Nessuna, 0},      {"NP", T::ND, C::ND, 2},
        {"NU", T::ND, C::ND, 2},           {"PC", T::ND, C::ND, 3},
        {"QU", T::ND, C::ND, 5},           {"CB", T::TX, C::Nessuna, 0},
        {"D4", T::DT, C::Nessuna, 0},      {"DT", T::DT, C::DT, 0},
        {"CF", T::CF, C::CF, 0},           {"TX", T::Nessuna, C::TX, 0},
        {"TM", T::Nessuna, C::Nessuna, 0}, {"ZZ", T::Nessuna, C::Nessuna, 0},
    };
    for (const CasoFormato& c : casi) {
        const RegolaFormato r = regolaFormato(QString::fromLatin1(c.formato));
        EXPECT_EQ(r.tasto, c.tasto) << c.formato;
        EXPECT_EQ(r.controllo, c.controllo) << c.formato;
        EXPECT_EQ(r.decimali, c.decimali) << c.formato;
    }
}

} // namespace
