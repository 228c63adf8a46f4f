/*
 * Checks three startup helpers with table-driven cases: the splash wait against an injected clock,
 * parsing of the GUI command-line options, and turning system line breaks into visible lines.
 */
#include "gui/AttesaSplash.h"
#include "gui/OpzioniGui.h"
#include "gui/QtUi.h"

#include <gtest/gtest.h>

namespace {

TEST(AttesaSplashTest, WaitsOnTheGivenClockUntilTheDurationHasPassed) {
    // Readings are elapsed times: the helper hands the event loop the duration minus each reading
    // while it is positive, so readings 0, 1200, 2999 give waits 3000, 1800, 1, and reading 3000
    // ends it.
    struct Caso {
        QList<qint64> letture; // what the clock reads at each look
        QList<qint64> attese;  // the remaining times handed to the event loop
    };
    const Caso casi[] = {
        {{0, 1200, 2999, 3000}, {3000, 1800, 1}},
        {{2500, 3100}, {500}},
        {{3000}, {}}, // loading took the whole time: no wait
        {{4000}, {}},
    };
    for (const Caso& caso : casi) {
        qsizetype lettura = 0;
        QList<qint64> attese;
        gui::attendiSplash(
            3000, [&] { return caso.letture.at(lettura++); },
            [&](qint64 restanti) { attese << restanti; });
        EXPECT_EQ(attese, caso.attese);
        // Every reading must be consumed, one after each wait, and none beyond the one that
        // reaches the duration.
        EXPECT_EQ(lettura, caso.letture.size());
    }
    EXPECT_EQ(gui::kDurataSplashMs, 3000);
}

TEST(OpzioniGuiTest, LauncherLineAndDataOptions) {
    struct Caso {
        QStringList argomenti;
        QString dati;
        QString server;
        QString riga;
        bool errore;
    };
    // Positional words join into one launcher line; --data and --server take the next word; a
    // missing value or an unknown option sets errore.
    const Caso casi[] = {
        {{QStringLiteral("ZEFIROPLUSCUD"), QStringLiteral("00001")},
         {},
         {},
         QStringLiteral("ZEFIROPLUSCUD 00001"),
         false},
        {{QStringLiteral("--data"), QStringLiteral("/d"), QStringLiteral("ZEFIROPLUS770 12345")},
         QStringLiteral("/d"),
         {},
         QStringLiteral("ZEFIROPLUS770 12345"),
         false},
        {{QStringLiteral("--server"), QStringLiteral("postgresql://h/db"),
          QStringLiteral("ZEFIROPLUSCUD"), QStringLiteral("00001")},
         {},
         QStringLiteral("postgresql://h/db"),
         QStringLiteral("ZEFIROPLUSCUD 00001"),
         false},
        {{}, {}, {}, {}, false},
        {{QStringLiteral("--data")}, {}, {}, {}, true},
        {{QStringLiteral("--colore"), QStringLiteral("x")}, {}, {}, {}, true},
    };
    for (const Caso& caso : casi) {
        const gui::OpzioniGui opzioni = gui::OpzioniGui::interpreta(caso.argomenti);
        // errore is a text: non-empty means the parse failed, and the other fields are then left
        // unchecked.
        EXPECT_EQ(!opzioni.errore.isEmpty(), caso.errore) << caso.argomenti.join(' ').toStdString();
        if (caso.errore)
            continue;
        EXPECT_EQ(opzioni.cartellaDati, caso.dati);
        EXPECT_EQ(opzioni.server, caso.server);
        EXPECT_EQ(opzioni.rigaComando, caso.riga);
    }
}

TEST(QtUiTest, SystemLineBreaksBecomeVisibleLines) {
    EXPECT_EQ(gui::QtUi::testoVisibile(QStringLiteral("Procedura non abilitata.\rAvviare da "
                                                      "ZEFIROPLUS")),
              QStringLiteral("Procedura non abilitata.\nAvviare da ZEFIROPLUS"));
    // \r and \r\n both become \n, and an existing \n stays as it is.
    EXPECT_EQ(gui::QtUi::testoVisibile(QStringLiteral("a\r\nb\nc")), QStringLiteral("a\nb\nc"));
}

} // namespace
