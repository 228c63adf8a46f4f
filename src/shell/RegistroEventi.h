#pragma once

#include <QString>
#include <optional>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace shell {

struct Sessione;

// The events this program records.
constexpr int kEventoDatiAnagrafici = 402;
constexpr int kEventoEliminazione = 403;
constexpr int kEventoModifica = 404;

// The description the register records for an event, composed by event code from the payer
// ("000"), the employee ("00000") and the text. The texts travel as bound values, so an
// apostrophe is stored as it is (the register's statement text doubled it only to quote it).
// Event 0 also replaces `dettaglio` with the text. No value for codes that carry no
// description.
std::optional<QString> descrizioneEvento(int evento, int erogante, int dipendente,
                                         const QString& testo, QString& dettaglio);

// The register's database marker for the working database: ZFWCORRENTE 0, ZFWTMP 1,
// ZFWCUD 2; none for any other database.
std::optional<int> marcaDatabase(const QString& databaseLavoro);

// Writes one event to the suite's register through `IN_RegistroEventi` (program 100). A
// register that cannot be written is reported and never stops the change being recorded.
void RegistraEvento(db::Connection& connessione, base::Ui& ui, int idUtente,
                    const QString& databaseLavoro, int evento, int erogante, int dipendente,
                    const QString& testo, QString& dettaglio, int numero);

// The same with the session's user, working database and general connection.
void RegistraEvento(Sessione& sessione, base::Ui& ui, int evento, int erogante, int dipendente,
                    const QString& testo, QString& dettaglio, int numero);

} // namespace shell
