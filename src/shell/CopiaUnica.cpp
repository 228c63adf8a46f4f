#include "shell/CopiaUnica.h"

namespace shell {

namespace {
void preparaBlocco(QLockFile& blocco) {
    // A lock is stale only when its process is gone, never because of its age: a copy may
    // run for days.
    blocco.setStaleLockTime(0);
}
} // namespace

CopiaUnica::CopiaUnica(const QString& cartellaTemporanea, Modalita modalita)
    : m_cartella(cartellaTemporanea), m_modalita(modalita),
      m_blocco(fileBlocco(cartellaTemporanea, modalita)) {
    preparaBlocco(m_blocco);
}

CopiaUnica::~CopiaUnica() {
    rilascia();
}

bool CopiaUnica::acquisisci() {
    return m_blocco.isLocked() || m_blocco.tryLock(0);
}

bool CopiaUnica::altraModalitaAttiva() const {
    const Modalita altra = m_modalita == Modalita::CU ? Modalita::M770 : Modalita::CU;
    QLockFile prova(fileBlocco(m_cartella, altra));
    preparaBlocco(prova);
    if (prova.tryLock(0)) {
        prova.unlock();
        return false;
    }
    return prova.error() == QLockFile::LockFailedError;
}

void CopiaUnica::rilascia() {
    if (m_blocco.isLocked())
        m_blocco.unlock();
}

QString CopiaUnica::fileBlocco(const QString& cartellaTemporanea, Modalita modalita) {
    return cartellaTemporanea + QStringLiteral("/sostituto-") + chiaveMarca(modalita) +
           QStringLiteral(".lock");
}

} // namespace shell
