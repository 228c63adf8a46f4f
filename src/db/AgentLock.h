#pragma once

#include <QString>
#include <functional>

namespace base {
class Ui;
}

namespace db {

class Connection;

// Holds agent `erogante` for the rest of the current transaction, so that two clerks never
// import into the same agent at once: the second waits for the first to commit, then works
// on what the first left. On the embedded files the write transaction already holds the whole
// folder, so nothing is taken there. While it waits for another clerk the progress window says
// so: a window of `title`, or the one already open when `title` is empty. Outside a
// transaction this does nothing.
void lockAgent(Connection& connection, int erogante, base::Ui& ui, const QString& title);

// Runs `attempt` (the whole of one transaction, answering whether it succeeded) and runs it
// again, a few times at most, while the server asks for it: a serialization failure or a
// deadlock it broke takes back the transaction, and a new one usually succeeds.
bool retryWhenAsked(Connection& connection, const std::function<bool()>& attempt);

} // namespace db
