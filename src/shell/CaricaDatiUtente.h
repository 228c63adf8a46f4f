#pragma once

namespace base {
class Ui;
}

namespace shell {

struct Sessione;

// Loads the user into the session from `A_Utenti` of the general connection. User 0 is the
// built-in administrator and is never looked up. An unknown or blocked user is refused with
// a message and leaves the user fields as they were; start-up goes on. Answers whether the
// user was loaded, for the callers that must not go on without one (the command line).
bool CaricaDatiUtente(Sessione& sessione, base::Ui& ui, int idUtente);

} // namespace shell
