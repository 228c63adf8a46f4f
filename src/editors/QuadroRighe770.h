#pragma once

#include "editors/Editor770.h"

namespace editors {

// The periodic-row quadri ST and SV: rows 2 to 13 (and 14 to 25 in ST) flowing from sheet
// to sheet, the period of each row typed as month (suffix "A") and year (suffix "B"), row
// insert and delete, reordering by period and tribute code, and the tribute-code (refused:
// red) and note-code (warning: yellow) rules.
class QuadroRighe770 : public Editor770 {
public:
    // The command buttons by index.
    enum Pulsante {
        Salva = 0,
        Esci,
        EliminaFoglioCorrente,
        EliminaRigaCorrente,
        Riordino,
        Inserisci
    };

    QuadroRighe770(const ContestoEditor& contesto, const QString& quadro, int ultimaRiga);

    // Rows with more than one distinct CFSI cannot be moved: row delete, reorder and row
    // insert are disabled then; sheet delete stays.
    void AbilitaDisabilitaPulsanti();
    bool pulsanteAbilitato(Pulsante pulsante) const;

    // The period fields of rows 2 to the last joined into the stored field of six
    // characters; false (with the message naming the row) when one is incomplete.
    bool SalvaCampiPeriodo(QHash<QString, QString>& valori);

    // Asks, then deletes a row of the shown sheet and pulls the following rows up.
    bool EliminaRiga(int riga);
    // Asks, then opens an empty row at `riga` of the shown sheet, pushing the rows down.
    bool InserisciRiga(int riga);
    // Asks, then reorders every row of the agent's quadro by period and tribute code.
    bool Riordina();

    int ultimaRiga() const { return m_ultimaRiga; }
    // The row of a cell's field code (positions 3 to 5).
    static int rigaDi(const QString& campo) { return campo.mid(2, 3).toInt(); }

protected:
    void aggiornaPulsanti() override { AbilitaDisabilitaPulsanti(); }
    Colore regolaCampo(int indice) override;
    bool valoriDaScrivere(QHash<QString, QString>& valori) override;
    void mostraValore(const QString& campo, const QString& valore) override;
    QStringList celleDelFoglio() const override;
    QList<std::pair<QString, QString>> celleDelValore(const QString& campo,
                                                      const QString& valore) const override;
    // Whether a tribute code may stand in a row; the note characters a row allows.
    virtual bool codiceAmmesso(int riga, const QString& codice) const = 0;
    virtual QString noteAmmesse(int riga) const = 0;
    // The order of the reordering's buffer columns.
    virtual QString ordinamento() const;

private:
    QString campoPeriodo(int riga, const QString& suffisso = {}) const;
    bool rigaValida(int riga) const { return riga >= 2 && riga <= m_ultimaRiga; }
    // Asks under the row title ("RIGA ST").
    bool conferma(const QString& domanda);

    int m_ultimaRiga;
    bool m_righeAbilitate = true;
};

// Quadro ST: section I in rows 2 to 13, section II (regional surcharge) in rows 14 to 25.
class QuadroST : public QuadroRighe770 {
public:
    explicit QuadroST(const ContestoEditor& contesto);

protected:
    bool codiceAmmesso(int riga, const QString& codice) const override;
    QString noteAmmesse(int riga) const override;
};

// Quadro SV: the municipal surcharge in rows 2 to 13.
class QuadroSV : public QuadroRighe770 {
public:
    explicit QuadroSV(const ContestoEditor& contesto);

protected:
    bool codiceAmmesso(int riga, const QString& codice) const override;
    QString noteAmmesse(int riga) const override;
};

} // namespace editors
