#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace editors {

// One cell of a sheet's layout: the point of the paper form it stands for. Positions and
// widths are in characters of the cells' font, so that a view can draw the sheet at any
// size of that font.
struct CellaLayout {
    QString campo;     // field code (the cell's tag)
    QString numero;    // the point number as the paper form prints it ("21", "A35")
    QString etichetta; // a short Italian label
    int larghezza = 0; // characters the cell holds (Dimensione of the format table)
    int riga = 0;      // row of the point inside its section, from 0
    int colonna = 0;   // where the point's box begins in its row
    int ampiezza = 0;  // width of the point's box (cell or label, whichever is wider)
    int sezione = 0;   // index of its section
};

// A band of the sheet ("Dati fiscali"): the cells from `primaCella`, `numeroCelle` of them.
struct SezioneLayout {
    QString codice;
    QString titolo;
    int primaCella = 0;
    int numeroCelle = 0;
    int righe = 0; // rows of points
};

// The layout of one sheet of an editor, read from the program's data folder
// (layouts/<name>.json, e.g. "CU/LD"): its sections and its cells in index order, which is
// the order Tab and Enter walk them and the order of the editor's cells.
class LayoutFoglio {
public:
    // The layout "CU/LD" from the data folder; nullopt with the reason in `errore`.
    static std::optional<LayoutFoglio> carica(const QString& nome, QString* errore);
    static std::optional<LayoutFoglio> caricaFile(const QString& percorso, QString* errore);
    // The layout of a sheet, for callers that cannot go on without it (a missing layout
    // file is a broken installation): throws std::runtime_error with the reason.
    static LayoutFoglio richiesto(const QString& nome);
    // The file of a layout name.
    static QString percorso(const QString& nome);

    const QString& foglio() const { return m_foglio; }
    // The format table key of the sheet's fields ("LDC").
    const QString& formato() const { return m_formato; }
    const QString& titolo() const { return m_titolo; }
    int larghezzaRiga() const { return m_larghezzaRiga; }
    const QList<SezioneLayout>& sezioni() const { return m_sezioni; }
    const QList<CellaLayout>& celle() const { return m_celle; }

    // The field codes of the cells in index order: the tags of the editor's cells.
    QStringList campi() const;
    // The index of a field code's cell, or -1.
    int indiceDi(const QString& campo) const;
    // "21 Ritenute Irpef" for a field code of the sheet; empty when it has no cell.
    QString descrizione(const QString& campo) const;

private:
    QString m_foglio;
    QString m_formato;
    QString m_titolo;
    int m_larghezzaRiga = 0;
    QList<SezioneLayout> m_sezioni;
    QList<CellaLayout> m_celle;
};

} // namespace editors
