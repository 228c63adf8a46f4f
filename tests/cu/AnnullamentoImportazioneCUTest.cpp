// Cancel during the employee-income import of an agent: its certifications are left as they
// were before the run, and the user is told that nothing was completed.
#include "FixturePaghe.h"
#include "cu/cls_CUD_2.h"

#include <QSqlQuery>

namespace {

// The user presses Cancel when the import reaches its step `passo`.
class UiCheAnnulla : public base::ScriptedUi {
public:
    explicit UiCheAnnulla(int passo) : m_passo(passo) {}
    void progressStep(int step, const QString& line1, const QString& line2) override {
        base::ScriptedUi::progressStep(step, line1, line2);
        if (step == m_passo)
            m_annullato = true;
    }
    bool cancelled() const override { return m_annullato; }

private:
    int m_passo;
    bool m_annullato = false;
};

class AnnullamentoImportazioneCUTest : public FixturePaghe {
protected:
    QStringList righe() {
        QSqlQuery q = working->query(QStringLiteral(
            "SELECT CodFisc, Modulo, Campo, Valore FROM MOD_CU ORDER BY CodFisc, Modulo, Campo"));
        QStringList testi;
        while (q.next())
            testi << QStringLiteral("%1|%2|%3|%4")
                         .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                              q.value(3).toString());
        return testi;
    }
};

TEST_F(AnnullamentoImportazioneCUTest, CancelledImportLeavesTheCertificationsAsBefore) {
    erogante(1);
    dipendente(1);
    dipendente(2, {{"Cofi", "VRDLGU75B02F205X"}});
    numero(1, 935, "30000.5");
    numero(2, 935, "20000");
    cu::cls_CUD_2(*working, ui, 0).ImportaCULD(1, QStringLiteral("0000100002"), 0, 0);
    const QStringList prima = righe();
    ASSERT_FALSE(prima.isEmpty());
    // The payroll changes; a whole run would write the new amount.
    working->execute(QStringLiteral("UPDATE z_NumDP_Ela SET ValoreDP = '31000' WHERE "
                                    "CodDipendente = 1 AND CodDP = 935"));

    UiCheAnnulla annulla(2);
    EXPECT_FALSE(
        cu::cls_CUD_2(*working, annulla, 0).ImportaCULD(1, QStringLiteral("0000100002"), 0, 0));
    EXPECT_EQ(righe(), prima);
    EXPECT_TRUE(annulla.saw(QStringLiteral("Operazione annullata dall'utente.\nEroganti "
                                           "completati: n. 0 su 1.\nGli altri eroganti sono "
                                           "rimasti come prima.")));
}

} // namespace
