#include "base/DataFolder.h"
#include "cu/FixturePaghe.h"
#include "cu/cls_CUD_2.h"
#include "db/Seed.h"
#include "editors/CUQuadroLD.h"

namespace {

// The clerk's corrections and the payroll import meet on the same payee: an import never
// takes away what was typed.
class ModificaEImportazioneTest : public FixturePaghe {
protected:
    std::unique_ptr<db::Connection> general = backend.open(db::names::Generale);
    editors::ContestoEditor contesto{*working, *general, ui, 5, 1};

    void SetUp() override {
        db::loadFormatTable(*general, base::programDataFolder());
        erogante(1);
        dipendente(1);
        numero(1, 935, "100");
    }
    void importa() {
        cu::cls_CUD_2 cu(*working, ui, 0);
        cu.ImportaCULD(1, QStringLiteral("00001"), 0, 0); // its closing question: No
        ASSERT_EQ(cu.conteggio(), 1);
    }
    QString mostrato(editors::CUQuadroLD& ld, const QString& campo) {
        return ld.griglia().cella(ld.griglia().indiceDi(campo)).testo;
    }
};

const QString kCf = QStringLiteral("RSSMRA80A01H501U");

TEST_F(ModificaEImportazioneTest, ATypedValueSurvivesALaterImportOfThePayee) {
    importa();
    {
        editors::CUQuadroLD ld(contesto);
        ASSERT_TRUE(ld.Init(kCf));
        EXPECT_EQ(mostrato(ld, "DB001001"), "100,00");
        EXPECT_EQ(ld.codDipendente(), "1");
        ld.Modifica();
        ASSERT_TRUE(ld.digita("DB001002", "7"));
        ASSERT_TRUE(ld.SalvaDati());
    }
    importa();
    editors::CUQuadroLD ld(contesto);
    ASSERT_TRUE(ld.Init(kCf));
    // The imported values come again on a sheet of their own; the typed one stays.
    ASSERT_EQ(ld.fogli(), QList<int>({1, 2}));
    EXPECT_EQ(mostrato(ld, "DB001002"), "7,00");
    EXPECT_EQ(mostrato(ld, "DB001001"), "");
    ASSERT_TRUE(ld.Successivo());
    EXPECT_EQ(mostrato(ld, "DB001001"), "100,00");
    EXPECT_EQ(mostrato(ld, "DB001002"), "");
}

} // namespace
