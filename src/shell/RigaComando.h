#pragma once

#include <QString>

namespace shell {

// The launcher's command line: 13 characters of mode tag, one not read, two digits of user id
// and three of the payer to preselect. Any other length, or anything but digits where the
// numbers go, counts as no command line at all.
struct RigaComando {
    static constexpr int kLunghezza = 19;

    bool vuota = true;   // nothing was given
    QString tagModalita; // empty when the line is not a launcher's line
    int idUtente = 0;
    int codErogante = 0;

    static RigaComando interpreta(const QString& riga);
};

} // namespace shell
