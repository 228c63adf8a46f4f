/*
 * Loads a report definition from a JSON file: heading, footer, pages matched by quadro and page,
 * and an optional list layout. elemento picks each element's kind from the first of the keys
 * testo, casella, linea, riquadro and griglia that is present. Out-of-range values throw
 * DefinizioneErrata in the helpers. Only carica catches it, turning it into the message returned
 * through errore.
 */
#include "print/DefinizioneReport.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace print {

namespace {

// A wrong definition is a fault of the installation, reported with the element it meets.
struct DefinizioneErrata {
    QString motivo;
};

// Missing keys read as 0, so an element without coordinates sits at the origin with no size.
QRectF area(const QJsonObject& o) {
    return QRectF(o.value(QStringLiteral("x")).toDouble(), o.value(QStringLiteral("y")).toDouble(),
                  o.value(QStringLiteral("l")).toDouble(), o.value(QStringLiteral("a")).toDouble());
}

// Starts from the kind's defaults and overrides only the keys present. The size is checked
// afterwards, so a default outside 4 to 40 is refused too.
Carattere carattere(const QJsonObject& o, const Carattere& predefinito) {
    Carattere c = predefinito;
    if (o.contains(QStringLiteral("punti")))
        c.punti = o.value(QStringLiteral("punti")).toDouble(c.punti);
    if (o.contains(QStringLiteral("grassetto")))
        c.grassetto = o.value(QStringLiteral("grassetto")).toBool();
    if (o.contains(QStringLiteral("carattere")))
        c.famiglia = o.value(QStringLiteral("carattere")).toString() == QLatin1String("mono")
                         ? Famiglia::Mono
                         : Famiglia::Sans;
    if (c.punti < 4 || c.punti > 40)
        throw DefinizioneErrata{QStringLiteral("dimensione del carattere fuori misura")};
    return c;
}

// Grid columns are "TMP" plus a positive number, e.g. "TMP12" gives 12; "TMP0" or any other name
// throws.
int colonna(const QString& nome) {
    if (!nome.startsWith(QLatin1String("TMP")))
        throw DefinizioneErrata{QStringLiteral("colonna non valida: ") + nome};
    bool ok = false;
    const int numero = nome.mid(3).toInt(&ok);
    if (!ok || numero < 1)
        throw DefinizioneErrata{QStringLiteral("colonna non valida: ") + nome};
    return numero;
}

Elemento elemento(const QJsonObject& o) {
    Elemento e;
    e.area = area(o);
    // Only "destra" and "centro" are recognised; any other value, or none, leaves both false.
    e.destra = o.value(QStringLiteral("allinea")).toString() == QLatin1String("destra");
    e.centro = o.value(QStringLiteral("allinea")).toString() == QLatin1String("centro");
    e.fondo = o.value(QStringLiteral("fondo")).toBool();
    e.sezione = o.value(QStringLiteral("sezione")).toString();
    // The first matching key in this order decides the kind, so an object with both testo and
    // casella is a text.
    if (o.contains(QStringLiteral("testo"))) {
        e.tipo = Elemento::Tipo::Testo;
        e.testo = o.value(QStringLiteral("testo")).toString();
        e.carattere = carattere(o, {});
    } else if (o.contains(QStringLiteral("casella"))) {
        e.tipo = Elemento::Tipo::Casella;
        e.testo = o.value(QStringLiteral("casella")).toString();
        e.etichetta = o.value(QStringLiteral("etichetta")).toString();
        e.carattere = carattere(o, {Famiglia::Mono, 9, false});
    } else if (o.contains(QStringLiteral("linea"))) {
        e.tipo = Elemento::Tipo::Linea;
    } else if (o.contains(QStringLiteral("riquadro"))) {
        e.tipo = Elemento::Tipo::Riquadro;
    } else if (o.contains(QStringLiteral("griglia"))) {
        e.tipo = Elemento::Tipo::Griglia;
        const QJsonObject g = o.value(QStringLiteral("griglia")).toObject();
        // A missing column count gives 1, and zero or negative counts are raised to 1.
        e.colonne = std::max(1, g.value(QStringLiteral("colonne")).toInt(1));
        e.altezza = g.value(QStringLiteral("altezza")).toDouble(9);
        e.primo = g.value(QStringLiteral("primo")).toInt(0);
        e.ultimo = g.value(QStringLiteral("ultimo")).toInt(-1);
        e.base = g.value(QStringLiteral("base")).toInt(1);
        // The digits are held between 1 and 3, so 5 becomes 3 and 0 becomes 1.
        e.cifre = std::clamp(g.value(QStringLiteral("cifre")).toInt(3), 1, 3);
        e.prefisso = g.value(QStringLiteral("prefisso")).toString();
        // The grid's own alignment key replaces the one read from the element.
        e.destra = g.value(QStringLiteral("allinea")).toString() == QLatin1String("destra");
        e.allineamenti = g.value(QStringLiteral("allineamenti")).toString();
        const QJsonObject etichette = g.value(QStringLiteral("etichette")).toObject();
        for (auto it = etichette.begin(); it != etichette.end(); ++it)
            e.etichette.insert(it.key().toInt(), it.value().toString());
        for (const QJsonValue& casella : g.value(QStringLiteral("caselle")).toArray()) {
            const QJsonArray coppia = casella.toArray();
            // Each casella is a pair [column name, text], and the name must pass colonna.
            e.caselle.append({colonna(coppia.at(0).toString()), coppia.at(1).toString()});
        }
        // The grid's font is read from the griglia object, not from the element.
        e.carattere = carattere(g, {Famiglia::Mono, 8, false});
        if (e.altezza < 4)
            throw DefinizioneErrata{QStringLiteral("caselle della griglia troppo basse")};
    } else {
        throw DefinizioneErrata{QStringLiteral("elemento senza tipo")};
    }
    return e;
}

QList<Elemento> elementi(const QJsonValue& valore) {
    QList<Elemento> lista;
    for (const QJsonValue& v : valore.toArray())
        lista << elemento(v.toObject());
    return lista;
}

} // namespace

// The first page in file order wins, and 0 in quadro or pagina matches any value, so a catch-all
// page must follow the specific ones.
const PaginaModello* DefinizioneReport::modello(int quadro, int pagina) const {
    for (const PaginaModello& p : pagine)
        if ((p.quadro == 0 || p.quadro == quadro) && (p.pagina == 0 || p.pagina == pagina))
            return &p;
    return nullptr;
}

std::optional<DefinizioneReport> DefinizioneReport::carica(const QString& percorso,
                                                           QString* errore) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        *errore = QStringLiteral("Report non disponibile!");
        return std::nullopt;
    }
    QJsonParseError parse;
    const QJsonDocument documento = QJsonDocument::fromJson(file.readAll(), &parse);
    // Invalid JSON and a top-level array both fail here.
    if (documento.isNull() || !documento.isObject()) {
        *errore = QStringLiteral("Definizione del report non leggibile (%1): %2")
                      .arg(percorso, parse.errorString());
        return std::nullopt;
    }
    const QJsonObject radice = documento.object();
    try {
        DefinizioneReport d;
        d.titolo = radice.value(QStringLiteral("titolo")).toString();
        d.intestazione = elementi(radice.value(QStringLiteral("intestazione")));
        d.piede = elementi(radice.value(QStringLiteral("piede")));
        for (const QJsonValue& v : radice.value(QStringLiteral("pagine")).toArray()) {
            const QJsonObject o = v.toObject();
            d.pagine << PaginaModello{o.value(QStringLiteral("quadro")).toInt(),
                                      o.value(QStringLiteral("pagina")).toInt(),
                                      o.value(QStringLiteral("sezione")).toString(),
                                      elementi(o.value(QStringLiteral("elementi")))};
        }
        if (radice.contains(QStringLiteral("elenco"))) {
            const QJsonObject o = radice.value(QStringLiteral("elenco")).toObject();
            Elenco e;
            e.inizio = o.value(QStringLiteral("inizio")).toDouble(40);
            e.fine = o.value(QStringLiteral("fine")).toDouble(280);
            e.altezzaRiga = o.value(QStringLiteral("altezzaRiga")).toDouble(6);
            e.testata = elementi(o.value(QStringLiteral("testata")));
            e.riga = elementi(o.value(QStringLiteral("riga")));
            // The defaults are a list from 40 to 280 with rows of 6. A row height below 2 is
            // refused, as is a band too short for one row, e.g. inizio 40, fine 44, altezzaRiga 6.
            if (e.altezzaRiga < 2 || e.fine - e.inizio < e.altezzaRiga)
                throw DefinizioneErrata{QStringLiteral("righe dell'elenco fuori misura")};
            d.elenco = e;
        }
        // A definition must give pages or a list, or there would be nothing to print.
        if (d.pagine.isEmpty() && !d.elenco)
            throw DefinizioneErrata{QStringLiteral("né pagine né elenco")};
        return d;
    } catch (const DefinizioneErrata& e) {
        *errore = QStringLiteral("Definizione del report errata (%1): %2").arg(percorso, e.motivo);
        return std::nullopt;
    }
}

} // namespace print
