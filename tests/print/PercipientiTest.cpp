// The payee register prints: the lists of an agent's payees in name or fiscal-code order, and
// the address labels of every size, whose lines never leave their label or the sheet.
#include "ArchivioFixture.h"
#include "PdfTools.h"
#include "base/DataFolder.h"
#include "print/DefinizioneReport.h"
#include "print/ElencoPercipienti.h"
#include "print/EtichettePercipienti.h"
#include "print/Impaginatore.h"
#include "print/Misure.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Every inserted row belongs to this agent. The list also asks for kErogante + 1, which has no
// payees.
constexpr int kErogante = 7;

class PercipientiTest : public ArchivioFixture {
protected:
    // The two payees sort one way by surname (Abate before Zanetti) and the other way by fiscal
    // code (AAAZZZ… before ZZZAAA…). The order of their names in the printed text therefore shows
    // which sort the print used.
    void SetUp() override {
        working->execute(QStringLiteral("INSERT INTO G_AnaErog (CodErogante, Picf, Rags) VALUES "
                                        "(?, '01234567897', 'GAMMA SRL')"),
                         {kErogante});
        // Fiscal codes and names in different orders.
        percipiente(QStringLiteral("AAAZZZ80A01H501U"), QStringLiteral("Zanetti"),
                    QStringLiteral("Anna"),
                    {{"DA002005", "01/01/1980"},
                     {"DA002006", "Roma"},
                     {"DA002007", "RM"},
                     {"DA002020", "Torino"},
                     {"DA002021", "TO"},
                     {"DA002022", "L219"}});
        // This payee gets a different set of address codes than the first; the label test expects
        // its street and city to appear.
        percipiente(QStringLiteral("ZZZAAA70B02F205X"), QStringLiteral("Abate"),
                    QStringLiteral("Bruno"),
                    {{"DA002005", "02/02/1970"},
                     {"DA002006", "Milano"},
                     {"DA002007", "MI"},
                     {"DA002041", "LYON"},
                     {"DA002042", "RUE DE LA REPUBLIQUE 12"},
                     {"DA002044", "029"}});
    }
    // DA002001, DA002002 and DA002003 hold the fiscal code, surname and name. Each field is one
    // row of module 1, followed by one extra module 2 row for the same payee.
    void percipiente(const QString& cf, const QString& cognome, const QString& nome,
                     const QList<std::pair<const char*, const char*>>& altri) {
        campo(cf, QStringLiteral("DA002001"), cf);
        campo(cf, QStringLiteral("DA002002"), cognome);
        campo(cf, QStringLiteral("DA002003"), nome);
        for (const auto& [codice, valore] : altri)
            campo(cf, QString::fromLatin1(codice), QString::fromLatin1(valore));
        // A further sheet of the same payee lists it once.
        working->execute(QStringLiteral("INSERT INTO MOD_CU (Anno, CodErogante, CodFisc, Modulo, "
                                        "Bis, Tipo, Campo, Valore) VALUES (2017, ?, ?, 2, 0, "
                                        "'C', 'DB001001', '100,00')"),
                         {kErogante, cf});
    }
    // One row per field, all for year 2017, module 1, Bis 0, type 'C'.
    void campo(const QString& cf, const QString& codice, const QString& valore) {
        working->execute(QStringLiteral("INSERT INTO MOD_CU (Anno, CodErogante, CodFisc, Modulo, "
                                        "Bis, Tipo, Campo, Valore) VALUES (2017, ?, ?, 1, 0, "
                                        "'C', ?, ?)"),
                         {kErogante, cf, codice, valore});
    }
    // Prints both agents into one file. righe must be 2: the agent without payees adds no row, and
    // the extra module 2 rows add no duplicate.
    QString stampaElenco(bool indirizzi, bool perCodice) {
        print::ElencoPercipienti elenco(*working, *general, ui,
                                        print::AmbienteStampa::predefinito(1, 2));
        const QString file = cartella.filePath(QStringLiteral("elenco.pdf"));
        EXPECT_TRUE(elenco.stampa({kErogante, kErogante + 1}, indirizzi, perCodice, file));
        EXPECT_EQ(elenco.righe(), 2);
        return pdftools::testo(file);
    }
};

TEST_F(PercipientiTest, TheListShowsEachPayeeOnceInNameOrFiscalCodeOrder) {
    const QString nascita = stampaElenco(false, false);
    for (const char* atteso :
         {"Anagrafica dei percipienti", "01234567897 - GAMMA SRL", "AAAZZZ80A01H501U",
          "Zanetti Anna", "01/01/1980", "Roma", "ZZZAAA70B02F205X", "Abate Bruno", "Milano",
          // the agent without payees has a page that says so
          "Nessun dato da stampare."})
        EXPECT_TRUE(nascita.contains(QString::fromLatin1(atteso))) << atteso;
    // Without addresses and not by code, Abate must come before Zanetti.
    EXPECT_LT(nascita.indexOf(QStringLiteral("Abate")), nascita.indexOf(QStringLiteral("Zanetti")));
    // Each payee has rows in two modules, yet its name appears once.
    EXPECT_EQ(nascita.count(QStringLiteral("Abate Bruno")), 1);

    // With addresses and fiscal-code order, Zanetti's code comes first, so the order flips.
    const QString domicilio = stampaElenco(true, true);
    EXPECT_LT(domicilio.indexOf(QStringLiteral("Zanetti")),
              domicilio.indexOf(QStringLiteral("Abate")));
    for (const char* atteso :
         {"Torino (TO)", "L219", "RUE DE LA REPUBLIQUE 12", "LYON", "domicilio fiscale"})
        EXPECT_TRUE(domicilio.contains(QString::fromLatin1(atteso))) << atteso;
    // The address variant leaves out the first payee's "01/01/1980" value.
    EXPECT_FALSE(domicilio.contains(QStringLiteral("01/01/1980")));
}

TEST_F(PercipientiTest, LabelsCarryNameAndAddressAsManyASheetAsFit) {
    struct Caso {
        const char* formato;
        int perFoglio;
    };
    for (const Caso& caso :
         {Caso{"67x36", 24}, Caso{"105x48", 12}, Caso{"52x24", 48}, Caso{"70x37", 24}}) {
        const auto formato =
            print::EtichettePercipienti::formato(QString::fromLatin1(caso.formato));
        ASSERT_TRUE(formato);
        EXPECT_EQ(formato->perFoglio(), caso.perFoglio) << caso.formato;
        print::EtichettePercipienti etichette(*working, *general, ui,
                                              print::AmbienteStampa::predefinito(1, 2));
        const QString file = cartella.filePath(QString::fromLatin1(caso.formato) + ".pdf");
        ASSERT_TRUE(etichette.stampa({kErogante}, *formato, file)) << caso.formato;
        EXPECT_EQ(etichette.etichette(), 2);
        EXPECT_EQ(pdftools::pagine(file), 1);
        const QString testo = pdftools::testo(file);
        for (const char* atteso :
             {"Abate Bruno", "RUE DE LA REPUBLIQUE 12", "LYON", "Zanetti Anna", "Torino (TO)"})
            EXPECT_TRUE(testo.contains(QString::fromLatin1(atteso))) << caso.formato << atteso;
    }
    // An unknown format gives an empty result.
    EXPECT_FALSE(print::EtichettePercipienti::formato(QStringLiteral("10x10")));
}

// Every label of a full sheet filled with texts longer than any label: each line stays inside
// the label it belongs to, and the sheet.
TEST(Etichette, LongNamesAndAddressesNeverLeaveTheirLabel) {
    const print::Misure& misure = print::Misure::istanza();
    for (const QString& nome : print::EtichettePercipienti::formati()) {
        const auto formato = print::EtichettePercipienti::formato(nome);
        // The format name gives the label size in page units: "67x36" is 67 wide by 36 high.
        const QStringList misura = nome.split(QLatin1Char('x'));
        const double larghezza = misura[0].toDouble();
        const double altezza = misura[1].toDouble();
        QString errore;
        // Loads the installed 2017 definition rptEtichette<nome>.json; a definition that fails to
        // load stops the test with its error.
        const auto definizione = print::DefinizioneReport::carica(
            base::programDataFolder() + QStringLiteral("/reports/CU/2017/rptEtichette") + nome +
                QStringLiteral(".json"),
            &errore);
        ASSERT_TRUE(definizione) << errore.toStdString();
        print::RigaStampa foglio;
        for (int n = 0; n < formato->perFoglio(); ++n) {
            // Label n reads the value keys 3n+1 to 3n+3, for example keys 1, 2, 3 for n = 0 and 4,
            // 5, 6 for n = 1. The texts are longer than any label, so the layout has to shrink or
            // cut them.
            foglio.valori.insert(
                3 * n + 1,
                QStringLiteral("COGNOME%1 DI SANTA MARIA DELLE GRAZIE ANNAMARIA GIOVANNA").arg(n));
            foglio.valori.insert(3 * n + 2, QStringLiteral("VIA DEI MILLE CENTO VENTI TRE "
                                                           "SCALA B INTERNO 4 PRESSO STUDIO"));
            foglio.valori.insert(3 * n + 3, QStringLiteral("SAN GIOVANNI IN PERSICETO (BO)"));
        }
        const QList<print::PaginaStampata> pagine =
            print::Impaginatore(*definizione, {}).impagina({foglio});
        ASSERT_EQ(pagine.size(), 1) << nome.toStdString();
        // The grid is expected centred on the page: the margin is half of what the columns (or
        // rows) leave free.
        const double x0 = (print::kLarghezzaPagina - formato->colonne * larghezza) / 2;
        const double y0 = (print::kAltezzaPagina - formato->righe * altezza) / 2;
        QSet<int> conNome;
        for (const print::RigaTesto& r : pagine[0].testi) {
            // The baseline point picks the grid cell the line belongs to. A cell outside the grid
            // stops the test and names the text.
            const int colonna = int((r.base.x() - x0) / larghezza);
            const int riga = int((r.base.y() - y0) / altezza);
            ASSERT_TRUE(colonna >= 0 && colonna < formato->colonne && riga >= 0 &&
                        riga < formato->righe)
                << nome.toStdString() << ' ' << r.testo.toStdString();
            const QRectF etichetta(x0 + colonna * larghezza, y0 + riga * altezza, larghezza,
                                   altezza);
            // The measured right end of the text must not pass the label's right edge. The glyph
            // tops (baseline minus ascent) must not rise above the label.
            EXPECT_LE(r.base.x() + misure.larghezza(r.testo, r.carattere), etichetta.right())
                << nome.toStdString() << ' ' << r.testo.toStdString();
            EXPECT_GE(r.base.y() - misure.ascesa(r.carattere), etichetta.top());
            EXPECT_LE(r.base.y(), etichetta.bottom());
            EXPECT_LE(etichetta.bottom(), print::kAltezzaPagina);
            EXPECT_LE(etichetta.right(), print::kLarghezzaPagina);
            // Collects the index of each label that shows a name line. A full set proves every
            // label on the sheet got its payee.
            if (r.testo.startsWith(QLatin1String("COGNOME")))
                conNome << riga * formato->colonne + colonna;
        }
        // Every label of the sheet shows its payee's name.
        EXPECT_EQ(conNome.size(), formato->perFoglio()) << nome.toStdString();
    }
}

} // namespace
