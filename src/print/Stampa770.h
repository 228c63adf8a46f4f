#pragma once

#include "print/DatiErogante.h"
#include "print/PrnAnteprima.h"
#include "print/StampaCU.h"

#include <QStringList>

namespace db {
class Connection;
}
namespace store {
class clsFormato;
}

namespace print {

// The quadri of the 770 as printed forms: for every sheet of a quadro one buffer row per page
// of the form (kind 101, the quadro's number in Quadro, the form's page in Pagina), each
// stored value in the field's print column of the format table. One PDF per agent with its
// quadri in the order of the return, and the collecting file.
class Stampa770 {
public:
    Stampa770(db::Connection& working, db::Connection& general, base::Ui& ui,
              const AmbienteStampa& ambiente);
    ~Stampa770();

    // The quadri in the order of the return.
    static const QStringList& quadri();

    // `quadri` empty: all. Files "770_<agent>.pdf" and "770_raccolta.pdf" in `cartella`.
    EsitoStampa stampa(const QList<int>& eroganti, const QStringList& quadri,
                       const QString& cartella);

    // Writes the buffer rows of one quadro of an agent; answers the sheets written, -1 on a
    // failure (reported).
    int StampaQuadro(const DatiErogante& erogante, const QString& quadro);

    // The SX of the previous year's return kept in the historical database, as
    // "770_<agent>_SX2016.pdf"; "Modello SX Anno Precedente non trovato!" when there is none.
    EsitoStampa stampaSXAnnoPrecedente(int erogante, const QString& cartella);

private:
    EsitoStampa stampaEroganti(const QList<int>& eroganti, const QStringList& quadri,
                               const QString& cartella);
    // One agent's quadri: its PDF, and its pages added to the collecting file; false when the
    // print stops (reported).
    bool stampaErogante(const DatiErogante& erogante, const QStringList& elenco,
                        const QString& cartella, RaccoltaPdf& raccolta, EsitoStampa& esito);
    // The rows of `sql` (sheet, field code, value) as the quadro's buffer rows.
    int scriviQuadro(const DatiErogante& erogante, const QString& quadro, const QString& sql,
                     const QVariantList& valori);
    QList<PaginaStampata> impagina(const DatiErogante& erogante, const QString& quadro);

    db::Connection& m_working;
    base::Ui& m_ui;
    std::unique_ptr<clsStampeTemporanee> m_buffer;
    std::unique_ptr<store::clsFormato> m_formato;
    bool m_formatoLetto = false;
    PrnAnteprima m_anteprima;
};

} // namespace print
