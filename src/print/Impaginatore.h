#pragma once

#include "print/DefinizioneReport.h"
#include "print/PaginaStampata.h"
#include "print/RigaStampa.h"

#include <QHash>

namespace print {

// Report parameters by lower-case name without braces ("provvedimentocu").
using ParametriReport = QHash<QString, QString>;

// Lays a report out into page primitives: for a form one page per buffer row (plus the
// continuation pages of values too long for their box), for a list as many pages as its
// bands need. Nothing runs off the paper: a value shrinks, wraps, and what still does not fit
// continues on a further page.
class Impaginatore {
public:
    Impaginatore(const DefinizioneReport& definizione, const ParametriReport& parametri);

    QList<PaginaStampata> impagina(const QList<RigaStampa>& righe) const;

private:
    struct Contesto;
    enum class Allinea { Sinistra, Destra, Centro };
    static Allinea allineamento(const Elemento& e, qsizetype casella);
    void disegna(const QList<Elemento>& elementi, const RigaStampa& riga, double scostamento,
                 Contesto& contesto) const;
    void casella(const QRectF& area, const QString& etichetta, const QString& valore,
                 const Carattere& carattere, Allinea allinea, Contesto& contesto) const;
    void testo(const Elemento& e, const QString& testo, double scostamento,
               PaginaStampata& pagina) const;
    void continuazioni(const QStringList& testi, int paginaOrigine,
                       QList<PaginaStampata>& pagine) const;
    QString sostituisci(const QString& testo, const RigaStampa& riga) const;
    PaginaStampata nuovaPagina(const RigaStampa& riga) const;

    const DefinizioneReport& m_definizione;
    const ParametriReport& m_parametri;
};

} // namespace print
