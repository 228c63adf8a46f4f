#pragma once

#include "print/PrnAnteprima.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace db {
class Connection;
}

namespace print {

class StampaPerErogante;

// The size of a sheet's labels and how many fit on an A4 sheet.
struct FormatoEtichette {
    QString nome; // "67x36": width by height in millimetres
    int modello = 0;
    int colonne = 0;
    int righe = 0;
    int perFoglio() const { return colonne * righe; }
};

// Address labels for mailing the payees' CU copies (kinds 42-45): one label per payee
// certified this year, with surname and name and the fiscal domicile of the register sheet
// DA, as many labels per A4 sheet as the size allows, in the order of the payees' names.
// The agents follow each other in one PDF, each from a new sheet.
class EtichettePercipienti {
public:
    EtichettePercipienti(db::Connection& working, db::Connection& general, base::Ui& ui,
                         const AmbienteStampa& ambiente);
    ~EtichettePercipienti();

    // The sizes the labels are printed in ("67x36", "105x48", "52x24", "70x37").
    static QStringList formati();
    // The size by its name; nullopt for an unknown one.
    static std::optional<FormatoEtichette> formato(const QString& nome);

    // Writes `file` (with ".pdf"); false when it could not (reported).
    bool stampa(const QList<int>& eroganti, const FormatoEtichette& formato, const QString& file);
    // The labels printed by the last run.
    int etichette() const { return m_etichette; }

private:
    db::Connection& m_working;
    base::Ui& m_ui;
    std::unique_ptr<StampaPerErogante> m_stampa;
    int m_etichette = 0;
};

} // namespace print
