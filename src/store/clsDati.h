#pragma once

#include "store/FieldStore.h"

#include <memory>

namespace store {

class clsFormato;

struct Selection770 {
    QString tipo;
    int modulo = 0;
    int bis = 0;
    bool noBis = false;
    Condition parametri;
    QString ordinamento;
    QString cfsi;
};

struct DeleteSelection770 {
    int modulo = 0;
    QString campo;
    int bis = 0;
    QString tipo;
    QString quadro;
    bool noBis = false;
    bool importa = false;
    QString cfsi;
};

// The field rows of the 770 quadri (table MOD_770), qualified by the `CFSI` fiscal code.
class clsDati : public FieldStore {
public:
    // The general connection is needed only by AddnewRecB (format table); may be null.
    clsDati(db::Connection& working, base::Ui& ui, db::Connection* general = nullptr);
    ~clsDati() override;

    void Init(const QString& quadro, int erogante, const Selection770& selection = {});
    // Every row of the agent's return in one read, sheet by sheet and field by field: the
    // frontispiece's (BA, Tipo "O") and the quadri's (Tipo "").
    void InitDichiarazione(int erogante);

    QList<int> ListaFogli(const QString& quadro, int erogante, const QString& tipo = {},
                          bool noBis = false);
    int MaxFoglio(const QString& quadro, int erogante, const QString& tipo = {}, bool noBis = false,
                  const Condition& parametri = {});
    int MaxFoglioLD(int erogante, const QString& tipo = {}, bool noBis = false,
                    const QString& cfsi = {});
    int MaxFoglioAnnoPrec(const QString& quadro, int erogante, db::Connection& storico,
                          const QString& tipo = {}, bool noBis = false,
                          const Condition& parametri = {});
    int MaxFoglioSTSV(const QString& quadro, int erogante, const Condition& parametri = {},
                      bool escludiCFSI = false);
    int MaxRigaSTSV(const QString& quadro, int erogante, int modulo,
                    const Condition& parametri = {}, bool escludiCFSI = false);

    // Writes a value when it is not blank (or when forced); False when the write failed.
    bool Addnew(int erogante, int modulo, const FieldValue& value);
    // A frontispiece value (sheet 1, row 0); zero counts as absent for "NU" and "CN" fields.
    bool AddnewRecB(int erogante, const FieldValue& value);
    // Writes the row whenever Campo is given, even with an empty value (sheet heads).
    int NuovoFoglio(int erogante, int modulo, const FieldValue& value);

    void Delete(int erogante, const DeleteSelection770& selection);
    void DeleteSTSV(int erogante, bool importa, const QString& tipo = {},
                    const QString& quadro = {}, bool noImporta = false,
                    const Condition& parametri = {});

    // The value of the agent's frontispiece field "BA001200" (Tipo "O"), which qualifies
    // the ST and SV rows.
    QString cfsiFrontespizio(int erogante);

    // Row and sheet renumbering of the periodic-row quadri (ST, SV): each row operation is one
    // transaction of its own; the sheet operations run inside the caller's transaction.
    bool InserisciRiga(int erogante, int modulo, int riga, const QString& quadro,
                       const QString& tipo = {});
    bool EliminaRiga(int erogante, int modulo, int riga, const QString& quadro,
                     const QString& tipo = {});
    bool InserisciRecord(int erogante, const QString& quadro, int posizione,
                         const QString& tipo = {});
    bool RinumeraRecordElimina(int erogante, const QString& quadro, int posizione,
                               const QString& tipo = {});

private:
    db::Connection* m_general;
    std::unique_ptr<clsFormato> m_formato;
    QString m_formatoKey;
};

} // namespace store
