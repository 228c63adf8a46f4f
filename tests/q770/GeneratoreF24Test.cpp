// The synthetic F24 data: the same for the same seed, and a full 770 import over it.
#include "F24Fixture.h"

#include "q770/GeneratoreF24.h"
#include "q770/Importazione770.h"

#include <QSqlQuery>

namespace {

// Uses the fixture's working and general connections and its recording ui.
class GeneratoreF24Test : public F24Fixture {
protected:
    // Every generated line as one text, in a fixed order.
    QStringList righeF24() {
        // Reads the three F24 tables of both the Cud and the Corrente databases. The fixed loop
        // order and the ORDER BY make two runs over equal data give equal lists, so any changed,
        // missing or extra line shows up as a difference.
        QStringList result;
        for (const QString& database : {db::names::Cud, db::names::Corrente}) {
            for (const char* tabella : {"F_F24Erario", "F_F24Regioni", "F_F24Comuni"}) {
                QSqlQuery q = working->query(
                    QStringLiteral("SELECT CodErogante, PERI, Cotr, Anno, Rite, Imde, Imcr FROM ") +
                    working->table(database, QString::fromLatin1(tabella)) +
                    QStringLiteral(" ORDER BY CodErogante, PERI, Cotr, Anno, Rite"));
                while (q.next()) {
                    QStringList fields;
                    // The seven selected columns are joined with '|', so each line compares as one
                    // string.
                    for (int i = 0; i < 7; ++i)
                        fields << q.value(i).toString();
                    result << fields.join(QLatin1Char('|'));
                }
            }
        }
        return result;
    }
};

TEST_F(GeneratoreF24Test, SameSeedSameDataAndRegeneratingReplaces) {
    q770::GeneratoreF24 generatore(*working, 42);
    // genera returns how many lines it wrote for agents 2 and 3. The list read back from all six
    // tables must have exactly that size.
    const int lines = generatore.genera({2, 3});
    EXPECT_GT(lines, 40);
    const QStringList first = righeF24();
    EXPECT_EQ(first.size(), lines);
    // The same seed again gives an equal list. That shows the data repeats and that the old lines
    // were replaced, because appended lines would double the size.
    q770::GeneratoreF24(*working, 42).genera({3, 2}); // order of the agents does not matter
    EXPECT_EQ(righeF24(), first);
    // Seed 43 changes the content but not the number of lines.
    q770::GeneratoreF24(*working, 43).genera({2, 3});
    EXPECT_NE(righeF24(), first);
    EXPECT_EQ(righeF24().size(), first.size());
}

TEST_F(GeneratoreF24Test, TheImportCompilesEveryGeneratedAgent) {
    // Register rows for both agents give the import their fiscal codes and names.
    working->execute(QStringLiteral("INSERT INTO G_AnaErog (CodErogante, Picf, Rags) VALUES "
                                    "(2, '01234567897', 'ALFA SRL'), (3, '06363391001', 'BETA')"));
    q770::GeneratoreF24(*working, 7).genera({2, 3});
    const q770::EsitoImportazione770 esito =
        q770::Importazione770(*working, *general, ui).esegui({2, 3}, {});
    EXPECT_TRUE(esito.riuscita);
    // Only agent 3 lacks a historical copy, so agent 2's counts below also cover the carried
    // values.
    EXPECT_EQ(esito.senzaCopiaStorico, QList<int>{3});
    for (int erogante : {2, 3}) {
        // Counts the rows of one quadro whose column (characters 6 to 8 of Campo) holds the given
        // tribute code, on any row. For example, "ST011" with "1001" matches ST002011, ST007011
        // and so on.
        auto count = [&](const QString& campo, const QString& valore) {
            return working
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM MOD_770 WHERE CodErogante = ? AND ") +
                             working->dialect().substring(QStringLiteral("Campo"), 6, 3) +
                             QStringLiteral(" = ? AND ") +
                             working->dialect().left(QStringLiteral("Campo"), 2) +
                             QStringLiteral(" = ? AND Valore = ?"),
                         {erogante, campo.mid(2), campo.left(2), valore})
                .toInt();
        };
        EXPECT_EQ(count(QStringLiteral("ST011"), QStringLiteral("1712")), 1) << erogante;
        EXPECT_EQ(count(QStringLiteral("ST011"), QStringLiteral("1713")), 1) << erogante;
        // twelve months less the one offset by a credit, plus the line of the earlier year
        EXPECT_EQ(count(QStringLiteral("ST011"), QStringLiteral("1001")), 12) << erogante;
        EXPECT_EQ(count(QStringLiteral("ST011"), QStringLiteral("3802")), 11) << erogante;
        EXPECT_EQ(count(QStringLiteral("SV011"), QStringLiteral("3848")), 9) << erogante;
        // A 1040 line gives no row for either agent.
        EXPECT_EQ(count(QStringLiteral("ST011"), QStringLiteral("1040")), 0) << erogante;
    }
    // Agent 2 has the previous year's return: its carried values are set.
    EXPECT_FALSE(db::nzText(working->scalar(
                                QStringLiteral("SELECT n13 FROM G_AnaErog WHERE CodErogante = 2")))
                     .isEmpty());
    // BA001095 of agent 2 is written as 1.
    EXPECT_EQ(working
                  ->scalar(QStringLiteral("SELECT Valore FROM MOD_770 WHERE CodErogante = 2 "
                                          "AND Campo = 'BA001095'"))
                  .toString(),
              "1");
}

} // namespace
