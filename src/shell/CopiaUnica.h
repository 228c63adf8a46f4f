#pragma once

#include "shell/Modalita.h"

#include <QLockFile>
#include <QString>

namespace shell {

// One lock file per mode in the temporary folder tells whether a copy of the program runs in
// that mode. A copy that was killed leaves its lock file behind; the lock records the
// process id, so the next start sees that the process is gone and takes the lock over.
class CopiaUnica {
public:
    CopiaUnica(const QString& cartellaTemporanea, Modalita modalita);
    ~CopiaUnica();
    CopiaUnica(const CopiaUnica&) = delete;
    CopiaUnica& operator=(const CopiaUnica&) = delete;

    // Takes the lock of this mode; false when a live copy holds it.
    bool acquisisci();
    // True while a live copy holds the lock of the other mode.
    bool altraModalitaAttiva() const;
    void rilascia();

    static QString fileBlocco(const QString& cartellaTemporanea, Modalita modalita);

private:
    QString m_cartella;
    Modalita m_modalita;
    QLockFile m_blocco;
};

} // namespace shell
