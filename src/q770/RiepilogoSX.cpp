/*
 * Computes the values of quadro SX from one filled RiepilogoSX. It provides column totals over the
 * accumulated classes, one formula per written field, and the printed summary, which puts three
 * inputs before those field values. Each formula reads only the summary and writes nothing, so the
 * fields can be evaluated in any order once the summary is complete.
 */
#include "q770/RiepilogoSX.h"

namespace q770 {

namespace {

using A = Accumulo;
using C = ClasseRiga;
using R = RiepilogoSX;
using base::Importo;

// A negative amount becomes zero; zero and positive amounts come back unchanged, so -5 gives 0.
Importo positivo(const Importo& valore) {
    return valore.sign() < 0 ? Importo() : valore;
}

// What was paid beyond what was due, over every row: paid net of interest minus balance.
Importo versatoInEccesso(const R& r) {
    // With 1000 paid, 20 of interest and a balance of 900, the excess is 80. With a balance of
    // 1000 the result would be -20, which becomes 0.
    return positivo(r.totale(A::Versato) - r.totale(A::Interessi) - r.totale(A::Saldo));
}

// The previous excess with its interest, plus this year's, less what was refunded,
// transferred or offset.
Importo eccedenzaDaRiportare(const R& r) {
    // With iacc 150, an excess of 80, 50 refunded, none transferred and 100 offset, the result is
    // 150 + 80 - 50 - 0 - 100 = 80.
    return positivo(r.iacc + versatoInEccesso(r) - r.sx037002 - r.sx037003 - r.esclusiSpeciali);
}

} // namespace

Importo RiepilogoSX::totaleST(Accumulo colonna) const {
    Importo somma;
    // Every class except SV counts as ST, including the note classes and the per-code ones such as
    // C1632. The loop relies on kClassi matching the number of ClasseRiga values.
    for (int c = 0; c < kClassi; ++c)
        if (c != int(C::SV))
            somma += accumuli[size_t(c)][size_t(colonna)];
    return somma;
}

Importo RiepilogoSX::totale(Accumulo colonna) const {
    // ST plus the SV class, which is the same as the sum over every class.
    return totaleST(colonna) + accumulo(C::SV, colonna);
}

const QList<VoceSX>& vociSX() {
    // The order of the entries is the order in which the fields are written and printed.
    // Capture-less lambdas convert to VoceSX's function pointer, and eccedenzaDaRiportare is
    // passed by address because it combines several fields.
    static const QList<VoceSX> voci{
        {"SX001001", "Crediti da assistenza fiscale recuperati (1631 3796 3797)",
         [](const R& r) { return r.creditiAssistenza; }},
        {"SX001002", "Credito 1250 recuperato", [](const R& r) { return r.credito1250; }},
        {"SX001003", "Totale crediti recuperati",
         [](const R& r) { return r.creditiAssistenza + r.credito1250; }},
        {"SX004002", "Ritenute operate (ST)", [](const R& r) { return r.totaleST(A::Ritenute); }},
        {"SX004003", "Ritenute operate (SV)",
         [](const R& r) { return r.accumulo(C::SV, A::Ritenute); }},
        {"SX004004", "Importi versati (ST e SV)", [](const R& r) { return r.totale(A::Versato); }},
        {"SX004005", "Crediti utilizzati a scomputo (colonna 6)",
         [](const R& r) { return r.totale(A::Crediti); }},
        {"SX004006", "Eccedenze utilizzate (colonna 4)",
         [](const R& r) { return r.totale(A::Eccedenze); }},
        {"SX032002", "Credito anno precedente compensato",
         [](const R& r) { return r.combinataPrecedente; }},
        {"SX037001", "Eccedenza anno precedente", [](const R& r) { return r.n13; }},
        {"SX037002", "Eccedenza rimborsata", [](const R& r) { return r.sx037002; }},
        {"SX037003", "Eccedenza trasferita", [](const R& r) { return r.sx037003; }},
        {"SX037004", "Crediti compensati nei modelli F24",
         [](const R& r) { return r.esclusiSpeciali; }},
        {"SX037005", "Interessi sull'eccedenza anno precedente",
         [](const R& r) { return r.iacc - r.n13; }},
        {"SX037006", "Eccedenza da riportare", &eccedenzaDaRiportare},
        {"SX038001", "Credito 1632 compensato", [](const R& r) { return r.credito1632; }},
        {"SX038002", "Versato con codice 1632",
         [](const R& r) { return r.accumulo(C::C1632, A::Colonna003); }},
        {"SX039001", "Credito 1633 compensato", [](const R& r) { return r.credito1633; }},
        {"SX039002", "Versato con codice 1633",
         [](const R& r) { return r.accumulo(C::C1633, A::Colonna003); }},
        {"SX047001", "Credito 1655 compensato", [](const R& r) { return r.credito1655; }},
        {"SX047002", "Versato con codice 1655",
         [](const R& r) { return r.accumulo(C::C1655, A::Ritenute); }},
        {"SX047003", "Credito 1655 residuo",
         [](const R& r) { return positivo(r.credito1655 - r.accumulo(C::C1655, A::Ritenute)); }},
    };
    return voci;
}

QList<VoceStampa> vociRiepilogo(const RiepilogoSX& r) {
    // Three inputs come first, then one entry per vociSX field: 3 plus the 22 fields gives the 25
    // printed values.
    QList<VoceStampa> voci{
        {QStringLiteral("Crediti F24 eccedenze (1627 1628 1669 1671 1304 1614 1962 1963)"),
         r.creditiEccedenze},
        {QStringLiteral("Credito residuo anno precedente (Crut)"), r.crut},
        {QStringLiteral("Crediti F24 lista completa anno corrente"), r.combinata},
    };
    for (const VoceSX& voce : vociSX())
        voci << VoceStampa{QString::fromLatin1(voce.campo) + QStringLiteral(" ") +
                               QString::fromUtf8(voce.descrizione),
                           voce.formula(r)};
    return voci;
}

} // namespace q770
