#pragma once

#include "q770/RigaF24.h"

#include <QList>
#include <QStringList>

namespace db {
class Connection;
}

namespace q770 {

// Reads the F24 lines of one agent from one section table joined with its forms, in the
// order of the forms' lists: form period as "MM/YYYY", tribute code, reference year.
class LettoreF24 {
public:
    enum class Sezione { Erario, Regioni, Comuni };

    explicit LettoreF24(db::Connection& connection) : m_connection(connection) {}

    // The lines of `database`'s tables (the connection's own or another one it reaches);
    // with `codici` only the lines of those tribute codes.
    QList<RigaF24> leggi(const QString& database, Sezione sezione, int erogante,
                         const QStringList& codici = {});

    // The municipal lines with positive withholdings summed per period, code, reference
    // year, late-payment flag and payment date.
    QList<RigaF24> leggiComuniRaggruppate(const QString& database, int erogante);

private:
    db::Connection& m_connection;
};

} // namespace q770
