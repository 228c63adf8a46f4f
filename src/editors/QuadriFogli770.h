#pragma once

#include "editors/Editor770.h"

namespace editors {

// The 770 quadri filled sheet by sheet (SX, SY, SF, SK, SI, DI, SS): whole sheets added and
// deleted, their fields at row 0.
class QuadroFogli770 : public Editor770 {
public:
    // accodaSoltanto: a new sheet always goes after the last one (SX); otherwise the clerk
    // chooses the current position (Yes), after the last (No) or nothing (Cancel).
    QuadroFogli770(const ContestoEditor& contesto, const QString& quadro, bool accodaSoltanto);

    // Asks, then opens a new empty sheet and shows it.
    bool NuovoFoglio();

private:
    bool m_accodaSoltanto;
};

class QuadroSX : public QuadroFogli770 {
public:
    explicit QuadroSX(const ContestoEditor& c) : QuadroFogli770(c, QStringLiteral("SX"), true) {}
};
class QuadroSY : public QuadroFogli770 {
public:
    explicit QuadroSY(const ContestoEditor& c) : QuadroFogli770(c, QStringLiteral("SY"), false) {}
};
class QuadroSF : public QuadroFogli770 {
public:
    explicit QuadroSF(const ContestoEditor& c) : QuadroFogli770(c, QStringLiteral("SF"), false) {}
};
class QuadroSK : public QuadroFogli770 {
public:
    explicit QuadroSK(const ContestoEditor& c) : QuadroFogli770(c, QStringLiteral("SK"), false) {}
};
class QuadroSI : public QuadroFogli770 {
public:
    explicit QuadroSI(const ContestoEditor& c) : QuadroFogli770(c, QStringLiteral("SI"), false) {}
};
class QuadroDI : public QuadroFogli770 {
public:
    explicit QuadroDI(const ContestoEditor& c) : QuadroFogli770(c, QStringLiteral("DI"), false) {}
};

// Quadro SS, the summary: as SY, and its first row can be computed from the agent's ST and
// SV rows after a question.
class QuadroSS : public QuadroFogli770 {
public:
    explicit QuadroSS(const ContestoEditor& c) : QuadroFogli770(c, QStringLiteral("SS"), false) {}

    // Asks "Si desidera calcolare i valori in automatico?", then puts into the cells of the
    // shown sheet (editing begins; the clerk saves): SS001001 the withholdings of ST section
    // I (column 002 of rows 2 to 13), SS001002 those of section II (column 002 of rows 14 to
    // 25), SS001003 those of SV (column 002), SS001004 the interest of ST and SV (column
    // 008); every sheet of the agent.
    bool CalcolaValori();
};

} // namespace editors
