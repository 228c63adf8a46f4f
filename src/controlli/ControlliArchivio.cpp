/*
 * Reads each agent's declarations from the working store and turns them into subjects for
 * ControlloContenuti, whose findings build up in one Risultato. controllaArchivio makes a
 * LettoreArchivio per agent code and calls cu() and then modello770(), as Dichiarazioni selects.
 * cu() examines the agent's frontispiece and CT sheets before any payee, then one certification
 * for each payee's kind of income. modello770() examines the frontispiece and every sheet, then
 * sets the quadro ST withholdings for the previous year against the amounts certified in MOD_CU.
 * Database errors seen during the examination are copied into the result at the end.
 */
#include "controlli/ControlliArchivio.h"

#include "base/ItalianFormat.h"
#include "controlli/ControlloContenuti.h"
#include "db/Connection.h"
#include "store/FieldRow.h"
#include "telematico/ValueEncoder.h"

#include <QSqlQuery>
#include <map>

namespace controlli {

namespace {

// The tribute codes of quadro ST whose withholdings the CU certifies, by kind of income.
const QStringList kTributiLD = {QStringLiteral("1001"), QStringLiteral("1002"),
                                QStringLiteral("1004")};
const QString kTributoAU = QStringLiteral("1040");

// Fallback for the agent's tax code when the frontispiece has none. It is trimmed so that column
// padding cannot make two equal codes differ.
QString codiceFiscaleErogante(db::Connection& working, int erogante) {
    return working
        .scalar(QStringLiteral("SELECT Picf FROM G_AnaErog WHERE CodErogante = ?"), {erogante})
        .toString()
        .trimmed();
}

// Copies only the agent's identity, so every quadro, certification and comparison derived from the
// agent reports the same agent. The caller fills the rest.
Soggetto nuovo(Ambito ambito, const Soggetto& erogante) {
    Soggetto soggetto;
    soggetto.ambito = ambito;
    soggetto.erogante = erogante.erogante;
    soggetto.codiceFiscaleErogante = erogante.codiceFiscaleErogante;
    return soggetto;
}

// An agent's subjects of one declaration, from its rows in the store.
class LettoreArchivio {
public:
    LettoreArchivio(db::Connection& working, ControlloContenuti& esame, int erogante)
        : m_working(working), m_esame(esame), m_codice(erogante) {}

    void cu();
    void modello770();

private:
    Soggetto erogante(const QList<CampoLetto>& frontespizio, const QString& formati) const;
    void certificazioni(const Soggetto& erogante, const QString& percipiente,
                        const QList<CampoLetto>& righe);
    void confronto(const Soggetto& erogante, const base::Importo& versatoLD,
                   const base::Importo& versatoAU);

    db::Connection& m_working;
    ControlloContenuti& m_esame;
    int m_codice;
};

// The frontispiece field BA001002 takes precedence over the agent registry. The label is
// agentCode(m_codice), followed by " (code)" only when a tax code was found.
Soggetto LettoreArchivio::erogante(const QList<CampoLetto>& frontespizio,
                                   const QString& formati) const {
    Soggetto soggetto;
    soggetto.ambito = Ambito::Erogante;
    soggetto.formati = formati;
    soggetto.campi = frontespizio;
    const CampoLetto* codice = soggetto.campo(QStringLiteral("BA001002"));
    soggetto.codiceFiscaleErogante =
        codice ? codice->valore.trimmed() : codiceFiscaleErogante(m_working, m_codice);
    soggetto.erogante = telematico::agentCode(m_codice);
    if (!soggetto.codiceFiscaleErogante.isEmpty())
        soggetto.erogante +=
            QStringLiteral(" (") + soggetto.codiceFiscaleErogante + QLatin1Char(')');
    return soggetto;
}

void LettoreArchivio::cu() {
    // Ordering by CodFisc keeps each payee's rows together, so a change of CodFisc marks the end
    // of the previous payee's group.
    QSqlQuery q = m_working.query(
        QStringLiteral("SELECT CodFisc, Modulo, Campo, Valore FROM MOD_CU WHERE Anno = ? AND "
                       "CodErogante = ? AND Tipo = ? ORDER BY CodFisc, Modulo, Campo"),
        {store::kAnno, m_codice, QStringLiteral("C")});
    // The agent's own rows (frontispiece and CT) have no payee and come first.
    QList<CampoLetto> frontespizio;
    std::map<int, QList<CampoLetto>> quadroCT;
    QString percipiente;
    QList<CampoLetto> righe;
    bool eroganteEsaminato = false;
    Soggetto soggettoErogante;
    // The agent is examined once, before the first payee or at the end. By then all of its own
    // rows are collected, because they sort before any payee.
    auto esaminaErogante = [&] {
        if (eroganteEsaminato)
            return;
        eroganteEsaminato = true;
        soggettoErogante = erogante(frontespizio, QStringLiteral("BAC"));
        m_esame.esamina(soggettoErogante);
        // std::map hands the CT sheets over in ascending module order, one subject per module.
        for (auto& [modulo, campi] : quadroCT) {
            Soggetto ct = nuovo(Ambito::Quadro, soggettoErogante);
            ct.formati = QStringLiteral("CTC");
            ct.campi = campi;
            m_esame.esamina(std::move(ct));
        }
    };
    while (q.next()) {
        const QString codFisc = q.value(0).toString();
        // Record is 0 because these fields come from the store, not from a numbered file record.
        CampoLetto campo{q.value(2).toString(), q.value(3).toString(), q.value(1).toInt(), 0};
        if (codFisc.isEmpty()) {
            if (campo.codice.startsWith(QLatin1String("BA")))
                frontespizio << campo;
            else if (campo.codice.startsWith(QLatin1String("CT")))
                quadroCT[campo.modulo] << campo;
            continue;
        }
        esaminaErogante();
        // With rows for payees A, A, B, A's two rows become certifications when B's first row
        // arrives. B's rows are handled after the loop.
        if (codFisc != percipiente && !righe.isEmpty()) {
            certificazioni(soggettoErogante, percipiente, righe);
            righe.clear();
        }
        percipiente = codFisc;
        righe << campo;
    }
    // This also examines an agent whose store holds no payee rows at all.
    esaminaErogante();
    if (!righe.isEmpty())
        certificazioni(soggettoErogante, percipiente, righe);
}

// A payee's rows make one certification per kind of income, each with the payee's data.
void LettoreArchivio::certificazioni(const Soggetto& erogante, const QString& percipiente,
                                     const QList<CampoLetto>& righe) {
    QList<CampoLetto> anagrafica;
    QList<CampoLetto> dipendente;
    QList<CampoLetto> autonomo;
    for (const CampoLetto& campo : righe) {
        if (campo.codice.endsWith(QLatin1String("000000")))
            continue; // the name row of a sheet is no form field
        if (campo.codice.startsWith(QLatin1String("DA")))
            anagrafica << campo;
        else if (campo.codice.startsWith(QLatin1String("AU")))
            autonomo << campo;
        else if (campo.codice.startsWith(QLatin1Char('D')))
            dipendente << campo;
    }
    // Each certification repeats the payee's registry rows, so the rules on personal data run once
    // per kind of income.
    auto certificazione = [&](char specie, const QList<CampoLetto>& campi) {
        Soggetto soggetto = nuovo(Ambito::Certificazione, erogante);
        soggetto.percipiente = percipiente;
        soggetto.specie = specie;
        soggetto.campi = anagrafica + campi;
        soggetto.codiciFiscali << CampoLetto{QStringLiteral("CodFisc"), percipiente, 0, 0};
        m_esame.esamina(std::move(soggetto));
    };
    if (!dipendente.isEmpty())
        certificazione('G', dipendente);
    if (!autonomo.isEmpty())
        certificazione('H', autonomo);
    // A payee with only registry rows still yields one certification of kind 'D'. A payee with
    // both kinds yields two, 'G' and 'H'.
    if (dipendente.isEmpty() && autonomo.isEmpty())
        certificazione('D', {});
}

void LettoreArchivio::modello770() {
    // Prepared once for every agent: on a server each preparation is a round trip.
    const db::Connection::CachedQuery read = m_working.queryCached(
        QStringLiteral("SELECT Modulo, Tipo, Campo, Valore FROM MOD_770 WHERE Anno = ? AND "
                       "CodErogante = ? ORDER BY Modulo, Bis, Campo"),
        {store::kAnno, m_codice});
    // q refers into the cached query, so it is valid only while read lives.
    QSqlQuery& q = *read;
    QList<CampoLetto> frontespizio;
    // The key is (quadro, module), so the sheets are examined in order of quadro code, then
    // module.
    std::map<std::pair<QString, int>, QList<CampoLetto>> moduli;
    // Quadro ST row by row: the tribute code (column 011), the period (001) and the
    // withholdings (002) of each row of each sheet.
    struct RigaST {
        QString tributo;
        QString periodo;
        base::Importo ritenute;
    };
    std::map<std::pair<int, QString>, RigaST> righeST;
    while (q.next()) {
        CampoLetto campo{q.value(2).toString(), q.value(3).toString(), q.value(0).toInt(), 0};
        const QString quadro = campo.codice.left(2);
        if (quadro == QLatin1String("BA")) {
            // Frontispiece rows of any other Tipo are dropped. They reach neither the frontispiece
            // nor the sheets.
            if (q.value(1).toString() == QLatin1String("O"))
                frontespizio << campo;
            continue;
        }
        if (quadro == QLatin1String("ST")) {
            // For code "ST003011", mid(2,3) gives row "003" and mid(5) gives column "011". Columns
            // of one row and sheet meet in one RigaST.
            RigaST& riga = righeST[{campo.modulo, campo.codice.mid(2, 3)}];
            const QString colonna = campo.codice.mid(5);
            if (colonna == QLatin1String("011"))
                riga.tributo = campo.valore.trimmed();
            else if (colonna == QLatin1String("001"))
                riga.periodo = campo.valore.trimmed();
            else if (colonna == QLatin1String("002"))
                riga.ritenute = base::parseNumberText(campo.valore).value_or(base::Importo());
        }
        // ST rows also go into their sheet, so they get the ordinary field rules as well as the
        // sum.
        moduli[{quadro, campo.modulo}] << campo;
    }
    const Soggetto soggettoErogante = erogante(frontespizio, QStringLiteral("BAO"));
    m_esame.esamina(soggettoErogante);
    for (auto& [chiave, campi] : moduli) {
        Soggetto modulo = nuovo(Ambito::Quadro, soggettoErogante);
        modulo.campi = campi;
        m_esame.esamina(std::move(modulo));
    }
    // An agent with no quadro ST gets no comparison subject.
    if (righeST.empty())
        return;
    base::Importo versatoLD;
    base::Importo versatoAU;
    const QString anno = QString::number(store::kAnnoPrecedente);
    for (const auto& [chiave, riga] : righeST) {
        // Only rows whose period ends with the digits of kAnnoPrecedente count toward the paid
        // totals.
        if (!riga.periodo.endsWith(anno))
            continue;
        // Tribute codes 1001, 1002 and 1004 add to the employment total, and 1040 adds to the
        // self-employment total. Any other code is ignored.
        if (kTributiLD.contains(riga.tributo))
            versatoLD += riga.ritenute;
        else if (riga.tributo == kTributoAU)
            versatoAU += riga.ritenute;
    }
    confronto(soggettoErogante, versatoLD, versatoAU);
}

void LettoreArchivio::confronto(const Soggetto& erogante, const base::Importo& versatoLD,
                                const base::Importo& versatoAU) {
    const db::Connection::CachedQuery read = m_working.queryCached(
        QStringLiteral("SELECT Campo, Valore FROM MOD_CU WHERE Anno = ? AND CodErogante = ? AND "
                       "Tipo = ? AND Campo IN (?, ?)"),
        {store::kAnno, m_codice, QStringLiteral("C"), QStringLiteral("DB001021"),
         QStringLiteral("AU001009")});
    QSqlQuery& q = *read;
    base::Importo certificatoLD;
    base::Importo certificatoAU;
    while (q.next()) {
        const base::Importo valore =
            base::parseNumberText(q.value(1).toString()).value_or(base::Importo());
        (q.value(0).toString() == QLatin1String("DB001021") ? certificatoLD : certificatoAU) +=
            valore;
    }
    Soggetto soggetto = nuovo(Ambito::Confronto, erogante);
    // Paid and certified amounts are given as Italian-formatted text pairs, so the comparison
    // rules read them like any other field.
    soggetto.campi << CampoLetto{QLatin1String(kCampoVersatoLD), base::toItalianAmount(versatoLD)}
                   << CampoLetto{QStringLiteral("DB001021"), base::toItalianAmount(certificatoLD)}
                   << CampoLetto{QLatin1String(kCampoVersatoAU), base::toItalianAmount(versatoAU)}
                   << CampoLetto{QStringLiteral("AU001009"), base::toItalianAmount(certificatoAU)};
    m_esame.esamina(std::move(soggetto));
}

} // namespace

// All readers share one examination, so findings for every agent build up in the same Risultato.
Risultato controllaArchivio(db::Connection& working, db::Connection& general,
                            const QList<int>& eroganti, Dichiarazioni dichiarazioni) {
    Risultato risultato;
    ControlloContenuti esame(general, risultato);
    for (int codice : eroganti) {
        LettoreArchivio lettore(working, esame, codice);
        if (dichiarazioni.cu)
            lettore.cu();
        if (dichiarazioni.m770)
            lettore.modello770();
    }
    risultato.errori = esame.erroriDatabase();
    return risultato;
}

} // namespace controlli
