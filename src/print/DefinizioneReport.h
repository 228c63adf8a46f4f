#pragma once

#include "print/PaginaStampata.h"

#include <QList>
#include <QMap>
#include <QRectF>
#include <QString>
#include <optional>

namespace print {

// One drawing instruction of a report definition. Texts may hold "[TMP001]" (a buffer
// column), "{?titolo}" (a report parameter), "{pagina}" and "{pagine}".
struct Elemento {
    enum class Tipo { Testo, Casella, Linea, Riquadro, Griglia };
    Tipo tipo = Tipo::Testo;
    QRectF area;   // millimetres; a line runs from the top left to the bottom right corner
    QString testo; // Testo: the text; Casella: the value text
    QString etichetta;
    Carattere carattere;
    bool destra = false; // values aligned right (amounts)
    bool centro = false;
    bool fondo = false;
    // Griglia: boxes in `colonne` columns of boxes `altezza` high, either one per point from
    // `primo` to `ultimo`, valued from column `base` on and labelled with the point number
    // and its `etichette` entry, or one per entry of `caselle` (column, label).
    int colonne = 1;
    double altezza = 9;
    int primo = 0;
    int ultimo = -1;
    int base = 1;
    QMap<int, QString> etichette;
    QList<std::pair<int, QString>> caselle;
    // The field family a grid's points belong to ("DB001"), for the buffer writers, and the
    // digits of a point in the field code (3 in "DB001021", 2 in "DB601A07").
    QString sezione;
    int cifre = 3;
    // What the point number is printed after: the letter of a lettered point ("A" of "A35",
    // whose field code is the `sezione` "DF001A" followed by "35").
    QString prefisso;
    // How each box of a grid aligns its value, one letter a box in order as the format table
    // aligns the field ("S" left, "D" right, "C" centre); boxes past its end follow `destra`.
    QString allineamenti;
};

// The template of one page of a form, chosen by the buffer row's Quadro and Pagina (0 matches
// any).
struct PaginaModello {
    int quadro = 0;
    int pagina = 0;
    QString sezione; // the field family the page shows (for the buffer writers)
    QList<Elemento> elementi;
};

// A list: a heading under the page header, then one band per buffer row.
struct Elenco {
    double inizio = 40;
    double fine = 280;
    double altezzaRiga = 6;
    QList<Elemento> testata;
    QList<Elemento> riga;
};

// A report definition file of data/reports: a JSON object with "intestazione" and "piede"
// (drawn on every page), and either "pagine" (one page per buffer row) or "elenco".
struct DefinizioneReport {
    QString titolo;
    QList<Elemento> intestazione;
    QList<Elemento> piede;
    QList<PaginaModello> pagine;
    std::optional<Elenco> elenco;

    // The template for a buffer row, or nullptr.
    const PaginaModello* modello(int quadro, int pagina) const;

    // Reads and checks a definition; a missing file or a wrong one answers nothing and says
    // why in `errore`.
    static std::optional<DefinizioneReport> carica(const QString& percorso, QString* errore);
};

} // namespace print
