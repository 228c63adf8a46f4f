/*
 * Builds a small 770 store for agent 3 on top of the base fixture. The base setup loads the format
 * table, then the agent row is inserted and every field row goes through q770. That helper stores
 * quadro BA codes with Tipo "O" and gives ST codes the bis number 2, read from characters 3-5 of
 * "ST002…". Tests built on it read these rows back as their whole input.
 */
#pragma once

#include "TelematicoFixture.h"

// A small 770 store: agent 3, a company with a signed frontispiece, an intermediary and a
// control-body member without signature; ST on two sheets, SX, SY and SS rows.
inline const QString kAgent770 = QStringLiteral("09876543210");

class M770Fixture : public TelematicoFixture {
protected:
    void SetUp() override {
        // Loads the format table into the general store before any field row is written.
        TelematicoFixture::SetUp();
        // The rows below are all written under agent code 3, the code registered here in
        // G_AnaErog.
        agent(3, kAgent770);
        // All of these rows go on module 1. The pairs hold plain C strings, converted per row.
        // Every code starts with BA, so q770 gives each row Tipo "O" and bis 0.
        for (auto [campo, valore] : {std::pair{"BA001002", "09876543210"},
                                     {"BA001009", "/"},
                                     {"BA001013", "Beta S.p.A."},
                                     {"BA001016", "Via Roma 1"},
                                     {"BA001017", "RM"},
                                     {"BA001018", "01/02/2003"},
                                     {"BA001025", "123456789"},
                                     {"BA001057", "/"},
                                     {"BA001076", "/"},
                                     {"BA001077", "CNTRLL80A01H501Q"},
                                     {"BA001110", "INTRM00A01H501X"},
                                     {"BA001113", "15/09/2017"},
                                     {"BA001114", "/"},
                                     {"BA001149", "INTRM00A01H501X"}})
            q770(3, 1, QString::fromLatin1(campo), QString::fromUtf8(valore));
        q770(3, 1, QStringLiteral("ST002001"), QStringLiteral("012016"));
        q770(3, 1, QStringLiteral("ST002002"), QStringLiteral("1.500,00"));
        q770(3, 1, QStringLiteral("ST002007"), QStringLiteral("1.500,00"));
        q770(3, 1, QStringLiteral("ST002011"), QStringLiteral("1001"));
        q770(3, 1, QStringLiteral("ST002014"), QStringLiteral("16/02/2016"));
        // The second ST sheet is module 2. Its rows get bis 2, as module 1's ST rows do.
        q770(3, 2, QStringLiteral("ST002001"), QStringLiteral("022016"));
        q770(3, 2, QStringLiteral("ST002002"), QStringLiteral("700,25"));
        q770(3, 2, QStringLiteral("ST002009"), QStringLiteral("/"));
        q770(3, 1, QStringLiteral("SX001001"), QStringLiteral("300,00"));
        q770(3, 1, QStringLiteral("SY001001"), QStringLiteral("RSSMRA80A01H501U"));
        q770(3, 1, QStringLiteral("SY001002"), QStringLiteral("40,00"));
        q770(3, 1, QStringLiteral("SS001001"), QStringLiteral("12,00"));
        // The value is 37 characters long, more than the sixteen its text mentions.
        q770(3, 1, QStringLiteral("SF001002"),
             QStringLiteral("A text longer than sixteen characters"));
    }
};
