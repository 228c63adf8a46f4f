#include "gui/VistaFoglio.h"
#include "base/DataFolder.h"
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "db/Seed.h"
#include "editors/GestioneForms.h"
#include "editors/LayoutFoglio.h"
#include "support/TestBackend.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The LD sheet drawn from its layout and bound to the cell framework, shown and active so
// that the cells get the focus; beside it a second framework that receives the same keys
// through the model alone, to compare with what the real cells did.
class VistaFoglioTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    std::unique_ptr<db::Connection> general = backend.open(db::names::Generale);
    base::ScriptedUi ui;
    base::ScriptedUi uiModello; // the messages of the model alone stay apart
    editors::LayoutFoglio layout = editors::LayoutFoglio::richiesto(QStringLiteral("CU/LD"));
    std::unique_ptr<editors::clsGestioneForms> griglia;
    std::unique_ptr<editors::clsGestioneForms> modello;
    std::unique_ptr<gui::VistaFoglio> vista;

    void SetUp() override {
        db::loadFormatTable(*general, base::programDataFolder());
        griglia = std::make_unique<editors::clsGestioneForms>(*general, ui);
        modello = std::make_unique<editors::clsGestioneForms>(*general, uiModello);
        ASSERT_TRUE(griglia->Init(layout.formato(), layout.campi()));
        ASSERT_TRUE(modello->Init(layout.formato(), layout.campi()));
        vista = std::make_unique<gui::VistaFoglio>(layout);
        editors::clsGestioneForms* g = griglia.get();
        vista->collega(
            gui::ModelloCelle{g, [g](int i) { g->CT_GotFocus(i); },
                              [g](int i, const QString& testo) { g->setTesto(i, testo); },
                              [g](int i) { return g->CT_Validate(i); }});
        vista->setModificabile(true);
        vista->resize(1000, 600);
        vista->show();
        vista->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(vista.get()));
    }

    int indice(const char* campo) const { return layout.indiceDi(QLatin1String(campo)); }
    QLineEdit* cella(const char* campo) const { return vista->cella(indice(campo)); }
    QColor sfondo(const char* campo) const { return cella(campo)->palette().color(QPalette::Base); }

    // Types `tasti` into the real cell, then leaves it with Tab.
    void digita(const char* campo, const QString& tasti) {
        vista->vaiACella(indice(campo));
        QCoreApplication::processEvents();
        ASSERT_TRUE(cella(campo)->hasFocus());
        QTest::keyClicks(cella(campo), tasti);
    }
};

// What a clerk types into a real cell is what the model makes of the same keys: the length
// limit, the keys of each class, the rewrite and the colour on leaving, and whether the cell
// keeps the focus.
TEST_F(VistaFoglioTest, TypingIntoRealCellsGivesWhatTheModelGives) {
    const struct {
        const char* campo;
        const char* tasti;
        const char* digitato;   // the text before leaving
        const char* lasciato;   // the text after leaving
        editors::Colore colore; // after leaving
        const char* messaggio;
    } casi[] = {
        {"DB001008", "01/01/20169", "01/01/2016", "01/01/2016", editors::Colore::Finestra, ""},
        {"DB001006", "1a2", "12", "12", editors::Colore::Finestra, ""},
        {"DB001001", "1.5", "1,5", "1,50", editors::Colore::Finestra, ""},
        {"DB001002", "1,2,3", "1,23", "1,23", editors::Colore::Finestra, ""},
        {"DB001003", "12-", "-12", "-12,00", editors::Colore::Finestra, ""},
        {"DB001009", "31022016", "31022016", "31/02/2016", editors::Colore::NonValido,
         "DATO NON VALIDO!!!"},
        {"DB601004", "rssmra80a01h501", "RSSMRA80A01H501", "RSSMRA80A01H501",
         editors::Colore::NonValido, "DATO NON VALIDO!!!"},
        {"DB602004", "RSSMRA80A01H501A", "RSSMRA80A01H501A", "RSSMRA80A01H501A",
         editors::Colore::Avviso, "Codice Fiscale o Partita IVA ERRATO/A!!!"},
    };
    for (const auto& c : casi) {
        SCOPED_TRACE(c.campo);
        ui.clear();
        const int i = indice(c.campo);
        modello->CT_GotFocus(i);
        for (const QChar tasto : QString::fromLatin1(c.tasti))
            modello->CT_KeyPress(i, tasto.unicode());
        const QString digitatoModello = modello->cella(i).testo;
        const bool trattenuta = modello->CT_Validate(i);

        digita(c.campo, QString::fromLatin1(c.tasti));
        EXPECT_EQ(cella(c.campo)->text(), QString::fromLatin1(c.digitato));
        EXPECT_EQ(cella(c.campo)->text(), digitatoModello);
        QTest::keyClick(cella(c.campo), Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(cella(c.campo)->text(), QString::fromLatin1(c.lasciato));
        EXPECT_EQ(cella(c.campo)->text(), modello->cella(i).testo);
        EXPECT_EQ(griglia->cella(i).colore, c.colore);
        EXPECT_EQ(sfondo(c.campo), vista->coloreDi(c.colore));
        EXPECT_EQ(trattenuta, c.colore == editors::Colore::NonValido);
        // Red keeps the focus; anything else moves on to the next cell.
        EXPECT_EQ(cella(c.campo)->hasFocus(), trattenuta);
        EXPECT_EQ(vista->cella(i + 1)->hasFocus(), !trattenuta);
        EXPECT_EQ(ui.texts().join('|').toStdString(), c.messaggio);
        // The next case starts from a clean sheet.
        griglia->PulisciFoglio();
        modello->PulisciFoglio();
    }
}

TEST_F(VistaFoglioTest, CellsShowTheModelsColoursAndTheFocusedCellIsInView) {
    const char* campo = "DN001047";
    vista->vaiACella(indice(campo));
    QCoreApplication::processEvents();
    EXPECT_EQ(griglia->cella(indice(campo)).colore, editors::Colore::Focus);
    EXPECT_EQ(sfondo(campo), QColor(0xC0, 0xFF, 0xFF)); // light cyan
    EXPECT_GT(vista->verticalScrollBar()->value(), 0);
    const QRect visibile(QPoint(0, 0), vista->viewport()->size());
    EXPECT_TRUE(visibile.contains(
        QRect(cella(campo)->mapTo(vista->viewport(), QPoint(0, 0)), cella(campo)->size())));
    // Enter walks on like Tab, and the cell left goes back to the window colour.
    QTest::keyClick(cella(campo), Qt::Key_Return);
    EXPECT_TRUE(vista->cella(indice(campo) + 1)->hasFocus());
    EXPECT_EQ(sfondo(campo), vista->palette().color(QPalette::Base));
    // Shift+Tab walks back.
    QTest::keyClick(vista->cella(indice(campo) + 1), Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_TRUE(cella(campo)->hasFocus());

    // Each cell tells its field code and is as wide as its length asks.
    EXPECT_EQ(cella("DB001021")->toolTip(), "DB001021");
    EXPECT_GT(cella("DB001001")->width(), cella("DB001006")->width()); // 16 against 3
    EXPECT_EQ(cella("DB001001")->maxLength(), 16);
    EXPECT_EQ(cella("DB001001")->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(cella("DB001001")->font().family(), "Liberation Mono");
    EXPECT_TRUE(cella("DB001001")->font().bold());
}

TEST_F(VistaFoglioTest, WhileBrowsingCellsOnlyShow) {
    vista->setModificabile(false);
    griglia->setTesto(indice("DB001001"), QStringLiteral("1.000,00"));
    vista->vaiACella(indice("DB001001"));
    QCoreApplication::processEvents();
    QTest::keyClicks(cella("DB001001"), QStringLiteral("99"));
    EXPECT_EQ(cella("DB001001")->text(), "1.000,00");
    EXPECT_EQ(sfondo("DB001001"), QColor(0xC0, 0xFF, 0xFF));
    QTest::keyClick(cella("DB001001"), Qt::Key_Tab);
    EXPECT_TRUE(cella("DB001002")->hasFocus());
    EXPECT_EQ(griglia->cella(indice("DB001001")).colore, editors::Colore::Finestra);
    EXPECT_TRUE(ui.messages().isEmpty());
}

} // namespace
