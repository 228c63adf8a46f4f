/*
 * Lays payees out on label sheets. Each agent's payees are read ordered as for a list by name.
 * They fill buffer rows one sheet at a time, each label taking three consecutive columns of its
 * sheet's row. The sheets of all agents are gathered by a shared StampaPerErogante whose scrivi
 * writes one PDF. Each size in kMisure gives the report kind, and with the page size, how many
 * labels fit across and down.
 */
#include "print/EtichettePercipienti.h"

#include "base/ErrorReport.h"
#include "print/AnagrafichePercipienti.h"
#include "print/DatiErogante.h"
#include "print/PaginaStampata.h"
#include "print/StampaPerErogante.h"

namespace print {

namespace {

// The lines of one label, in buffer columns 3n+1 to 3n+3 of its sheet's row.
constexpr int kRighePerEtichetta = 3;

// One label size: its name, the report kind that prints it, and its width and height in
// millimetres.
struct Misura {
    const char* nome;
    int modello;
    double larghezza;
    double altezza;
};
constexpr Misura kMisure[]{
    {"67x36", 42, 67, 36}, {"105x48", 43, 105, 48}, {"52x24", 44, 52, 24}, {"70x37", 45, 70, 37}};

// Surname and name, then the address abroad, then the place; lines left empty are skipped.
QStringList righeEtichetta(const AnagraficaPercipiente& p) {
    QStringList righe;
    // Empty lines are dropped so the rest move up: a payee with no address abroad gets the name
    // and the place on the first two lines.
    for (const QString& riga : {p.nominativo(), p.indirizzoEstero, p.localita()})
        if (!riga.isEmpty())
            righe << riga;
    return righe;
}

} // namespace

EtichettePercipienti::EtichettePercipienti(db::Connection& working, db::Connection& general,
                                           base::Ui& ui, const AmbienteStampa& ambiente)
    : m_working(working), m_ui(ui),
      m_stampa(std::make_unique<StampaPerErogante>(general, ui, ambiente)) {}

EtichettePercipienti::~EtichettePercipienti() = default;

QStringList EtichettePercipienti::formati() {
    QStringList nomi;
    for (const Misura& m : kMisure)
        nomi << QString::fromLatin1(m.nome);
    return nomi;
}

std::optional<FormatoEtichette> EtichettePercipienti::formato(const QString& nome) {
    for (const Misura& m : kMisure)
        if (nome == QLatin1String(m.nome))
            // Whole labels only, across and down the sheet.
            return FormatoEtichette{nome, m.modello, int(kLarghezzaPagina / m.larghezza),
                                    int(kAltezzaPagina / m.altezza)};
    return std::nullopt;
}

bool EtichettePercipienti::stampa(const QList<int>& eroganti, const FormatoEtichette& formato,
                                  const QString& file) {
    m_etichette = 0;
    try {
        for (int codice : eroganti) {
            QList<RigaStampa> fogli;
            const QList<AnagraficaPercipiente> percipienti =
                leggiAnagrafiche(m_working, codice, false);
            for (qsizetype i = 0; i < percipienti.size(); ++i) {
                // posto is the label's place on its sheet, and place 0 opens a new sheet row. With
                // 21 labels a sheet, the 22nd payee (i = 21) opens the second sheet at place 0.
                const int posto = int(i % formato.perFoglio());
                if (posto == 0)
                    fogli << RigaStampa{};
                const QStringList righe = righeEtichetta(percipienti[i]);
                // The label at place p fills columns 3p+1 to 3p+3, so place 2 uses TMP007 to
                // TMP009. A label with fewer lines leaves its remaining columns unset.
                for (qsizetype r = 0; r < righe.size() && r < kRighePerEtichetta; ++r)
                    fogli.last().valori.insert(posto * kRighePerEtichetta + int(r) + 1, righe[r]);
            }
            if (!m_stampa->aggiungi(formato.modello, DatiErogante::leggi(m_working, codice), fogli))
                return false;
            // Labels are counted per payee only after the agent's sheets were added.
            m_etichette += int(percipienti.size());
        }
    } catch (const std::exception& errore) {
        base::reportError(m_ui, errore, QStringLiteral("StampaEtichette"), base::ModuleKind::Modulo,
                          QStringLiteral("astCUD"));
        return false;
    }
    return m_stampa->scrivi(file, QStringLiteral("Etichette dei percipienti ") + formato.nome);
}

} // namespace print
