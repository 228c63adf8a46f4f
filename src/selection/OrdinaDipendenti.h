#pragma once

#include <QList>
#include <QString>
#include <array>

namespace base {
class Ui;
}
namespace db {
class Connection;
}

namespace selection {

// What an ordering used: the levels filled in (of the last employee), their item codes,
// descriptions and `liv` values, and a summary such as "Alfabetico Crescente".
struct LivelliOrdinamento {
    int numero = 0;
    std::array<int, 3> codici{};
    std::array<QString, 3> descrizioni;
    std::array<int, 3> liv{};
    QString riepilogo;
};

struct RichiestaOrdinamento {
    int tipo = 0; // selection kind of the calling command; its last two digits are `Nuri`
    int erogante = 0;
    int fonte = 0;  // 1 the elaborated payroll values, anything else the values by period
    QString codici; // 5-digit employee codes without separators; "" means every employee
    bool silenzioso = false;
};

// Puts employees into the order configured for the agent (vw_OrdinamentoElaborati), through
// the user's rows of W_Ordinamenti. Returns the ordered codes ("00000" each, concatenated);
// the empty text when the agent has no configuration or no employee qualifies.
class OrdinaDipendenti {
public:
    OrdinaDipendenti(db::Connection& working, base::Ui& ui, int utente);

    QString esegui(const RichiestaOrdinamento& richiesta, LivelliOrdinamento& livelli,
                   bool* nessuno = nullptr);

private:
    struct Dipendente {
        int codice;
        QString nome;
    };

    void ordina(const RichiestaOrdinamento& richiesta, LivelliOrdinamento& livelli, bool* nessuno,
                QString& risultato);
    QList<Dipendente> leggiDipendenti(const RichiestaOrdinamento& richiesta);
    // One row of W_Ordinamenti per employee: the three level keys and the name or code.
    void scriviChiavi(const RichiestaOrdinamento& richiesta, const QList<Dipendente>& dipendenti,
                      bool alfabetico, LivelliOrdinamento& livelli);
    QString leggiOrdinati(bool crescente);
    void leggiDescrizioni(int erogante, LivelliOrdinamento& livelli);

    db::Connection& m_working;
    base::Ui& m_ui;
    int m_utente;
};

} // namespace selection
