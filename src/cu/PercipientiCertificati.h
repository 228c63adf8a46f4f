#pragma once

#include <QList>
#include <QString>

namespace db {
class Connection;
}

namespace cu {

struct PercipienteCertificato {
    QString codiceFiscale;
    QString nome;
};

// The payees that hold a certification of one kind (employee income, or self-employment) for
// any of `eroganti`, each once, ordered by name: what the selection windows offer to export
// or print. A payee is certified when it has the kind's name row (DB000000, AU000000), as the
// export finds them.
QList<PercipienteCertificato>
percipientiCertificati(db::Connection& working, const QList<int>& eroganti, bool lavoroAutonomo);

} // namespace cu
