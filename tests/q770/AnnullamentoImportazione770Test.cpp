// Cancel during a 770 import over several agents: the agents done stay, the agent in hand is
// taken back, the others are not touched, and the user is told how many were completed.
#include "F24Fixture.h"

#include "q770/GeneratoreF24.h"
#include "q770/Importazione770.h"

namespace {

// The user presses Cancel while the import works on `agente`.
class UiCheAnnulla : public base::ScriptedUi {
public:
    explicit UiCheAnnulla(QString agente) : m_agente(std::move(agente)) {}
    void progressStep(int step, const QString& line1, const QString& line2) override {
        base::ScriptedUi::progressStep(step, line1, line2);
        if (line1 == m_agente)
            m_annullato = true;
    }
    bool cancelled() const override { return m_annullato; }

private:
    QString m_agente;
    bool m_annullato = false;
};

class AnnullamentoImportazione770Test : public F24Fixture {};

TEST_F(AnnullamentoImportazione770Test, TheAgentInHandIsTakenBackAndTheOthersAreNotTouched) {
    working->execute(QStringLiteral("INSERT INTO G_AnaErog (CodErogante, Picf, Rags) VALUES (2, "
                                    "'01234567897', 'ALFA SRL'), (3, '06363391001', 'BETA'), (4, "
                                    "'00743110157', 'GAMMA')"));
    q770::GeneratoreF24(*working, 7).genera({2, 3, 4});
    UiCheAnnulla annulla(QStringLiteral("Erogante: 003"));
    const q770::EsitoImportazione770 esito =
        q770::Importazione770(*working, *general, annulla).esegui({2, 3, 4}, {});
    EXPECT_FALSE(esito.riuscita);
    auto righe = [&](int erogante) {
        return working
            ->scalar(QStringLiteral("SELECT COUNT(*) FROM MOD_770 WHERE CodErogante = ?"),
                     {erogante})
            .toInt();
    };
    EXPECT_GT(righe(2), 0);
    EXPECT_EQ(righe(3), 0);
    EXPECT_EQ(righe(4), 0);
    EXPECT_TRUE(annulla.saw(QStringLiteral("Operazione annullata dall'utente.\nEroganti "
                                           "completati: n. 1 su 3.\nGli altri eroganti sono "
                                           "rimasti come prima.")));
}

} // namespace
