/*
 * Builds the position tables shared across the electronic files: record B of each file kind as a
 * list of positional fields filled from frontispiece entries, and the spans of records A and Z.
 * Each table is a function-local static, built on the first call and then returned by reference,
 * so every caller reads the same list. Both record B layouts start from one common head and then
 * add the fields of their own kind, in increasing start position.
 */
#include "telematico/RecordLayout.h"

namespace telematico {

namespace {

using K = PositionalKind;

// A fixed text written as it stands; it reads no entry, so its entry is 0, and it applies to any
// holder.
PositionalField constant(int start, int width, const char* text) {
    return {{start, width}, K::Constant, 0, Holder::Anyone, text};
}
// A field filled from frontispiece entry `entry`. The holder defaults to Anyone, so only the
// fields that differ between persons and companies pass one.
PositionalField field(int start, int width, K kind, int entry, Holder holder = Holder::Anyone) {
    return {{start, width}, kind, entry, holder, ""};
}

// The head shared by both layouts: letter B at 1, entry 2 at 2..17, module "00000001" at 18..25,
// and the producer code at 74..89.
QList<PositionalField> headB() {
    return {constant(1, 1, "B"), field(2, 16, K::Text, 2), constant(18, 8, "00000001"),
            constant(74, 16, kPartitaIvaProduttore)};
}

} // namespace

// Pads the entry to three digits, so entry 2 gives "BA001002" and entry 149 gives "BA001149".
QString entryCode(int entry) {
    return QStringLiteral("BA001%1").arg(entry, 3, 10, QLatin1Char('0'));
}

const QList<PositionalField>& recordBLayoutCU() {
    static const QList<PositionalField> fields = [] {
        QList<PositionalField> f = headB();
        // Entry 12 appears twice: 24 wide at 93 for a Person holder and 60 wide at 137 for a
        // Company holder. Entry 13 at 117 applies only to persons.
        f << field(91, 1, K::Check, 10) << field(92, 1, K::Check, 11)
          << field(93, 24, K::Text, 12, Holder::Person)
          << field(117, 20, K::Text, 13, Holder::Person)
          << field(137, 60, K::Text, 12, Holder::Company) << field(197, 100, K::Text, 15)
          << field(297, 12, K::NumericText, 16) << field(309, 1, K::Number, 17)
          << field(310, 16, K::Text, 18) << field(326, 2, K::Number, 19)
          << field(328, 24, K::Text, 20) << field(352, 20, K::Text, 21)
          << field(372, 11, K::Number, 22) << field(383, 19, K::Number, 23)
          << field(402, 8, K::Number, 24) << field(410, 1, K::Check, 25)
          << field(411, 1, K::Check, 26) << field(412, 16, K::Text, 27)
          << field(428, 1, K::Number, 28) << field(429, 8, K::Date, 29)
          << field(437, 1, K::Check, 30);
        return f;
    }();
    return fields;
}

const QList<PositionalField>& recordBLayout770() {
    static const QList<PositionalField> fields = [] {
        QList<PositionalField> f = headB();
        // Position 90 takes the setup flag rather than an entry. Entry 13 splits like entry 12 of
        // the CU: 24 wide at 95 for persons and 60 wide at 139 for companies.
        f << field(90, 1, K::SetupFlag, 0) << field(91, 1, K::Check, 9)
          << field(93, 1, K::Check, 11) << field(95, 24, K::Text, 13, Holder::Person)
          << field(119, 20, K::Text, 14, Holder::Person)
          << field(139, 60, K::Text, 13, Holder::Company) << field(199, 40, K::Text, 16)
          << field(239, 2, K::Text, 17) << field(241, 8, K::Date, 18) << field(249, 1, K::Text, 19)
          << field(260, 2, K::Number, 21) << field(263, 6, K::Number, 23)
          << field(269, 100, K::Text, 24) << field(369, 12, K::NumericText, 25)
          << field(460, 3, K::Text, 25) << field(487, 1, K::Number, 29)
          << field(488, 2, K::Number, 30) << field(490, 1, K::Number, 31)
          << field(491, 11, K::Number, 32) << field(797, 16, K::Text, 36)
          << field(813, 2, K::Number, 37) << field(815, 8, K::Date, 38)
          << field(894, 24, K::Text, 41) << field(918, 20, K::Text, 42)
          << field(938, 1, K::Text, 43) << field(939, 8, K::Date, 44) << field(947, 40, K::Text, 45)
          << field(987, 2, K::Text, 46) << field(989, 3, K::Number, 47)
          << field(992, 24, K::Text, 48) << field(1016, 24, K::Text, 49)
          << field(1040, 35, K::Text, 50) << field(1075, 12, K::NumericText, 51)
          << field(1087, 8, K::Date, 52) << field(1095, 11, K::Number, 53);
        // Sixteen one-byte checks side by side: entry 57 sits at 1116 and entry 72 at 1131.
        for (int entry = 57; entry <= 72; ++entry)
            f << field(1116 + entry - 57, 1, K::Check, entry);
        f << field(1199, 1, K::Check, 76);
        // The declarant's control body: five members of fiscal code, one entry, signature.
        for (int member = 0; member < 5; ++member) {
            // Each member takes 18 bytes. Member 0 starts at 1200 with entries 77, 78 and 79.
            // Member 4 starts at 1272 with entries 89, 90 and 91, and its check sits at 1289.
            const int start = 1200 + 18 * member;
            const int entry = 77 + 3 * member;
            f << field(start, 16, K::Text, entry) << field(start + 16, 1, K::Number, entry + 1)
              << field(start + 17, 1, K::Check, entry + 2);
        }
        f << field(1291, 1, K::Check, 93) << field(1499, 2, K::Number, 98)
          << field(1715, 1, K::Check, 108) << field(1716, 1, K::Check, 109)
          << field(1717, 16, K::Text, 110) << field(1733, 5, K::Number, 111)
          << field(1738, 1, K::Number, 112) << field(1739, 8, K::Date, 113)
          << field(1747, 1, K::Check, 114) << field(1748, 16, K::Text, 115)
          << field(1764, 11, K::Number, 116) << field(1775, 16, K::Text, 117)
          << field(1791, 1, K::Check, 118);
        return f;
    }();
    return fields;
}

// The spans of record A in viewer order. They run without gaps from 1 to 1897, since 1698 + 200 -
// 1 = 1897.
const QList<Span>& recordAFields() {
    static const QList<Span> fields{{1, 1},     {2, 14},     {16, 5},    {21, 2},
                                    {23, 16},   {39, 483},   {522, 4},   {526, 4},
                                    {530, 100}, {630, 1068}, {1698, 200}};
    return fields;
}

// Record Z of the CU: the letter, a 14-wide field at 2, then eight 9-wide counters from 16 to 87,
// each starting kCounterWidth after the previous one.
const QList<Span>& recordZFieldsCU() {
    static const QList<Span> fields{{1, 1},  {2, 14}, {16, 9}, {25, 9}, {34, 9},
                                    {43, 9}, {52, 9}, {61, 9}, {70, 9}, {79, 9}};
    return fields;
}

// Record Z of the 770 lists only its six counters, at the same starts that layout::counter(n)
// computes for n = 0..5.
const QList<Span>& recordZFields770() {
    static const QList<Span> fields{{16, 9}, {25, 9}, {34, 9}, {43, 9}, {52, 9}, {61, 9}};
    return fields;
}

} // namespace telematico
