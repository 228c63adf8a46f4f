#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace controlli {

// "scarto": the Agency would refuse the certification or the file; "segnalazione": a fault
// worth a look that does not stop the sending.
enum class Gravita { Scarto, Segnalazione };

QString nomeGravita(Gravita gravita);

// One finding of the content checks, with where it is: agent, payee, module (the sheet of the
// store, the module number of a file), field and, in a file, the record number.
struct Rilievo {
    QString regola;
    Gravita gravita = Gravita::Scarto;
    QString erogante;
    QString percipiente;
    int modulo = 0;
    QString campo;
    int record = 0;
    QString messaggio;

    // "erogante 001 (CF), percipiente CF, modulo 2, campo DB001021" as far as it is known.
    QString luogo() const;
};

// The findings of one run. Only the first ones are kept, so that checking a file of any size
// takes the same memory; all are counted.
class Risultato {
public:
    static constexpr int kConservati = 10000;

    void aggiungi(Rilievo rilievo);

    int scarti() const { return m_scarti; }
    int segnalazioni() const { return m_segnalazioni; }
    int totale() const { return m_scarti + m_segnalazioni; }
    // Findings counted but not kept.
    int nonConservati() const { return totale() - int(m_rilievi.size()); }
    const QList<Rilievo>& rilievi() const { return m_rilievi; }

    // What was looked at, for the closing line of the report.
    int soggetti = 0;
    int record = 0;
    // Errors of the database met on the way (the format table): the checks that needed it
    // were not all made.
    QStringList errori;

private:
    QList<Rilievo> m_rilievi;
    int m_scarti = 0;
    int m_segnalazioni = 0;
};

} // namespace controlli
