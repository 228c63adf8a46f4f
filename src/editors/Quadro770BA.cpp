/*
 * Edits the BA frontispiece: it imports base data after a question, and compares each person's
 * fiscal code with that person's personal data. ConfrontaCodiciFiscali reads cells by field code
 * through kPersone, turns the sex digit into a letter and passes each person to
 * ConfrontoCodiceFiscale. controllaPrimaDiSalvare runs that comparison with messages and lets the
 * save go on either way.
 */
#include "editors/Quadro770BA.h"

#include "base/Ui.h"
#include "editors/ConfrontoCodiceFiscale.h"
#include "q770/astImportazioni.h"

namespace editors {

namespace {

// The cells of a person the frontispiece names: fiscal code, then the personal data.
struct PersonaBA {
    const char* ruolo;
    const char* codiceFiscale;
    const char* cognome;
    const char* nome;
    const char* dataNascita;
    const char* sesso;
    const char* comune;
    const char* provincia;
};

// Each row maps a role to its cells; the role text is passed to the comparison as the person's
// label.
constexpr PersonaBA kPersone[] = {
    {"Sostituto", "BA001002", "BA001013", "BA001014", "BA001018", "BA001019", "BA001016",
     "BA001017"},
    {"Rappresentante", "BA001036", "BA001041", "BA001042", "BA001044", "BA001043", "BA001045",
     "BA001046"},
};

} // namespace

QuadroBA::QuadroBA(const ContestoEditor& contesto)
    : Editor770(contesto, {QStringLiteral("BA"), QStringLiteral("BAO"), QStringLiteral("O"), false,
                           QStringLiteral("QuadroBA")}) {}

bool QuadroBA::Importa() {
    // No import while editing is under way.
    if (m_inModifica)
        return false;
    if (!m_ctx.ui.confirm(QStringLiteral("Si desidera veramente importare i dati del quadro ") +
                              m_def.quadro,
                          base::programTitle()))
        return false;
    q770::astImportazioni importazioni(m_ctx.working, m_ctx.general, m_ctx.ui, m_ctx.idUtente);
    const bool importato = importazioni.ImportaBase(m_ctx.erogante, m_def.tipo);
    // The cells are reloaded whatever the import returned.
    ricarica();
    return importato;
}

bool QuadroBA::ConfrontaCodiciFiscali(bool mostraMessaggi) {
    auto testo = [&](const char* campo) {
        const int indice = m_griglia->indiceDi(QString::fromLatin1(campo));
        // A code with no cell reads as empty, so that person is skipped by the length test.
        return indice >= 0 ? m_griglia->cella(indice).testo.trimmed() : QString();
    };
    ConfrontoCodiceFiscale confronto(m_ctx.general, m_ctx.ui);
    bool concordi = true;
    for (const PersonaBA& p : kPersone) {
        const QString codice = testo(p.codiceFiscale);
        // A company's code (11 digits) or a person without a name has nothing to compare.
        if (codice.size() != 16 || testo(p.cognome).isEmpty())
            continue;
        // The sex cell holds a digit: 1 male, 2 female.
        const QString sesso = testo(p.sesso);
        const QString lettera = sesso == QLatin1String("1")   ? QStringLiteral("M")
                                : sesso == QLatin1String("2") ? QStringLiteral("F")
                                                              : sesso;
        const DatiAnagrafici dati{testo(p.cognome), testo(p.nome),   testo(p.dataNascita),
                                  lettera,          testo(p.comune), testo(p.provincia)};
        // The comparison runs before the and, so every person is compared even after a mismatch.
        concordi =
            confronto.confronta(mostraMessaggi, codice, dati, QString::fromLatin1(p.ruolo)) &&
            concordi;
    }
    return concordi;
}

bool QuadroBA::controllaPrimaDiSalvare() {
    // The result is dropped: a mismatch is only shown.
    ConfrontaCodiciFiscali(true);
    return true;
}

} // namespace editors
