/*
 * Lists the suite's databases, all of them or just the working ones, and matches a user-given name
 * against them to recover its canonical spelling.
 */
#include "db/DatabaseNames.h"

namespace db {

QStringList allDatabases() {
    return {names::Generale, names::Cud,     names::Corrente,
            names::Tmp,      names::Storico, names::Archivio};
}

QStringList workingDatabases() {
    return {names::Cud, names::Corrente, names::Tmp};
}

bool isKnownDatabase(const QString& name, QString* canonical) {
    for (const QString& known : allDatabases()) {
        // Only the input is trimmed: " zfwtmp " matches ZFWTMP.
        if (known.compare(name.trimmed(), Qt::CaseInsensitive) == 0) {
            if (canonical)
                *canonical = known;
            return true;
        }
    }
    return false;
}

} // namespace db
