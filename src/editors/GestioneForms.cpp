/*
 * Keeps the cells of a quadro sheet bound to field codes, each with its format entry, length,
 * alignment and a key and check rule derived from its input format. Init opens the format set and
 * then builds the cells; setCelle rebuilds the cells, the rules and the field-to-index map
 * together, so all three share the same indices. Typing goes through decidiTasto and CT_KeyPress,
 * and leaving a cell goes through CT_Validate. Each change of text or colour is reported through
 * cellaCambiata. digitaValore drives the same calls key by key for values typed without a view.
 */
#include "editors/GestioneForms.h"

#include "base/ItalianFormat.h"
#include "base/Ui.h"
#include "store/clsFormato.h"

#include <algorithm>

namespace editors {

clsGestioneForms::clsGestioneForms(db::Connection& general, base::Ui& ui)
    : m_general(general), m_io(ui), m_formato(std::make_unique<store::clsFormato>(general, ui)) {}

clsGestioneForms::~clsGestioneForms() = default;

bool clsGestioneForms::Init(const QString& quadro, const QStringList& tags) {
    // setCelle runs whatever Init answered, so the cells exist even when the format set did not
    // open.
    const bool aperto = m_formato->Init(quadro);
    setCelle(tags);
    return aperto;
}

void clsGestioneForms::setCelle(const QStringList& tags) {
    m_celle.clear();
    m_regole.clear();
    m_indici.clear();
    m_celle.reserve(tags.size());
    m_regole.reserve(tags.size());
    for (const QString& tag : tags) {
        Cella cella;
        cella.campo = tag.trimmed();
        cella.formato = cella.campo.isEmpty() ? nullptr : m_formato->find(cella.campo);
        // m_regole gets one entry per tag, and a default rule for a cell without format, so it
        // stays index-aligned with m_celle.
        m_regole << (cella.formato ? regolaFormato(cella.formato->formatoIn) : RegolaFormato{});
        // A repeated field code maps to its first cell; later cells with the same code can only be
        // reached by index.
        if (!cella.campo.isEmpty() && !m_indici.contains(cella.campo))
            m_indici.insert(cella.campo, int(m_celle.size()));
        m_celle << cella;
    }
    PulisciFoglio();
}

QStringList clsGestioneForms::campiInOrdine(const QStringList& prefissi) const {
    QStringList campi;
    // The break adds a field matching several prefixes only once; the result is then sorted by
    // code rather than kept in the table's order.
    for (const store::FormatoCampo& f : m_formato->Recordset())
        for (const QString& prefisso : prefissi)
            if (f.campo.startsWith(prefisso)) {
                campi << f.campo;
                break;
            }
    std::sort(campi.begin(), campi.end());
    return campi;
}

void clsGestioneForms::Chiusura() {
    m_celle.clear();
    m_regole.clear();
    m_indici.clear();
    // The cells, whose formato pointers point into the old set, are cleared first, and only then
    // is the set replaced by a newly constructed one.
    m_formato = std::make_unique<store::clsFormato>(m_general, m_io.ui());
}

void clsGestioneForms::PulisciFoglio(int inizio) {
    // A negative inizio counts as 0. Length and alignment are reset only for cells with a format,
    // but text and colour are reset for every cell from inizio on.
    for (int i = qMax(inizio, 0); i < count(); ++i) {
        Cella& cella = m_celle[i];
        if (cella.formato) {
            // A negative dimensione becomes 0, which means no length limit.
            cella.lunghezzaMax = qMax(cella.formato->dimensione, 0);
            const QStringView a = QStringView(cella.formato->allineamento).trimmed();
            // Case-insensitive: "D" is right, "C" centred, and anything else, empty included,
            // left.
            cella.allineamento =
                a.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0   ? Allineamento::Destra
                : a.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 ? Allineamento::Centro
                                                                          : Allineamento::Sinistra;
        }
        cella.testo.clear();
        cella.colore = Colore::Finestra;
        notifica(i);
    }
}

int clsGestioneForms::indiceDi(const QString& campo) const {
    return m_indici.value(campo, -1);
}

void clsGestioneForms::setTesto(int indice, const QString& testo) {
    // Unchanged text sends no notification.
    if (m_celle.at(indice).testo == testo)
        return;
    m_celle[indice].testo = testo;
    notifica(indice);
}

void clsGestioneForms::setColore(int indice, Colore colore) {
    if (m_celle.at(indice).colore == colore)
        return;
    m_celle[indice].colore = colore;
    notifica(indice);
}

void clsGestioneForms::CT_GotFocus(int indice) {
    setColore(indice, Colore::Focus);
}

EsitoTasto clsGestioneForms::decidiTasto(int indice, int tasto, const QString& testo) const {
    return TestKey(m_regole.at(indice).tasto, tasto, testo, m_celle.at(indice).lunghezzaMax);
}

EsitoTasto clsGestioneForms::CT_KeyPress(int indice, int tasto) {
    const EsitoTasto esito = decidiTasto(indice, tasto, m_celle.at(indice).testo);
    setTesto(indice, applicaTasto(esito, m_celle.at(indice).testo));
    return esito;
}

bool clsGestioneForms::CT_Validate(int indice) {
    Cella& cella = m_celle[indice];
    const RegolaFormato& regola = m_regole.at(indice);
    Colore colore = Colore::Finestra;
    if (cella.formato) {
        ParametriControllo parametri;
        parametri.tipo = regola.decimali;
        QString testo = cella.testo;
        // TestColor may rewrite the text, for instance an amount put into its shown form, and that
        // rewritten text is stored back into the cell; it also shows the message for the colour.
        colore = m_io.TestColor(regola.controllo, testo, parametri);
        cella.testo = testo;
        // A value the format check accepted that lies outside the table's bounds is turned red
        // here, with a message under the check's title.
        if (colore != Colore::NonValido && !entroLimiti(*cella.formato, testo)) {
            colore = Colore::NonValido;
            m_io.VisMsgBox(colore, titoloControllo(regola.controllo));
        }
    }
    // Red keeps the focus; yellow is a warning that stays; anything else is left plain.
    if (colore != Colore::NonValido && colore != Colore::Avviso)
        colore = Colore::Finestra;
    cella.colore = colore;
    notifica(indice);
    return colore == Colore::NonValido;
}

void clsGestioneForms::notifica(int indice) {
    if (cellaCambiata)
        cellaCambiata(indice);
}

namespace {

// "1.234,50", "-12,00": an amount already in the form the cells show.
bool importoMostrato(QStringView testo) {
    if (testo.startsWith(QLatin1Char('-')))
        testo = testo.mid(1);
    // Exactly two digits must follow the comma: for "1.234,50" the comma is at size 8 - 3 = 5.
    // virgola < 1 rejects ",50", which has no integer part.
    const qsizetype virgola = testo.size() - 3;
    if (virgola < 1 || testo.at(virgola) != QLatin1Char(',') || !testo.at(virgola + 1).isDigit() ||
        !testo.at(virgola + 2).isDigit())
        return false;
    // Groups of three digits separated by dots, the first of one to three.
    qsizetype cifre = 0;
    // Scanning right to left, a dot is allowed only after exactly three digits and never at the
    // start: "1.234,00" passes, while "12.34,00", ".234,00" and the ungrouped "1234,00" fail.
    for (qsizetype i = virgola - 1; i >= 0; --i) {
        const QChar c = testo.at(i);
        if (c.isDigit()) {
            if (++cifre > 3)
                return false;
        } else if (c == QLatin1Char('.') && cifre == 3 && i > 0) {
            cifre = 0;
        } else {
            return false;
        }
    }
    return cifre > 0;
}

} // namespace

QString testoMostrato(const Cella& cella, const QString& valore) {
    // Only NP cells go through the mask, and a value already in shown form is returned as it is,
    // so it is not masked a second time.
    if (!cella.formato || cella.formato->formatoIn != QLatin1String("NP") ||
        importoMostrato(valore))
        return valore;
    return base::formatMask(valore, QStringLiteral("#,##0.00"));
}

bool digitaValore(clsGestioneForms& griglia, const QString& campo, const QString& valore,
                  const Digitazione& editor) {
    const int indice = griglia.indiceDi(campo);
    // A field without a cell gets a critical message and false, and nothing is typed.
    if (indice < 0) {
        griglia.io().ui().critical(QStringLiteral("Il campo %1 non è nel foglio.").arg(campo),
                                   base::programTitle());
        return false;
    }
    griglia.CT_GotFocus(indice);
    // The cell is entered and emptied through the editor's own text handler, so the keys that
    // follow build the whole value from nothing.
    editor.testo(indice, QString());
    for (const QChar carattere : valore) {
        const EsitoTasto esito = editor.tasto(indice, carattere.unicode());
        // A key the cell drops (or that would leave it) means the value cannot be typed.
        if (esito.azione == EsitoTasto::Azione::Scarta ||
            esito.azione == EsitoTasto::Azione::Avanza) {
            griglia.setColore(indice, Colore::NonValido);
            griglia.io().VisMsgBox(Colore::NonValido,
                                   titoloControllo(griglia.regola(indice).controllo));
            return false;
        }
    }
    // lascia answers true when the value is refused, so the result is inverted: true means
    // accepted.
    return !editor.lascia(indice);
}

} // namespace editors
