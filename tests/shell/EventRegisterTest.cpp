/*
 * Tests descrizioneEvento, marcaDatabase and RegistraEvento. descrizioneEvento turns an event
 * number, payer code, payee code and text into the description the register stores, or into no
 * value for numbers outside its groups. marcaDatabase maps a working database name to a number.
 * RegistraEventoTest gives a session a general connection and user 3, calls RegistraEvento, then
 * reads A_RegistroEventi back ordered by event to check each written column.
 */
#include "base/ScriptedUi.h"
#include "db/DatabaseNames.h"
#include "shell/RegistroEventi.h"
#include "shell/Sessione.h"
#include "support/TestBackend.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace shell;

namespace {

TEST(DescrizioneEventoTest, DescriptionByEventGroup) {
    const QString testo = QStringLiteral("Modifica LD - RSSMRA");
    // Payer 7 is shown with three digits and payee 42 with five, as the calls below pass 7 and 42.
    const QString erog = QStringLiteral("Erogante: 007");
    const QString perc = QStringLiteral("Erogante: 007 - Percipiente: 00042");
    struct Caso {
        int evento;
        QString atteso;
    };
    // Groups: no description (1, 3, 34); payer alone; payer and payee; payer, payee and text
    // joined by single spaces; text then " - " and payer (14 only); text alone; payer then text.
    const Caso casi[] = {
        {1, QString()},
        {3, QString()},
        {34, QString()},
        {4, erog},
        {6, erog},
        {11, erog},
        {18, erog},
        {20, erog},
        {225, erog},
        {226, erog},
        {228, erog},
        {236, erog},
        {7, perc},
        {9, perc},
        {8, perc + QLatin1Char(' ') + testo},
        {19, perc + QLatin1Char(' ') + testo},
        {21, perc + QLatin1Char(' ') + testo},
        {30, perc + QLatin1Char(' ') + testo},
        {300, perc + QLatin1Char(' ') + testo},
        {302, perc + QLatin1Char(' ') + testo},
        {14, testo + QStringLiteral(" - ") + erog},
        {15, testo},
        {17, testo},
        {29, testo},
        {31, testo},
        {33, testo},
        {36, testo},
        {37, testo},
        {227, testo},
        {237, testo},
        {22, erog + QLatin1Char(' ') + testo},
        {28, erog + QLatin1Char(' ') + testo},
        {35, erog + QLatin1Char(' ') + testo},
        {301, erog + QLatin1Char(' ') + testo},
        {303, erog + QLatin1Char(' ') + testo},
        {400, erog + QLatin1Char(' ') + testo},
        {404, erog + QLatin1Char(' ') + testo},
    };
    for (const Caso& caso : casi) {
        QString dettaglio = QStringLiteral("dettaglio");
        const auto descrizione = descrizioneEvento(caso.evento, 7, 42, testo, dettaglio);
        ASSERT_TRUE(descrizione.has_value()) << caso.evento;
        EXPECT_EQ(*descrizione, caso.atteso) << caso.evento;
        // None of these events changes the detail passed in.
        EXPECT_EQ(dettaglio, QStringLiteral("dettaglio")) << caso.evento;
    }
    // Numbers right beside the groups' edges give no value.
    for (int senza : {10, 12, 13, 38, 224, 238, 304, 399, 405}) {
        QString dettaglio;
        EXPECT_FALSE(descrizioneEvento(senza, 7, 42, testo, dettaglio).has_value()) << senza;
    }
}

TEST(DescrizioneEventoTest, FreeTextEventAndApostrophes) {
    QString dettaglio = QStringLiteral("prima");
    const QString lungo = QString(250, QLatin1Char('x'));
    // Event 0 keeps the first 200 of 250 characters and adds one space, then puts the full
    // 250-character text in the detail.
    EXPECT_EQ(*descrizioneEvento(0, 1, 1, lungo, dettaglio), QString(200, QLatin1Char('x')) + " ");
    EXPECT_EQ(dettaglio, lungo) << "event 0 replaces the detail with the text";

    // Apostrophes stay single in the returned text; payer 12 prints as "012" and the payee 0 does
    // not appear. Event 403, absent from the table above, joins payer and text the same way.
    EXPECT_EQ(*descrizioneEvento(404, 12, 0, QStringLiteral("Modifica LA - D'Angelo"), dettaglio),
              QStringLiteral("Erogante: 012 Modifica LA - D'Angelo"));
    EXPECT_EQ(
        *descrizioneEvento(403, 7, 0, QStringLiteral("Eliminazione massiva Anagrafica"), dettaglio),
        QStringLiteral("Erogante: 007 Eliminazione massiva Anagrafica"));
}

// Only three names have a marker, 0, 1 and 2; any other name and the empty one give none.
TEST(DescrizioneEventoTest, DatabaseMarker) {
    EXPECT_EQ(marcaDatabase(QStringLiteral("ZFWCORRENTE")), 0);
    EXPECT_EQ(marcaDatabase(QStringLiteral("ZFWTMP")), 1);
    EXPECT_EQ(marcaDatabase(QStringLiteral("ZFWCUD")), 2);
    EXPECT_EQ(marcaDatabase(QStringLiteral("ZFWSTORICO")), std::nullopt);
    EXPECT_EQ(marcaDatabase(QString()), std::nullopt);
}

class RegistraEventoTest : public ::testing::Test {
protected:
    testsupport::TestBackend backend;
    base::ScriptedUi ui;
    Sessione sessione;

    void SetUp() override {
        sessione.generale = backend.open(db::names::Generale);
        sessione.idUtente = 3;
    }
    // Column indexes used below: 0 IDUtente, 1 Evento, 2 Descrizione, 3 Programma, 4 Dettaglio, 5
    // Numero, 6 DatabaseMarker, 7 Ora.
    QSqlQuery righe() {
        return sessione.generale->query(
            QStringLiteral("SELECT IDUtente, Evento, Descrizione, Programma, Dettaglio, Numero, "
                           "DatabaseMarker, Ora FROM A_RegistroEventi ORDER BY Evento"));
    }
};

TEST_F(RegistraEventoTest, WritesTheEventWithTheDatabaseMarker) {
    struct Caso {
        QString lavoro;
        QVariant marca;
    };
    const Caso casi[] = {{QStringLiteral("ZFWCORRENTE"), 0},
                         {QStringLiteral("ZFWTMP"), 1},
                         {QStringLiteral("ZFWCUD"), 2},
                         {QStringLiteral("ZFWSTORICO"), QVariant()}};
    // Events 400 to 403 are written in case order, so the ORDER BY Evento rows line up with the
    // cases.
    int evento = 400;
    for (const Caso& caso : casi) {
        sessione.databaseLavoro = caso.lavoro;
        QString dettaglio = QStringLiteral("Eliminazione massiva Anagrafica");
        RegistraEvento(sessione, ui, evento++, 7, 0,
                       QStringLiteral("Eliminazione massiva Anagrafica"), dettaglio, 1);
    }
    ASSERT_TRUE(ui.messages().isEmpty()) << ui.texts().join(QLatin1Char('\n')).toStdString();
    QSqlQuery riga = righe();
    for (const Caso& caso : casi) {
        ASSERT_TRUE(riga.next());
        // Nullness is compared first because toInt() of a NULL gives 0, which would match marker
        // 0.
        EXPECT_EQ(riga.value(6).isNull(), caso.marca.isNull()) << caso.lavoro.toStdString();
        if (!caso.marca.isNull()) {
            EXPECT_EQ(riga.value(6).toInt(), caso.marca.toInt()) << caso.lavoro.toStdString();
        }
    }
    // Each call writes exactly one row.
    EXPECT_FALSE(riga.next());
}

TEST_F(RegistraEventoTest, WritesTheEventAsTheRegisterKeepsIt) {
    // A working database without a marker.
    sessione.databaseLavoro = QStringLiteral("ZFWSTORICO");
    QString dettaglio = QStringLiteral("Eliminazione massiva Anagrafica");
    RegistraEvento(sessione, ui, 403, 7, 0, QStringLiteral("Eliminazione massiva Anagrafica"),
                   dettaglio, 1);
    ASSERT_TRUE(ui.messages().isEmpty()) << ui.texts().join(QLatin1Char('\n')).toStdString();
    QSqlQuery riga = righe();
    ASSERT_TRUE(riga.next());
    // IDUtente comes from the session's user 3, not from the payer argument 7.
    EXPECT_EQ(riga.value(0).toInt(), 3);
    EXPECT_EQ(riga.value(1).toInt(), 403);
    EXPECT_EQ(riga.value(2).toString(),
              QStringLiteral("Erogante: 007 Eliminazione massiva Anagrafica"));
    EXPECT_EQ(riga.value(3).toInt(), 100);
    EXPECT_EQ(riga.value(4).toString(), QStringLiteral("Eliminazione massiva Anagrafica"));
    // Numero is the last argument, and Ora is filled although no time is passed.
    EXPECT_EQ(riga.value(5).toInt(), 1);
    EXPECT_TRUE(riga.value(6).isNull());
    EXPECT_FALSE(riga.value(7).isNull());
    EXPECT_FALSE(riga.next());
}

// The values read back hold single apostrophes, so the stored text equals what was passed despite
// the quotes.
TEST_F(RegistraEventoTest, ApostrophesAreDoubledInDescriptionAndDetail) {
    sessione.databaseLavoro = QStringLiteral("ALTRO");
    QString dettaglio = QStringLiteral("Modifica LD - Dell'Orto");
    RegistraEvento(sessione, ui, 404, 1, 0, QStringLiteral("Modifica LD - Dell'Orto"), dettaglio,
                   0);
    ASSERT_TRUE(ui.messages().isEmpty());
    QSqlQuery riga = righe();
    ASSERT_TRUE(riga.next());
    EXPECT_EQ(riga.value(2).toString(), QStringLiteral("Erogante: 001 Modifica LD - Dell'Orto"));
    EXPECT_EQ(riga.value(4).toString(), QStringLiteral("Modifica LD - Dell'Orto"));
}

// Dropping the table makes the write fail; RegistraEvento must not throw and must show one message
// naming its procedure and module.
TEST_F(RegistraEventoTest, FailingRegisterIsReportedAndDoesNotStopTheCaller) {
    sessione.generale->execute(QStringLiteral("DROP TABLE A_RegistroEventi"));
    QString dettaglio;
    EXPECT_NO_THROW(RegistraEvento(sessione, ui, 403, 7, 0, QStringLiteral("x"), dettaglio, 0));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.endsWith(
        QStringLiteral("in procedure RegistraEvento of Modulo mdlGestioneEventi")));
}

} // namespace
