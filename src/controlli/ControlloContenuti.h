#pragma once

#include "controlli/Regola.h"
#include "editors/ConfrontoCodiceFiscale.h"
#include "editors/RegoleValori.h"

#include "base/ScriptedUi.h"

#include <QHash>
#include <QSet>
#include <map>
#include <memory>

namespace db {
class Connection;
}
namespace store {
class clsFormato;
struct FormatoCampo;
} // namespace store

namespace controlli {

// The examination of subjects against the rule table, the same for a file and for the store.
// It keeps what the rules need across subjects and nothing that grows with the number of
// certifications beyond the payees of the agent in hand: the agents met, the payees of the
// current agent, and the look-ups of the format table and of the municipality register.
class ControlloContenuti {
public:
    // `general` holds the format table and the municipality register. With
    // `strutturaControllata` the record frame of a file has been checked already, and an agent
    // repeated in it is the frame's finding.
    ControlloContenuti(db::Connection& general, Risultato& risultato,
                       bool strutturaControllata = false);
    ~ControlloContenuti();

    void esamina(Soggetto soggetto);

    // A finding of `regola` on `soggetto`, at `campo` when there is one.
    void rileva(const Regola& regola, const Soggetto& soggetto, const CampoLetto* campo,
                const QString& dettaglio);
    // A finding of a rule the reader applies itself (the record frame).
    void rileva(const char* codice, Rilievo rilievo);

    // The output format code of a field in a format set ("LDC", "ST").
    QString formatoOut(const QString& chiave, const QString& campo);

    bool comuneRegistrato(const QString& codice);
    // Why the payee's fiscal code disagrees with the personal data; empty when it agrees or
    // cannot be compared.
    QString disaccordoAnagrafico(const QString& codice, const editors::DatiAnagrafici& dati);

    // For the rules on repetitions: whether the subject's payee was met before in the current
    // agent, with the same kind of certification or with any.
    bool percipienteGiaVisto(const Soggetto& soggetto, bool stessaSpecie) const;
    // The record or sheet where the agent of `soggetto` was met before; empty the first time.
    QString eroganteGiaVisto(const Soggetto& soggetto) const;
    bool strutturaControllata() const { return m_strutturaControllata; }

    // The errors met reading the format table: the checks that needed it were not made.
    QStringList erroriDatabase() const;

private:
    QString chiaveFormati(const Soggetto& soggetto, const QString& campo) const;
    // What the format set says of a field, and the field's value rules (the table shared
    // with the editors): looked up once a code, since a file repeats the same fields.
    struct InfoCampo {
        const store::FormatoCampo* formato = nullptr;
        QList<const editors::RegolaValore*> regole;
    };
    const InfoCampo& infoCampo(const QString& chiave, const QString& campo);
    void registra(const Soggetto& soggetto);

    db::Connection& m_general;
    Risultato& m_risultato;
    bool m_strutturaControllata;
    base::ScriptedUi m_messaggi;       // the comparison's messages, taken as details
    base::ScriptedUi m_erroriDatabase; // the format table's reports
    editors::ConfrontoCodiceFiscale m_confronto;
    struct InsiemeFormati {
        std::unique_ptr<store::clsFormato> tabella;
        QHash<QString, InfoCampo> campi;
    };
    std::map<QString, InsiemeFormati> m_formati;
    // The set of the last look-up: consecutive fields mostly share it.
    QString m_chiaveUltima;
    InsiemeFormati* m_insiemeUltimo = nullptr;
    QHash<QString, bool> m_comuni;
    QString m_eroganteCorrente;
    QHash<std::size_t, quint8> m_specieDeiPercipienti; // payee's code -> kinds met
    QHash<QString, QString> m_eroganti;                // fiscal code -> where first met
};

} // namespace controlli
