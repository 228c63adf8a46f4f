// The identifiers of the sending that a certification replaces or annuls, in the payee's
// record D: the certification's own, else the agent's frontispiece, else zeros.
#include "CuFixture.h"

#include "telematico/RecordLayout.h"
#include "telematico/SupportoTelematicoCU.h"

using namespace telematico;

namespace {

// Each call to identifiers runs a whole new export. Store changes made between calls therefore
// show in the next file.
class ReplacedSendingTest : public CuFixture {
protected:
    // Positions 47-63 and 64-69 of the record D of `payee` in a new export of agent 7.
    std::pair<QByteArray, QByteArray> identifiers(const QString& payee) {
        ExportRequestCU richiesta;
        richiesta.agents = {7};
        richiesta.folder = folder.path();
        const QByteArray bytes =
            readAll(SupportoTelematicoCU(*working, *general, ui).run(richiesta).path);
        // Steps through the file one 1900-byte record at a time. The layout positions are 1-based,
        // hence the minus one.
        for (int n = 1; n <= bytes.size() / 1900; ++n) {
            const QByteArray r = record(bytes, n);
            // A record matches when it starts with 'D' and its 16 bytes at payeeCf equal the
            // payee's code.
            if (r.at(0) == 'D' && r.mid(layout::payeeCf.start - 1, 16) == payee.toLatin1())
                return {
                    r.mid(layout::replacedIdentifier.start - 1, layout::replacedIdentifier.width),
                    r.mid(layout::replacedProgressive.start - 1,
                          layout::replacedProgressive.width)};
        }
        // If no record matches, the test fails and an empty pair comes back, so the caller's
        // comparisons fail as well.
        ADD_FAILURE() << "no record D for " << payee.toStdString();
        return {};
    }
};

} // namespace

TEST_F(ReplacedSendingTest, OwnIdentifiersThenTheAgentsThenZeros) {
    struct Case {
        const char* what;
        const char* payeeSent; // DC/AU 001305 of the certification
        const char* payeeProgressive;
        const char* agentSent; // frontispiece entries 204 and 206
        const char* agentProgressive;
        QByteArray identifier;
        QByteArray progressive;
    };
    // Worked values: the agent's 98765 is padded with zeros to the 17 characters
    // 00000000000098765, and 7 becomes 000007. The payee's 42 becomes 000042. With nothing stored,
    // the results are 17 zeros and 000000.
    const Case cases[] = {
        {"nothing replaced", "", "", "", "", QByteArray(17, '0'), "000000"},
        {"the certification's own", "17021512345678901", "42", "", "", "17021512345678901",
         "000042"},
        {"the agent's", "", "", "98765", "7", "00000000000098765", "000007"},
        {"own before the agent's", "11111111111111111", "1", "98765", "7", "11111111111111111",
         "000001"},
    };
    for (const Case& c : cases) {
        // Clears all six fields first, so values from the previous case cannot carry over.
        working->execute(QStringLiteral("DELETE FROM MOD_CU WHERE Campo IN ('DC001305', "
                                        "'DC001306', 'AU001305', 'AU001306', 'BA001204', "
                                        "'BA001206')"));
        auto put = [&](const QString& payee, const QString& campo, const char* valore) {
            // An empty case text writes no row at all, so cu's empty-value path, NuovoFoglio, is
            // never taken here.
            if (*valore)
                cu(7, payee, 1, campo, QString::fromLatin1(valore));
        };
        // The agent's frontispiece rows carry an empty payee code.
        put({}, QStringLiteral("BA001204"), c.agentSent);
        put({}, QStringLiteral("BA001206"), c.agentProgressive);
        // Both payees get the same values, under quadro DC for the employee and AU for the
        // self-employed.
        for (const auto& [payee, prefix] :
             {std::pair{kEmployee, "DC"}, std::pair{kSelfEmployed, "AU"}}) {
            const QString quadro = QString::fromLatin1(prefix);
            put(payee, quadro + QStringLiteral("001305"), c.payeeSent);
            put(payee, quadro + QStringLiteral("001306"), c.payeeProgressive);
        }
        // Each payee's record D is checked on its own, with the case name and payee in the
        // message.
        for (const QString& payee : {kEmployee, kSelfEmployed}) {
            const auto [identifier, progressive] = identifiers(payee);
            EXPECT_EQ(identifier, c.identifier) << c.what << ", " << payee.toStdString();
            EXPECT_EQ(progressive, c.progressive) << c.what << ", " << payee.toStdString();
        }
    }
}
