#pragma once

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace cu {

// Fills the agent's CU frontispiece (quadro BA of MOD_CU) from the agent register: fiscal
// code, name (surname and first name of a natural person, company name otherwise) and
// e-mail address. The agent's earlier frontispiece rows go in the same transaction. With
// `firmato` the declarant's signature box is ticked too. False, after a message, when the
// agent is not in the register or the store fails.
bool importaFrontespizioCU(db::Connection& working, base::Ui& ui, int erogante, bool firmato);

} // namespace cu
