/*
 * Fills the CU tables with two agents of different kinds, whose field rows all the export tests
 * share. The D, G, H and Z tests depend on the exact set and order of the rows added here. Any
 * change to these values has to be matched in the golden CU file and in the counters and letters
 * the tests expect.
 */
#pragma once

#include "TelematicoFixture.h"

// A small CU store: agent 7, a natural person with an intermediary, with CT rows, an employee
// on two sheets and a self-employed payee; agent 12, a company with one employee.

inline const QString kPersonAgent = QStringLiteral("RSSMRA80A01H501U");
// Eleven digits, while records keep 16 positions for the agent code, so it is written padded with
// spaces.
inline const QString kCompanyAgent = QStringLiteral("01234567890");
inline const QString kEmployee = QStringLiteral("BNCLGU75B12F205X");
inline const QString kEmployee2 = QStringLiteral("RSSLCU80A41H501Z");
inline const QString kSelfEmployed = QStringLiteral("VRDGPP70C03L219K");

// Builds on TelematicoFixture's SetUp, then adds the CU rows before each test runs.
class CuFixture : public TelematicoFixture {
protected:
    void SetUp() override {
        TelematicoFixture::SetUp();
        // Agent 7: a natural person with an intermediary written in lower case.
        agent(7, kPersonAgent);
        // The first pair fixes the type of the whole list as pair<const char*, QByteArray>, which
        // is why the first value is converted with toLatin1 and the others convert from literals.
        for (auto [campo, valore] : {std::pair{"BA001002", kPersonAgent.toLatin1()},
                                     {"BA001012", "Rossi"},
                                     {"BA001013", "Mario"},
                                     {"BA001015", "mario.rossi@example.it"},
                                     {"BA001016", "0612345678"},
                                     {"BA001019", "5"},
                                     {"BA001026", "/"},
                                     {"BA001027", "bnclgu75b12f205x"},
                                     {"BA001029", "28/02/2017"},
                                     {"BA001030", "/"}})
            cu(7, {}, 1, QString::fromLatin1(campo), QString::fromUtf8(valore));
        cu(7, {}, 1, QStringLiteral("CT001001"), QStringLiteral("/"));
        cu(7, {}, 1, QStringLiteral("CT001002"), QStringLiteral("15/07/2016"));
        registerSheet(7, kEmployee, QStringLiteral("BIANCHI"), QStringLiteral("LUIGI"));
        // The rows of kEmployee use both 1 and 2 as the third argument, while every other payee
        // uses only 1.
        cu(7, kEmployee, 1, QStringLiteral("DB000000"), {});
        cu(7, kEmployee, 1, QStringLiteral("DB001001"), QStringLiteral("25.000,00"));
        cu(7, kEmployee, 1, QStringLiteral("DB001008"), QStringLiteral("01/01/2016"));
        cu(7, kEmployee, 1, QStringLiteral("DB001010"), QStringLiteral("/"));
        cu(7, kEmployee, 1, QStringLiteral("DC001073"), QStringLiteral("01/03"));
        cu(7, kEmployee, 1, QStringLiteral("DB602A07"), QStringLiteral("C"));
        // The annotation holds a CR LF pair and a non-ASCII letter inside one value.
        cu(7, kEmployee, 1, QStringLiteral("DN001100"),
           QStringLiteral("AH Annotazione lunga\r\nche va a capo più volte"));
        cu(7, kEmployee, 2, QStringLiteral("DB000000"), {});
        cu(7, kEmployee, 2, QStringLiteral("DB001001"), QStringLiteral("100,50"));
        registerSheet(7, kSelfEmployed, QStringLiteral("VERDI"), QStringLiteral("GIUSEPPE"));
        cu(7, kSelfEmployed, 1, QStringLiteral("AU000000"), {});
        cu(7, kSelfEmployed, 1, QStringLiteral("AU001001"), QStringLiteral("A"));
        cu(7, kSelfEmployed, 1, QStringLiteral("AU001004"), QStringLiteral("1.000,00"));
        cu(7, kSelfEmployed, 1, QStringLiteral("AU001008"), QStringLiteral("1.000,00"));
        cu(7, kSelfEmployed, 1, QStringLiteral("AU001009"), QStringLiteral("200,00"));
        // Agent 12: a company.
        agent(12, kCompanyAgent);
        cu(12, {}, 1, QStringLiteral("BA001002"), kCompanyAgent);
        cu(12, {}, 1, QStringLiteral("BA001012"), QStringLiteral("Acme S.r.l."));
        cu(12, {}, 1, QStringLiteral("BA001026"), QStringLiteral("/"));
        // Agent 12 has a single employee with one DB amount, which gives the last D and G of the
        // golden file.
        registerSheet(12, kEmployee2, QStringLiteral("ROSSI"), QStringLiteral("LUCIA"));
        cu(12, kEmployee2, 1, QStringLiteral("DB000000"), {});
        cu(12, kEmployee2, 1, QStringLiteral("DB001001"), QStringLiteral("1.000,00"));
    }
    // Writes the payee's register rows: an empty DA000000 marker, then DA002001 with the fiscal
    // code itself, surname, name and a fixed birth date in DA002005.
    void registerSheet(int agentCode, const QString& cf, const QString& surname,
                       const QString& name) {
        cu(agentCode, cf, 1, QStringLiteral("DA000000"), {});
        cu(agentCode, cf, 1, QStringLiteral("DA002001"), cf);
        cu(agentCode, cf, 1, QStringLiteral("DA002002"), surname);
        cu(agentCode, cf, 1, QStringLiteral("DA002003"), name);
        cu(agentCode, cf, 1, QStringLiteral("DA002005"), QStringLiteral("12/02/1975"));
    }
};
