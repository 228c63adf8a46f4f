/*
 * Checks the three mass-deletion entries of the ImportaCU menu against the demo data, and the case
 * where no payer is selected. For each entry, the test first answers No and checks that no MOD_CU
 * row and no register event changed. It then answers Yes and checks that the listed sections of
 * agent 1 are emptied and the others kept, and that one event 403 carrying the entry's text is
 * added. The cases share the same data in order, so each one starts from what the earlier ones
 * left.
 */
#include "FinestraPrincipaleFixture.h"
#include "db/DatabaseNames.h"

namespace {

using EliminazioneMassivaTest = UfficioDemoTest;

TEST_F(EliminazioneMassivaTest, EachDeletionAsksItsTextAndDeletesOnlyOnYes) {
    auto working = backend.open(db::names::Cud);
    auto general = backend.open(db::names::Generale);
    // Counts agent 1's rows whose field code starts with the given two letters, using the
    // backend's own LEFT expression.
    auto righe = [&](const QString& quadro) {
        return db::nzInt(working->scalar(
            QStringLiteral("SELECT COUNT(*) FROM MOD_CU WHERE CodErogante = 1 AND ") +
                working->dialect().left(QStringLiteral("Campo"), 2) + QStringLiteral(" = ?"),
            {quadro}));
    };
    // Collects the texts of every 403 event in sorted order, so they compare directly with
    // registrati, which is sorted the same way.
    auto eventi = [&] {
        QStringList descrizioni;
        QSqlQuery q = general->query(QStringLiteral(
            "SELECT Descrizione FROM A_RegistroEventi WHERE Evento = 403 ORDER BY Descrizione"));
        while (q.next())
            descrizioni << q.value(0).toString();
        return descrizioni;
    };
    ASSERT_GT(righe(QStringLiteral("AU")), 0);
    ASSERT_GT(righe(QStringLiteral("DB")), 0);
    ASSERT_GT(righe(QStringLiteral("DA")), 0);
    // Agent 2's row count is taken before any deletion and compared at the end.
    const qint64 altroErogante = db::nzInt(
        working->scalar(QStringLiteral("SELECT COUNT(*) FROM MOD_CU WHERE CodErogante = 2")));

    // tolti lists the sections an entry must empty; rimasti lists those whose counts must not
    // change.
    struct Caso {
        int voce;
        QString domanda;
        QString evento;
        QStringList tolti;
        QStringList rimasti;
    };
    // The cases run in this order on shared data, so entry 6 deletes DA only after AU and DB rows
    // are already gone.
    const Caso casi[] = {
        {4,
         QStringLiteral("Si desidera veramente cancellare tutte le comunicazioni\r\ndi Lavoro "
                        "Autonomo per l'erogante selezionato?\r\nL'operazione non potrà essere "
                        "annullata!"),
         QStringLiteral("Erogante: 001 Eliminazione massiva LA"),
         {QStringLiteral("AU")},
         {QStringLiteral("DA"), QStringLiteral("DB")}},
        {5,
         QStringLiteral("Si desidera veramente cancellare tutte le comunicazioni\r\ndi Lavoro "
                        "Dipendente per l'erogante selezionato?\r\nL'operazione non potrà essere "
                        "annullata!"),
         QStringLiteral("Erogante: 001 Eliminazione massiva LD"),
         {QStringLiteral("DB"), QStringLiteral("DC"), QStringLiteral("DN"), QStringLiteral("DF")},
         {QStringLiteral("DA")}},
        {6,
         QStringLiteral("Si desidera veramente cancellare tutti dati anagrafici\r\nper l'erogante "
                        "selezionato?\r\nVerranno eliminate anche tutte le comunicazioni\r\nLavoro "
                        "Dipendente e Autonomo ad essi associate!\r\n\r\nL'operazione non potrà "
                        "essere annullata!"),
         QStringLiteral("Erogante: 001 Eliminazione massiva Anagrafica"),
         {QStringLiteral("DA")},
         {}},
    };
    auto principale = avvia(QStringLiteral("ZEFIROPLUSCUD 00001"));
    QStringList registrati;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.evento.toStdString());
        // prima holds each section's count just before this entry, so rimasti are compared with
        // the state the earlier cases left.
        QMap<QString, qint64> prima;
        for (const QString& quadro : caso.tolti + caso.rimasti)
            prima[quadro] = righe(quadro);

        ui.clear();
        // No must cancel: exactly one YesNo question, no rows removed and no new event.
        ui.script({base::Ui::Answer::No});
        principale->esegui({shell::Menu::ImportaCU, caso.voce});
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages().first().text, caso.domanda);
        EXPECT_EQ(ui.messages().first().buttons, base::Ui::Buttons::YesNo);
        // The question's title is the event's text: "Eliminazione massiva LA", ...
        EXPECT_EQ(ui.messages().first().title,
                  caso.evento.mid(QStringLiteral("Erogante: 001 ").size()));
        for (const QString& quadro : caso.tolti + caso.rimasti)
            EXPECT_EQ(righe(quadro), prima[quadro]) << quadro.toStdString();
        EXPECT_EQ(eventi(), registrati);

        ui.clear();
        ui.script({base::Ui::Answer::Yes});
        principale->esegui({shell::Menu::ImportaCU, caso.voce});
        // Yes gets the same single question and then deletes with no further message, which the
        // size of 1 confirms.
        ASSERT_EQ(ui.messages().size(), 1) << ui.texts().join('\n').toStdString();
        EXPECT_EQ(ui.messages().first().text, caso.domanda);
        for (const QString& quadro : caso.tolti)
            EXPECT_EQ(righe(quadro), 0) << quadro.toStdString();
        for (const QString& quadro : caso.rimasti)
            EXPECT_EQ(righe(quadro), prima[quadro]) << quadro.toStdString();
        // The expected list grows by one text per case and is sorted to match the query's ORDER
        // BY.
        registrati << caso.evento;
        registrati.sort();
        EXPECT_EQ(eventi(), registrati);
    }
    // Only the agent's frontispiece is left; nothing of the other agent went.
    EXPECT_EQ(
        db::nzInt(working->scalar(
            QStringLiteral("SELECT COUNT(*) FROM MOD_CU WHERE CodErogante = 1 AND ") +
            working->dialect().left(QStringLiteral("Campo"), 2) + QStringLiteral(" <> 'BA'"))),
        0);
    // Agent 2's count must be unchanged, since every deletion stays within agent 1.
    EXPECT_EQ(db::nzInt(working->scalar(
                  QStringLiteral("SELECT COUNT(*) FROM MOD_CU WHERE CodErogante = 2"))),
              altroErogante);
    principale->esci();
}

// With this office no payer is selected, so entry 6 shows only the notice and asks nothing.
TEST_F(FinestraPrincipaleTest, DeletionWithoutAPayerAsksNothing) {
    auto principale = avvia(QStringLiteral("ZEFIROPLUSCUD 00000"));
    principale->esegui({shell::Menu::ImportaCU, 6});
    EXPECT_EQ(ui.texts(), QStringList{QStringLiteral("Nessun erogante selezionato!")});
    principale->esci();
}

} // namespace
