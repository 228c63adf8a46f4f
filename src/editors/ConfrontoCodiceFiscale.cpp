/*
 * Checks a typed fiscal code against the one computed from a person's data. confronta checks
 * surname and name, birth date, sex and birthplace in that order, then gets the birthplace's code
 * through codiceComune, computes the fiscal code and compares it with the typed one. Each data
 * error goes through rifiuta, which shows a warning only when asked and returns false.
 * Municipality codes are cached by name and province for the life of the object, so repeated
 * checks against the same places query the register once.
 */
#include "editors/ConfrontoCodiceFiscale.h"

#include "base/Dates.h"
#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "db/Connection.h"
#include "editors/CodiceFiscale.h"

namespace editors {

namespace {
const QString kTitolo = QStringLiteral("Calcolo codice fiscale");
} // namespace

ConfrontoCodiceFiscale::ConfrontoCodiceFiscale(db::Connection& general, base::Ui& ui)
    : m_general(general), m_ui(ui) {}

// Returns false so that each data check in confronta can return its result directly.
bool ConfrontoCodiceFiscale::rifiuta(bool mostraMessaggi, const QString& messaggio) {
    if (mostraMessaggi)
        m_ui.warning(messaggio, kTitolo);
    return false;
}

QString ConfrontoCodiceFiscale::codiceComune(const QString& comune, const QString& provincia) {
    // Names are compared without regard to case, as the register's users type them.
    const QString prov = provincia.trimmed();
    QString sql = QStringLiteral("SELECT Codice FROM rs_comuniQ WHERE UPPER(Comune) = UPPER(?)");
    QVariantList values{comune};
    // An empty province or "EE" (any case) leaves the province out of the query. For example, "rm"
    // adds the province filter, while "ee" matches the municipality by name alone.
    if (!(prov.isEmpty() || prov.compare(QLatin1String("EE"), Qt::CaseInsensitive) == 0)) {
        sql += QStringLiteral(" AND UPPER(Provincia) = UPPER(?)");
        values << prov;
    }
    // A check of a whole file compares thousands of codes against a few municipalities.
    const QString chiave = (comune + QLatin1Char('|') + prov).toUpper();
    const auto noto = m_comuni.constFind(chiave);
    if (noto != m_comuni.cend())
        return *noto;
    const QString codice = db::nzText(m_general.scalar(sql, values)).trimmed();
    m_comuni.insert(chiave, codice);
    return codice;
}

bool ConfrontoCodiceFiscale::confronta(bool mostraMessaggi, const QString& codice,
                                       const DatiAnagrafici& dati, const QString& testoAggiunto) {
    // Cleared first, so codiceCalcolato is empty whenever the comparison stops before the code is
    // computed.
    m_calcolato.clear();
    // Any text shorter than 16 characters counts as agreeing, an 11-digit VAT number included.
    if (codice.size() < 16)
        return true;
    if (dati.cognome.trimmed().isEmpty() || dati.nome.trimmed().isEmpty())
        return rifiuta(mostraMessaggi, QStringLiteral("Errore in Cognome o Nome!"));
    const std::optional<QDate> nascita = base::parseDate(dati.dataNascita);
    if (!nascita)
        return rifiuta(mostraMessaggi, QStringLiteral("Errore in data di nascita!"));
    const QString sesso = dati.sesso.trimmed().toUpper();
    if (sesso != QLatin1String("M") && sesso != QLatin1String("F"))
        return rifiuta(mostraMessaggi, QStringLiteral("Errore in sesso!"));
    QString comune;
    // A register error is reported whatever mostraMessaggi says, and it returns false without
    // going through rifiuta.
    try {
        comune = codiceComune(dati.comune, dati.provincia);
    } catch (const base::AppError& error) {
        base::reportError(m_ui, error, QStringLiteral("confronta"),
                          base::ModuleKind::ModuloDiClasse,
                          QStringLiteral("ConfrontoCodiceFiscale"));
        return false;
    }
    if (comune.isEmpty())
        return rifiuta(mostraMessaggi, QStringLiteral("Errore in Comune o provincia di nascita!"));

    m_calcolato = CodiceFiscale::calcola(dati.cognome, dati.nome, *nascita, sesso, comune);
    // The two codes are compared exactly, character for character.
    if (m_calcolato == codice)
        return true;
    if (mostraMessaggi)
        m_ui.warning(QStringLiteral("Codice fiscale non congruo con dati anagrafici!\n"
                                    "Codice calcolato = ") +
                         m_calcolato + QLatin1Char('\n') + testoAggiunto,
                     base::programTitle());
    return false;
}

} // namespace editors
