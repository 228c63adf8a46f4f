/*
 * Reads a sheet's layout from a JSON file into sections and cells, checking each point as it is
 * read, and answers lookups by field code. caricaFile opens and parses the file, takes the sheet,
 * format, title and row width from the root, then walks each section's points in file order. It
 * builds a cell from each point and checks it against the cell read just before through
 * controllaCella. Any broken rule is thrown as LayoutErrato and caught once, becoming a message in
 * `errore` and nullopt. carica turns a name into the data-folder path first, and richiesto turns
 * the failure into an exception.
 */
#include "editors/LayoutFoglio.h"

#include "base/DataFolder.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <stdexcept>

namespace editors {

namespace {

// The reason a layout is refused; thrown by the readers and checks below and caught only in
// caricaFile, so it never leaves this file.
struct LayoutErrato {
    QString motivo;
};

// Reads an integer key of a point or of the root. A missing or non-numeric value, or one below
// `minimo`, refuses the whole layout, naming the key and the point's "campo" (empty for the root).
int intero(const QJsonObject& o, const char* chiave, int minimo) {
    const QJsonValue v = o.value(QLatin1String(chiave));
    if (!v.isDouble() || v.toInt() < minimo)
        throw LayoutErrato{
            QStringLiteral("\"%1\" mancante o fuori misura nel punto %2")
                .arg(QLatin1String(chiave), o.value(QStringLiteral("campo")).toString())};
    return v.toInt();
}

// A hand-edited layout must still draw: every cell has a code of its own and a box that
// lies inside the row and after the previous box of the same row.
void controllaCella(const CellaLayout& c, const CellaLayout* precedente, int larghezzaRiga,
                    QSet<QString>& visti) {
    if (c.campo.isEmpty())
        throw LayoutErrato{QStringLiteral("punto senza campo")};
    // `visti` spans every section, so a field code may appear only once in the whole sheet.
    if (visti.contains(c.campo))
        throw LayoutErrato{QStringLiteral("campo %1 ripetuto").arg(c.campo)};
    visti.insert(c.campo);
    // With larghezzaRiga 80, a box at colonna 70 with ampiezza 12 ends at 82 and is refused; at
    // colonna 68 it ends at 80 and passes.
    if (c.colonna + c.ampiezza > larghezzaRiga)
        throw LayoutErrato{QStringLiteral("il punto %1 esce dalla riga").arg(c.campo)};
    // Only a previous cell of the same section is compared, so the first cell of a section may
    // start on any row and column.
    if (precedente && precedente->sezione == c.sezione) {
        if (c.riga < precedente->riga)
            throw LayoutErrato{
                QStringLiteral("il punto %1 torna a una riga precedente").arg(c.campo)};
        // A previous box at colonna 10 with ampiezza 8 ends at 18: a next box on the same row at
        // colonna 17 is refused, one at 18 passes.
        if (c.riga == precedente->riga && c.colonna < precedente->colonna + precedente->ampiezza)
            throw LayoutErrato{
                QStringLiteral("il punto %1 si sovrappone al precedente").arg(c.campo)};
    }
}

} // namespace

// A name such as "CU/LD" holds a slash, so the file lies in a subfolder of layouts.
QString LayoutFoglio::percorso(const QString& nome) {
    return base::programDataFolder() + QStringLiteral("/layouts/") + nome + QStringLiteral(".json");
}

std::optional<LayoutFoglio> LayoutFoglio::carica(const QString& nome, QString* errore) {
    return caricaFile(percorso(nome), errore);
}

// Every failure writes through `errore`, so callers must pass a non-null pointer.
std::optional<LayoutFoglio> LayoutFoglio::caricaFile(const QString& percorso, QString* errore) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        *errore = QStringLiteral("Layout del foglio non disponibile (%1)").arg(percorso);
        return std::nullopt;
    }
    QJsonParseError parse;
    const QJsonDocument documento = QJsonDocument::fromJson(file.readAll(), &parse);
    // A parse error and a well-formed file whose root is not an object both stop here.
    if (!documento.isObject()) {
        *errore = QStringLiteral("Layout del foglio non leggibile (%1): %2")
                      .arg(percorso, parse.errorString());
        return std::nullopt;
    }
    const QJsonObject radice = documento.object();
    try {
        // The layout is built in a local and returned only when every point has passed, so a
        // refusal leaves no partly read layout.
        LayoutFoglio l;
        l.m_foglio = radice.value(QStringLiteral("foglio")).toString();
        l.m_formato = radice.value(QStringLiteral("formato")).toString();
        l.m_titolo = radice.value(QStringLiteral("titolo")).toString();
        l.m_larghezzaRiga = intero(radice, "larghezzaRiga", 1);
        QSet<QString> visti;
        for (const QJsonValue& vs : radice.value(QStringLiteral("sezioni")).toArray()) {
            const QJsonObject s = vs.toObject();
            // primaCella is the number of cells read so far, which is the index this section's
            // first cell will take.
            SezioneLayout sezione{s.value(QStringLiteral("codice")).toString(),
                                  s.value(QStringLiteral("titolo")).toString(),
                                  int(l.m_celle.size()), 0, 0};
            for (const QJsonValue& vp : s.value(QStringLiteral("punti")).toArray()) {
                const QJsonObject p = vp.toObject();
                CellaLayout c;
                c.campo = p.value(QStringLiteral("campo")).toString();
                c.numero = p.value(QStringLiteral("numero")).toString();
                c.etichetta = p.value(QStringLiteral("etichetta")).toString();
                c.larghezza = intero(p, "larghezza", 1);
                c.riga = intero(p, "riga", 0);
                c.colonna = intero(p, "colonna", 0);
                c.ampiezza = intero(p, "ampiezza", 1);
                // The index this section will have once it is appended below, since a section is
                // appended only after its points.
                c.sezione = int(l.m_sezioni.size());
                // The previous cell may belong to an earlier section; the checks then stop after
                // the field code and the row width.
                controllaCella(c, l.m_celle.isEmpty() ? nullptr : &l.m_celle.constLast(),
                               l.m_larghezzaRiga, visti);
                // righe follows the last point, which works because rows never go back inside a
                // section; a last point on riga 3 gives 4 rows, and a section without points keeps
                // 0.
                sezione.righe = c.riga + 1;
                l.m_celle << c;
            }
            // For a section whose first cell has index 5, with 9 cells read by its end,
            // numeroCelle is 4.
            sezione.numeroCelle = int(l.m_celle.size()) - sezione.primaCella;
            l.m_sezioni << sezione;
        }
        // A sheet without any point is refused, even when its sections are well formed.
        if (l.m_celle.isEmpty())
            throw LayoutErrato{QStringLiteral("nessun punto")};
        return l;
    } catch (const LayoutErrato& e) {
        *errore = QStringLiteral("Layout del foglio errato (%1): %2").arg(percorso, e.motivo);
        return std::nullopt;
    }
}

LayoutFoglio LayoutFoglio::richiesto(const QString& nome) {
    QString errore;
    std::optional<LayoutFoglio> layout = carica(nome, &errore);
    if (!layout)
        throw std::runtime_error(errore.toStdString());
    return *layout;
}

QStringList LayoutFoglio::campi() const {
    QStringList lista;
    lista.reserve(m_celle.size());
    for (const CellaLayout& c : m_celle)
        lista << c.campo;
    return lista;
}

// A linear scan; since field codes are unique after loading, at most one cell matches.
int LayoutFoglio::indiceDi(const QString& campo) const {
    for (qsizetype i = 0; i < m_celle.size(); ++i)
        if (m_celle[i].campo == campo)
            return int(i);
    return -1;
}

QString LayoutFoglio::descrizione(const QString& campo) const {
    const int i = indiceDi(campo);
    if (i < 0)
        return {};
    // Number "21" and label "Ritenute Irpef" give "21 Ritenute Irpef".
    return m_celle[i].numero + QLatin1Char(' ') + m_celle[i].etichetta;
}

} // namespace editors
