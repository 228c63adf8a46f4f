/*
 * Exercises GeneratorePaghe, which fills the working store with generated payroll data, and checks
 * that this data feeds the certification imports. One test checks the fiscal-code control
 * character. One generates two agents, imports them through cls_CUD_2 and checks which codes and
 * fields are reached, then empties the tables and generates again to show the output depends only
 * on the options. One runs compilazioneDemo end to end. istantanea turns a query into text so two
 * runs compare as strings.
 */
#include "cu/GeneratorePaghe.h"
#include "FixturePaghe.h"
#include "cu/CompilazioneDemo.h"
#include "cu/cls_CUD_2.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace cu;

namespace {

class GeneratorePagheTest : public FixturePaghe {
protected:
    // Each row becomes its cells joined by '|' and the rows are joined by newlines, so two
    // snapshots are equal only when every value and the row order match; the callers' ORDER BY
    // fixes that order.
    QString istantanea(const QString& sql) {
        QSqlQuery q = working->query(sql);
        QStringList rows;
        while (q.next()) {
            QStringList cells;
            for (int i = 0; i < q.record().count(); ++i)
                cells << q.value(i).toString();
            rows << cells.join('|');
        }
        return rows.join('\n');
    }
    // Builds the selection string ImportaCULD takes, n numbers padded to five digits: n = 3 gives
    // "000010000200003".
    QString codici(int n) {
        QString all;
        for (int i = 1; i <= n; ++i)
            all += QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
        return all;
    }
};

} // namespace

TEST_F(GeneratorePagheTest, FiscalCodeControlCharacter) {
    EXPECT_EQ(GeneratorePaghe::carattereControllo("RSSMRA80A01H501"), QChar('U'));
    EXPECT_EQ(GeneratorePaghe::carattereControllo("MRTMTT25D09F205"), QChar('Z'));
}

TEST_F(GeneratorePagheTest, SameSeedSameDataAndEveryBlockIsReached) {
    // Two agents with 100 employees and 4 self-employed payees each.
    OpzioniGeneratore o;
    o.eroganti = 2;
    o.dipendentiPerErogante = 100;
    o.autonomiPerErogante = 4;
    GeneratorePaghe(*working, o).genera();
    const QString values =
        istantanea("SELECT * FROM z_NumDP_Ela ORDER BY CodErogante, CodDipendente, CodDP");

    cls_CUD_2 cu(*working, ui, 0);
    // Agent 1, employees 1 to 100; a count above 100 shows that some employees yield more than one
    // certification.
    cu.ImportaCULD(1, codici(100), 0, 0);
    EXPECT_FALSE(ui.saw("Si sono verificati degli errori durante l'importazione!\rImportazione "
                        "non eseguita."));
    EXPECT_GT(cu.conteggio(), 100);
    cls_CUD_2::OpzioniLA la;
    la.eroganti = "001002";
    la.codiceNonSoggette = "1";
    EXPECT_TRUE(cu.ImportaCULA(la));
    // conteggio now reflects the ImportaCULA run alone: 2 agents times (4 + 2) gives 12.
    EXPECT_EQ(cu.conteggio(), 2 * (4 + 2));

    // Every annotation code the import can flag, every block and the heir without code.
    const QString codes = istantanea("SELECT DISTINCT Valore FROM MOD_CU WHERE Campo LIKE "
                                     "'DN0010%' ORDER BY Valore");
    for (const char* code : {"AB", "AC", "AH", "AI", "AL", "AN", "AU", "AV", "AY", "BB", "BH",
                             "BI", "BL", "BN", "BY", "CC", "CF", "CH", "CM", "GI", "GL"})
        EXPECT_TRUE(codes.split('\n').contains(code)) << code;
    for (const char* field :
         {"DB001001", "DB001061", "DB001411", "DB001425", "DB001531", "DB001536", "DB601004",
          "DB606004", "DC001001", "DC001008", "DC001041", "DC001049", "DC001071", "DF001801",
          "DF001A35", "DA002023", "DA002025", "DA002030", "AU001005", "AU001006"})
        EXPECT_GT(righe(QStringLiteral("Campo = '%1'").arg(field)), 0) << field;
    EXPECT_GT(righe("Campo = 'DB000000' AND Modulo = 3"), 0); // a family of twenty
    EXPECT_TRUE(ui.texts().join('\n').contains("Mancanza codice fiscale erede."));

    // Every table the generator fills is emptied so the second genera starts from the same empty
    // state; with the same options, the z_NumDP_Ela snapshot must then equal the first.
    working->execute("DELETE FROM z_NumDP_Ela");
    working->execute("DELETE FROM z_TestiDP_Ela");
    working->execute("DELETE FROM z_AnaDP");
    working->execute("DELETE FROM G_AnaErog");
    working->execute("DELETE FROM z_Filiali");
    working->execute("DELETE FROM Z_TabTrascodifica");
    working->execute("DELETE FROM z_CampiDP");
    working->execute("DELETE FROM vw_OrdinamentoElaborati");
    working->execute("DELETE FROM z_Indirizzi");
    working->execute("DELETE FROM Z_TabO1M");
    working->execute("DELETE FROM z_AnaFami");
    working->execute("DELETE FROM C_Anagrafica");
    working->execute("DELETE FROM C_Parcelle");
    GeneratorePaghe(*working, o).genera();
    EXPECT_EQ(istantanea("SELECT * FROM z_NumDP_Ela ORDER BY CodErogante, CodDipendente, CodDP"),
              values);
}

TEST_F(GeneratorePagheTest, DemoCompilesEveryEmployeeAndPayee) {
    // A single agent numbered 3, with 12 employees and 2 self-employed payees; the LA count is 2 +
    // 1 and three AU000000 rows are expected for agent 3.
    OpzioniGeneratore o;
    o.eroganti = 1;
    o.primoErogante = 3;
    o.dipendentiPerErogante = 12;
    o.autonomiPerErogante = 2;
    const EsitoCompilazioneDemo esito = compilazioneDemo(*working, ui, 0, o);
    EXPECT_TRUE(esito.riuscita) << ui.texts().join('|').toStdString();
    EXPECT_EQ(esito.dati.dipendenti, 12);
    EXPECT_GE(esito.certificazioniLD, 12 - 1); // the kind "E" employee without anything is skipped
    EXPECT_EQ(esito.certificazioniLA, 2 + 1);
    EXPECT_EQ(righe("CodErogante = 3 AND Campo = 'AU000000'"), 3);
}
