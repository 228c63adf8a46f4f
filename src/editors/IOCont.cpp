/*
 * Holds the key filter and the checks made on leaving a cell, together with the colours and
 * messages they lead to. TestKey decides what one key does from the cell's key class, its current
 * text and its length limit, and applicaTasto applies that decision to the text. TestColor checks
 * a whole value by its check class, may rewrite it into its normal form, and answers with a
 * colour. IOCont::TestColor adds the matching message through VisMsgBox, which stays silent while
 * m_visMsgBoxStop is set.
 */
#include "editors/IOCont.h"

#include "base/Dates.h"
#include "base/ItalianFormat.h"
#include "base/Ui.h"
#include "editors/CodiceFiscale.h"
#include "editors/TestaEmail.h"

#include <QDate>

namespace editors {

namespace {

bool cifra(int tasto) {
    return tasto >= '0' && tasto <= '9';
}

EsitoTasto scrivi(QChar carattere) {
    return {EsitoTasto::Azione::Scrivi, carattere};
}

constexpr EsitoTasto kScarta{EsitoTasto::Azione::Scarta, {}};

// The numeric classes: digits, one decimal comma (a full stop stands for it), and for ND one
// minus that always goes in front of the text.
EsitoTasto tastoNumerico(int tasto, const QString& testo, bool conSegno) {
    // A full stop is turned into the comma, and a second comma is dropped. For ND a minus on
    // non-empty text that has none gives MenoInTesta, which applicaTasto puts in front: "12" then
    // '-' gives "-12". A second minus is dropped.
    if (cifra(tasto))
        return scrivi(QChar(tasto));
    const bool virgola = testo.contains(QLatin1Char(','));
    if (tasto == ',' || tasto == '.')
        return virgola ? kScarta : scrivi(QLatin1Char(','));
    if (tasto == '-' && conSegno) {
        if (testo.isEmpty())
            return scrivi(QLatin1Char('-'));
        if (!testo.contains(QLatin1Char('-')))
            return {EsitoTasto::Azione::MenoInTesta, {}};
    }
    return kScarta;
}

Colore vuoto(const ParametriControllo& p) {
    // The colour of an empty value: Obbligatorio when the field is required, the plain window
    // colour otherwise.
    return p.obbligatorio ? Colore::Obbligatorio : Colore::Finestra;
}

// TM and the first part of TN: a value of the required length.
Colore testoDiLunghezza(const QString& testo, const ParametriControllo& p) {
    if (testo.trimmed().isEmpty())
        return vuoto(p);
    // Here tipo is the required length, and 0 means any length: with tipo 5, "123" is NonValido.
    if (p.tipo != 0 && testo.size() != p.tipo)
        return Colore::NonValido;
    return Colore::Valido;
}

Colore controlloTN(QString& testo, const ParametriControllo& p) {
    // An empty TN with bounds set becomes "0" and is valid; without bounds it stays empty with the
    // plain colour.
    const bool conLimiti = p.minimo != 0 || p.massimo != 0;
    if (testo.trimmed().isEmpty()) {
        if (p.obbligatorio)
            return Colore::Obbligatorio;
        if (!conLimiti)
            return Colore::Finestra;
        testo = QStringLiteral("0");
        return Colore::Valido;
    }
    Colore colore = testoDiLunghezza(testo, p);
    const double valore = testo.trimmed().toDouble();
    // A required field holding just "0" counts as missing unless consentiZero is set.
    if (colore == Colore::Valido && p.obbligatorio && !p.consentiZero &&
        testo.trimmed() == QLatin1String("0"))
        return Colore::Obbligatorio;
    // Zero is never checked against the bounds: with minimo 1 and massimo 12, "13" is NonValido. A
    // length failure skips this test.
    if (colore == Colore::Valido && conLimiti && valore != 0 &&
        (valore < p.minimo || valore > p.massimo))
        return Colore::NonValido;
    return colore;
}

// An amount as the cells show it: thousands dots dropped, decimal comma.
std::optional<base::Importo> numeroDellaCella(const QString& testo) {
    // Thousands dots are removed before parsing, so "1.234,50" is parsed as "1234,50"; empty text
    // counts as zero.
    QString semplice = testo.trimmed();
    semplice.remove(QLatin1Char('.'));
    if (semplice.isEmpty())
        return base::Importo(0);
    return base::parseItalianNumber(semplice);
}

Colore controlloND(QString& testo, const ParametriControllo& p, bool aliquota) {
    const auto numero = numeroDellaCella(testo);
    if (!numero)
        return Colore::NonValido;
    if (aliquota) {
        // A rate (AL) must lie between 0 and 100. Any other amount must be at least -9999999999
        // and below 10000000000.
        if (*numero < base::Importo(0) || *numero > base::Importo(100))
            return Colore::NonValido;
    } else if (*numero < base::Importo(-9999999999LL) || *numero >= base::Importo(10000000000LL)) {
        return Colore::NonValido;
    }
    // A zero value, empty text included, gets the empty colour before any rewriting, so its text
    // is left as typed.
    if (numero->isZero())
        return vuoto(p);
    if (aliquota) {
        testo = base::formatImporto(*numero, QStringLiteral("##0.00"));
    } else {
        // Here tipo is the number of decimals: with tipo 2 the mask is "#,##0.00" and the amount
        // is rounded half away from zero to two places, while tipo 0 gives whole numbers with
        // thousands dots.
        QString maschera = QStringLiteral("#,##0");
        if (p.tipo > 0)
            maschera += QLatin1Char('.') + QString(p.tipo, QLatin1Char('0'));
        testo = base::formatImporto(
            numero->rounded(qMax(p.tipo, 0), base::Rounding::HalfAwayFromZero), maschera);
    }
    return Colore::Valido;
}

bool soloCifre(const QString& testo) {
    if (testo.isEmpty())
        return false;
    for (QChar c : testo)
        if (!c.isDigit())
            return false;
    return true;
}

Colore controlloDT(QString& testo, const ParametriControllo& p) {
    const bool meseAnno = p.tipo == 1;
    QString t = testo.trimmed();
    // Digits typed without separators get them.
    if (!meseAnno && t.size() == 8 && !t.contains(QLatin1Char('/')))
        t = t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/') + t.mid(4);
    else if (meseAnno && t.size() == 6 && !t.contains(QLatin1Char('/')))
        t = t.left(2) + QLatin1Char('/') + t.mid(2);
    testo = t;
    // An all-zero date counts as empty.
    if (t.isEmpty() || t == QLatin1String("00/00/0000") || t == QLatin1String("00/0000"))
        return vuoto(p);
    const QStringList parti = t.split(QLatin1Char('/'));
    if (t.size() != (meseAnno ? 7 : 10) || parti.size() != (meseAnno ? 2 : 3))
        return Colore::NonValido;
    for (const QString& parte : parti)
        if (!soloCifre(parte))
            return Colore::NonValido;
    const int anno = parti.last().toInt();
    const int mese = parti.at(parti.size() - 2).toInt();
    const int giorno = meseAnno ? 1 : parti.first().toInt();
    // The year must be at least 1900. A zero month or day passes only with zeroAmmesso, and a zero
    // month allows days up to 31.
    if (anno < 1900 || mese > 12 || (mese < 1 && !p.zeroAmmesso))
        return Colore::NonValido;
    // QDate gives the month's length with leap years included, so the 29th of February passes only
    // in a leap year.
    const int giorniDelMese = mese == 0 ? 31 : QDate(anno, mese, 1).daysInMonth();
    if (giorno > giorniDelMese || (giorno < 1 && !p.zeroAmmesso))
        return Colore::NonValido;
    return Colore::Valido;
}

Colore controlloCF(const QString& testo, const ParametriControllo& p) {
    const QString t = testo.trimmed();
    if (t.isEmpty())
        return vuoto(p);
    // Only 11 or 16 characters can pass. A right length that fails CodiceFiscale::controllo gets
    // Avviso, a warning that CT_Validate does not treat as a refusal.
    if (t.size() != 11 && t.size() != 16)
        return Colore::NonValido;
    return CodiceFiscale::controllo(t) ? Colore::Valido : Colore::Avviso;
}

} // namespace

std::uint32_t rgbColore(Colore colore) {
    switch (colore) {
    case Colore::Focus:
        return 0xC0FFFF;
    case Colore::Valido:
        return 0xC0FFC0;
    case Colore::Obbligatorio:
        return 0xFFC0C0;
    case Colore::NonValido:
        return 0xFF8080;
    case Colore::Avviso:
        return 0xFFFFC0;
    case Colore::Finestra:
        break;
    }
    return 0xFFFFFF;
}

EsitoTasto TestKey(ClasseTasto classe, int tasto, const QString& testo, int lunghezzaMax) {
    // Enter and Tab always advance and Backspace always deletes, even in a full cell. Every other
    // key, Esc included, is dropped once the text reaches lunghezzaMax.
    if (tasto == kTastoInvio || tasto == kTastoTab)
        return {EsitoTasto::Azione::Avanza, {}};
    if (tasto == kTastoBackspace)
        return {EsitoTasto::Azione::Cancella, {}};
    if (lunghezzaMax > 0 && testo.size() >= lunghezzaMax)
        return kScarta;
    if (tasto == kTastoEsc)
        return {EsitoTasto::Azione::Passa, {}};
    switch (classe) {
    case ClasseTasto::TM:
    case ClasseTasto::CF:
        // For TM and CF, lower-case letters are upper-cased and other characters pass unchanged.
        return scrivi(tasto >= 'a' && tasto <= 'z' ? QChar(tasto - 'a' + 'A') : QChar(tasto));
    case ClasseTasto::TN:
        return cifra(tasto) ? scrivi(QChar(tasto)) : kScarta;
    case ClasseTasto::DT:
        return cifra(tasto) || tasto == '/' ? scrivi(QChar(tasto)) : kScarta;
    case ClasseTasto::ND:
        return tastoNumerico(tasto, testo, true);
    case ClasseTasto::AL:
        return tastoNumerico(tasto, testo, false);
    case ClasseTasto::Nessuna:
    case ClasseTasto::TX:
        break;
    }
    // TX and cells without a key class write any key as typed.
    return scrivi(QChar(tasto));
}

QString applicaTasto(const EsitoTasto& esito, const QString& testo) {
    switch (esito.azione) {
    case EsitoTasto::Azione::Scrivi:
        return testo + esito.carattere;
    case EsitoTasto::Azione::Cancella:
        // Backspace on empty text leaves it empty.
        return testo.left(testo.size() - 1);
    case EsitoTasto::Azione::MenoInTesta:
        return QLatin1Char('-') + testo;
    // Avanza, Passa and Scarta leave the text as it was.
    default:
        return testo;
    }
}

Colore TestColor(ClasseControllo classe, QString& testo, const ParametriControllo& p) {
    switch (classe) {
    case ClasseControllo::TX:
        return testo.trimmed().isEmpty() ? vuoto(p) : Colore::Valido;
    case ClasseControllo::TM:
        return testoDiLunghezza(testo, p);
    case ClasseControllo::TN:
        return controlloTN(testo, p);
    case ClasseControllo::ND:
        return controlloND(testo, p, false);
    case ClasseControllo::AL:
        return controlloND(testo, p, true);
    case ClasseControllo::DT:
        return controlloDT(testo, p);
    case ClasseControllo::CF:
        return controlloCF(testo, p);
    case ClasseControllo::Nessuna:
        break;
    }
    return Colore::Finestra;
}

QString titoloControllo(ClasseControllo classe) {
    switch (classe) {
    case ClasseControllo::ND:
        return QStringLiteral("Valore");
    case ClasseControllo::AL:
        return QStringLiteral("Aliquota");
    case ClasseControllo::DT:
        return QStringLiteral("Data");
    case ClasseControllo::CF:
        return QStringLiteral("Cod. Fisc./P.IVA");
    default:
        return QStringLiteral("Testo");
    }
}

QString messaggioColore(Colore colore, const QString& titolo) {
    switch (colore) {
    case Colore::NonValido:
        return kDatoNonValido;
    case Colore::Obbligatorio:
        return kCampoObbligatorio;
    case Colore::Avviso:
        // A warning has a message only under the fiscal code title; other warnings are silent.
        return titolo == titoloControllo(ClasseControllo::CF) ? kCodiceFiscaleErrato : QString();
    default:
        return {};
    }
}

Colore IOCont::TestColor(ClasseControllo classe, QString& testo, const ParametriControllo& p) {
    const Colore colore = editors::TestColor(classe, testo, p);
    // A cell without a check class shows no message.
    if (classe != ClasseControllo::Nessuna)
        VisMsgBox(colore, titoloControllo(classe));
    return colore;
}

void IOCont::VisMsgBox(Colore colore, const QString& titolo) {
    // While m_visMsgBoxStop is set, no message is shown, though TestColor still answers with its
    // colour.
    if (m_visMsgBoxStop)
        return;
    const QString messaggio = messaggioColore(colore, titolo);
    if (!messaggio.isEmpty())
        m_ui.message(messaggio, base::Ui::Icon::Critical, base::Ui::Buttons::Ok, titolo);
}

bool IOCont::TestaEmail(const QString& email) const {
    return editors::TestaEmail(email);
}

} // namespace editors
