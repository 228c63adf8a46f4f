/*
 * Examines subjects against the rule table and keeps the state the rules read across subjects.
 * esamina gives each field its input format and value rules from a cached look-up of the format
 * table. It then clears the payee kinds when the agent changes and runs every rule whose mask
 * covers the subject's ambit. Only after that does it register the subject, so a rule sees earlier
 * subjects but never the one in hand. Rules report through rileva, which stamps each finding with
 * the rule's code and gravity and adds it to the shared Risultato.
 */
#include "controlli/ControlloContenuti.h"

#include "editors/RegistroComuni.h"
#include "store/clsFormato.h"

namespace controlli {

namespace {

// An agent is repeated within one kind of declaration: its CU and its 770 frontispiece are
// two subjects.
QString chiaveErogante(const Soggetto& soggetto) {
    // The code is trimmed and upper-cased and paired with the format set, so one code under two
    // format sets gives two keys, while a repeat under one set gives the same key.
    return soggetto.codiceFiscaleErogante.trimmed().toUpper() + QLatin1Char('|') + soggetto.formati;
}

// The payees of an agent are kept as hashes of their codes with a bit for each kind of
// certification met: an agent of a hundred thousand payees costs a few megabytes, not tens.
std::size_t chiavePercipiente(const Soggetto& soggetto) {
    // The code is trimmed and upper-cased before hashing, so spacing and case alone never make a
    // payee new; only the hash is stored.
    return qHash(soggetto.percipiente.trimmed().toUpper(), std::size_t(2017));
}

// One bit per kind, so the kinds of a payee combine by OR: a 'G' and then an 'H' certification
// leave 2|4 = 6, and a later 'G' finds 6 & 2 non-zero. Every other kind shares bit 8.
quint8 bitSpecie(char specie) {
    switch (specie) {
    case 'D':
        return 1;
    case 'G':
        return 2;
    case 'H':
        return 4;
    default:
        return 8;
    }
}

} // namespace

ControlloContenuti::ControlloContenuti(db::Connection& general, Risultato& risultato,
                                       bool strutturaControllata)
    : m_general(general), m_risultato(risultato), m_strutturaControllata(strutturaControllata),
      m_confronto(general, m_messaggi) {}

ControlloContenuti::~ControlloContenuti() = default;

void ControlloContenuti::esamina(Soggetto soggetto) {
    // Every field gets its input format code and value rules before any rule runs; a field absent
    // from the format set gets an empty format.
    for (CampoLetto& campo : soggetto.campi) {
        const InfoCampo& info = infoCampo(chiaveFormati(soggetto, campo.codice), campo.codice);
        campo.formato = info.formato ? info.formato->formatoIn : QString();
        campo.regole = info.regole;
    }
    // A new agent subject, or a subject under a different agent's fiscal code, clears the payee
    // kinds, so repetitions are counted within one agent and memory holds only that agent's
    // payees.
    if (soggetto.ambito == Ambito::Erogante ||
        soggetto.codiceFiscaleErogante != m_eroganteCorrente) {
        m_eroganteCorrente = soggetto.codiceFiscaleErogante;
        m_specieDeiPercipienti.clear();
    }
    // ambito() gives one bit per ambit, and a rule runs when its mask holds the subject's bit;
    // rows with no verifica belong to the reader and are skipped here.
    for (const Regola& regola : regole())
        if (regola.verifica && (regola.ambiti & ambito(soggetto.ambito)))
            regola.verifica(regola, soggetto, *this);
    // Registering after the rules is what makes percipienteGiaVisto and eroganteGiaVisto answer
    // about earlier subjects only; registering first, every subject would find itself.
    registra(soggetto);
    ++m_risultato.soggetti;
}

void ControlloContenuti::registra(const Soggetto& soggetto) {
    if (soggetto.ambito == Ambito::Erogante) {
        // A subject with a positive record number is placed by that record; one with record 0 is
        // placed by the agent's name.
        const QString dove = soggetto.record > 0
                                 ? QStringLiteral("record n. %1").arg(soggetto.record)
                                 : QStringLiteral("erogante ") + soggetto.erogante;
        m_eroganti.insert(chiaveErogante(soggetto), dove);
    } else if (soggetto.ambito == Ambito::Certificazione) {
        // Only certifications add kind bits; agents are kept in m_eroganti instead.
        m_specieDeiPercipienti[chiavePercipiente(soggetto)] |= bitSpecie(soggetto.specie);
    }
}

void ControlloContenuti::rileva(const Regola& regola, const Soggetto& soggetto,
                                const CampoLetto* campo, const QString& dettaglio) {
    Rilievo rilievo;
    rilievo.regola = QString::fromLatin1(regola.codice);
    rilievo.gravita = regola.gravita;
    rilievo.erogante = soggetto.erogante;
    rilievo.percipiente = soggetto.percipiente;
    rilievo.record = soggetto.record;
    // With a field, the module and field code come from it, and the field's own record replaces
    // the subject's when it is positive.
    if (campo) {
        rilievo.modulo = campo->modulo;
        rilievo.campo = campo->codice;
        if (campo->record > 0)
            rilievo.record = campo->record;
    }
    rilievo.messaggio = regola.messaggioCon(dettaglio);
    m_risultato.aggiungi(std::move(rilievo));
}

// The caller's message becomes the detail in the rule's text. The code must name a row of
// regole(), as the assertion states in debug builds.
void ControlloContenuti::rileva(const char* codice, Rilievo rilievo) {
    const Regola* trovata = regola(codice);
    Q_ASSERT(trovata);
    rilievo.regola = QString::fromLatin1(codice);
    rilievo.gravita = trovata->gravita;
    rilievo.messaggio = trovata->messaggioCon(rilievo.messaggio);
    m_risultato.aggiungi(std::move(rilievo));
}

// Certification fields take "AUC" when the code starts with "AU" and "LDC" otherwise: "AU001009"
// gives "AUC", "DB001021" gives "LDC". Other subjects use their own format set, or, when it is
// empty, the first two letters of the field code.
QString ControlloContenuti::chiaveFormati(const Soggetto& soggetto, const QString& campo) const {
    if (soggetto.ambito == Ambito::Certificazione)
        return campo.startsWith(QLatin1String("AU")) ? QStringLiteral("AUC")
                                                     : QStringLiteral("LDC");
    if (soggetto.formati.isEmpty())
        return campo.left(2);
    return soggetto.formati;
}

const ControlloContenuti::InfoCampo& ControlloContenuti::infoCampo(const QString& chiave,
                                                                   const QString& campo) {
    // Consecutive fields mostly share a set, so the map search is skipped when the key repeats.
    // The pointer stays valid as sets are added, because std::map insertion never moves existing
    // nodes.
    if (!m_insiemeUltimo || chiave != m_chiaveUltima) {
        auto at = m_formati.find(chiave);
        if (at == m_formati.end()) {
            // A format set's table is built and initialised once per key and kept for the run; its
            // error reports go to m_erroriDatabase.
            auto tabella = std::make_unique<store::clsFormato>(m_general, m_erroriDatabase);
            tabella->Init(chiave);
            at = m_formati.emplace(chiave, InsiemeFormati{std::move(tabella), {}}).first;
        }
        m_chiaveUltima = chiave;
        m_insiemeUltimo = &at->second;
    }
    auto noto = m_insiemeUltimo->campi.find(campo);
    // A field's info is computed once per set: its format, null when the table lacks the field,
    // and the value rules for that code and input format, which is empty when there is no format.
    if (noto == m_insiemeUltimo->campi.end()) {
        InfoCampo info;
        info.formato = m_insiemeUltimo->tabella->find(campo);
        info.regole =
            editors::regoleDelCampo(campo, info.formato ? info.formato->formatoIn : QString());
        noto = m_insiemeUltimo->campi.insert(campo, info);
    }
    return *noto;
}

QString ControlloContenuti::formatoOut(const QString& chiave, const QString& campo) {
    const store::FormatoCampo* formato = infoCampo(chiave, campo).formato;
    return formato ? formato->formatoOut : QString();
}

// Both answers are cached, so each code reaches the register once per examination.
bool ControlloContenuti::comuneRegistrato(const QString& codice) {
    const auto noto = m_comuni.constFind(codice);
    if (noto != m_comuni.cend())
        return *noto;
    const bool registrato = editors::codiceComuneRegistrato(m_general, codice);
    m_comuni.insert(codice, registrato);
    return registrato;
}

QString ControlloContenuti::disaccordoAnagrafico(const QString& codice,
                                                 const editors::DatiAnagrafici& dati) {
    // Cleared first, so the texts read below come from this comparison alone.
    m_messaggi.clear();
    if (m_confronto.confronta(true, codice, dati))
        return {};
    const QStringList testi = m_messaggi.texts();
    // Only the last message is used, with its lines joined by spaces so the detail stays on one
    // line; a disagreement that leaves no message yields an empty string, the same as agreement.
    return testi.isEmpty()
               ? QString()
               : testi.last().split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char(' '));
}

bool ControlloContenuti::percipienteGiaVisto(const Soggetto& soggetto, bool stessaSpecie) const {
    const auto specie = m_specieDeiPercipienti.constFind(chiavePercipiente(soggetto));
    if (specie == m_specieDeiPercipienti.cend())
        return false;
    // With stessaSpecie false, any earlier certification of the payee counts; with true, only one
    // of the same kind, so 'D' after 'G' is no repetition but 'G' after 'G' is.
    return !stessaSpecie || (*specie & bitSpecie(soggetto.specie)) != 0;
}

QString ControlloContenuti::eroganteGiaVisto(const Soggetto& soggetto) const {
    // value() gives an empty string for an agent not yet registered.
    return m_eroganti.value(chiaveErogante(soggetto));
}

QStringList ControlloContenuti::erroriDatabase() const {
    return m_erroriDatabase.texts();
}

} // namespace controlli
