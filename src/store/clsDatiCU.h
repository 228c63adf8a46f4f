#pragma once

#include "store/FieldStore.h"

#include <QHash>
#include <QSet>

namespace store {

// Every CU row has this Tipo.
inline const QString kTipoCU = QStringLiteral("C");

struct SelectionCU {
    QString tipo = kTipoCU;
    int modulo = 0;
    int codDipendente = 0;
    Condition parametri;
    QString ordinamento;
    QString codFisc;
};

struct DeleteSelectionCU {
    int modulo = 0;
    QString campo;
    int bis = 0;
    QString tipo = kTipoCU;
    QString quadro;
    bool noBis = false;
    bool importa = false;
    QString codFisc;
};

// The field rows of the CU certifications (table MOD_CU), one set of sheets per payee
// (`CodFisc`). Every CU row has Tipo "C".
class clsDatiCU : public FieldStore {
public:
    clsDatiCU(db::Connection& working, base::Ui& ui);

    // "LD" selects the employee-income family without the payee register sheet (DA).
    void Init(const QString& quadro, int erogante, const SelectionCU& selection = {});

    // The employee-income sheets of a payee (the register sheet DA is not one of them).
    QList<int> ListaFogliCULD(const QString& cfDip, int erogante);
    QList<int> ListaFogli(const QString& quadro, int erogante, const QString& cfDip);
    // The payees that have at least one sheet of the quadro, sorted by fiscal code.
    QStringList ListaCodFisc(const QString& quadro, int erogante);
    int MaxFoglio(const QString& quadro, int erogante, const QString& tipo = kTipoCU,
                  const QString& codFisc = {});
    int MaxFoglioLD(int erogante, const QString& tipo = kTipoCU, const QString& codFisc = {});

    bool Addnew(int erogante, int modulo, const FieldValue& value);
    int NuovoFoglio(int erogante, int modulo, const FieldValue& value);

    void Delete(int erogante, const DeleteSelectionCU& selection);
    // Deletes the rows of the given field codes of one sheet of a payee (Tipo "C"), a few
    // statements for a whole sheet of cells.
    void DeleteCampi(int erogante, int modulo, const QString& codFisc, const QStringList& campi);

    // Replaces one field value (row 0): the old row goes whatever its origin; an empty new
    // value leaves no row.
    void AggiornaCampo(int erogante, int modulo, const QString& tipo, const QString& campo,
                       const QString& valore, const QString& codFisc = {}, int codDipendente = 0,
                       bool importa = false);

    // After a payee's sheet was deleted, moves the later sheets of the quadro down by one.
    bool RinumeraRecordElimina(int erogante, const QString& quadro, int posizione,
                               const QString& codFisc);

    // For an import of one agent: which payees have a register sheet (DA000000) and the last
    // employee-income and self-employment sheets of each, read with one query and kept up to
    // date by the values written through this store, so that the import asks nothing per
    // payee. Deleting or renumbering rows forgets them; so does DimenticaFogli. Given the
    // fiscal codes of the payees an import will touch, only their rows are read (an agent's
    // self-employed are a few among thousands of employee-income rows); any other payee is
    // then asked of the database as without this.
    void RicordaFogli(int erogante, const QStringList& soloPercipienti = {});
    void DimenticaFogli() { m_fogli.reset(); }
    // Whether the payee has a register sheet of Tipo "C".
    bool PresenteDA(int erogante, const QString& codFisc);

protected:
    void valueWritten(int erogante, int modulo, const FieldValue& value) override;
    void rowsMoved() override { DimenticaFogli(); }

private:
    struct Fogli {
        int erogante = 0;
        QSet<QString> percipienti;    // the payees read; empty: all of the agent's
        QSet<QString> registro;       // payees with DA000000
        QHash<QString, int> ultimoLD; // payee -> last employee-income sheet
        QHash<QString, int> ultimoAU; // payee -> last self-employment sheet
    };
    std::optional<Fogli> m_fogli;
    // Whether the remembered sheets answer for this payee of this agent.
    bool ricorda(int erogante, const QString& codFisc) const;
};

} // namespace store
