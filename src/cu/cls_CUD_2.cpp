/*
 * Drives the CU operations of one agent: importing employee-income certifications, creating empty
 * ones, the self-employment import, bulk deletions, merging and filling the relation type.
 * CaricaErogante must run first for each agent. It resets the shared StatoImportazione, the
 * writer's agent, the payroll loader and the cached registers that CaricaDatiPercipiente and
 * importaDipendente read. Each agent's writes run inside one db::Transaction that is committed
 * only when no error was counted. Selections arrive as fixed-width code strings, which codiciFissi
 * splits.
 */
#include "cu/cls_CUD_2.h"

#include "base/ErrorReport.h"
#include "base/Ui.h"
#include "cu/CertificazioneLD.h"
#include "cu/FusioneLD.h"
#include "cu/ImportazioneLA.h"
#include "db/AgentLock.h"
#include "db/Connection.h"
#include "db/Transaction.h"
#include "selection/OrdinaDipendenti.h"
#include "shell/RegistroEventi.h"

#include <QSqlQuery>

namespace cu {

namespace {

// The selection type given to the employee ordering of this import.
constexpr int kTipoSelezioneLD = 9;
// The payroll values the certifications are built from: the elaborated yearly values.
constexpr int kFonteElaborati = int(FonteDP::Elaborati);
// Rows of a deletion by employee code go in groups, whatever the length of the selection.
constexpr qsizetype kGruppoCodici = 500;

} // namespace

// A trailing part shorter than `width` is dropped. With width 5, "0001200034" gives "00012" and
// "00034", while "000123" gives only "00012".
QStringList codiciFissi(const QString& text, int width) {
    QStringList codes;
    for (qsizetype i = 0; i + width <= text.size(); i += width)
        codes << text.mid(i, width);
    return codes;
}

cls_CUD_2::cls_CUD_2(db::Connection& working, base::Ui& ui, int utente)
    : m_working(working), m_ui(ui), m_utente(utente), m_store(working, ui), m_scrittore(m_store, 0),
      m_anagrafica(working, ui, m_stato), m_note(m_stato, ui) {}

cls_CUD_2::~cls_CUD_2() = default;

bool cls_CUD_2::CaricaErogante(int erogante, bool registroDipendenti) {
    // All shared state is reset before the new agent is loaded, including counted errors and
    // annotations.
    m_stato = StatoImportazione{};
    m_stato.CodErogante = erogante;
    m_scrittore.cambiaErogante(erogante);
    // A payroll loader bound to this agent replaces the previous one; CaricaDatiPercipiente reads
    // the values through it.
    m_caricatore = std::make_unique<CaricatoreDP>(m_working, m_ui, erogante);
    // The family and certificate rows cached for the previous agent are dropped; importaDipendente
    // reloads them on the first employee.
    m_righeErogante.reset();
    m_anagrafica.DimenticaIndirizzi();
    QSqlQuery agent = m_working.query(
        QStringLiteral("SELECT * FROM G_AnaErog WHERE CodErogante = ?"), {erogante});
    // An agent missing from G_AnaErog returns false, leaving the state reset but with no agent
    // row.
    if (!agent.next())
        return false;
    m_stato.erogante = RigaDati::corrente(agent);
    QSqlQuery transcoding = m_working.query(
        QStringLiteral("SELECT IDLi, Deli FROM Z_TabTrascodifica WHERE CodErogante = ?"),
        {erogante});
    while (transcoding.next())
        m_stato.trascodifica.insert(db::nzText(transcoding.value(0)),
                                    db::nzText(transcoding.value(1)));
    QSqlQuery branches = m_working.query(
        QStringLiteral("SELECT * FROM z_Filiali WHERE CodErogante = ?"), {erogante});
    while (branches.next()) {
        const RigaDati row = RigaDati::corrente(branches);
        // Branches are keyed by Codice; a repeated code keeps the last row read.
        m_stato.filiali.insert(int(row.intero(QStringLiteral("Codice"))), row);
    }
    // The employee register is emptied even when it is not reloaded, so a caller passing false
    // sees no employees of the previous agent.
    m_registro.clear();
    if (!registroDipendenti)
        return true;
    QSqlQuery employees = m_working.queryWhole(
        QStringLiteral("SELECT * FROM z_AnaDP WHERE CodErogante = ?"), {erogante});
    while (employees.next()) {
        const RigaDati row = RigaDati::corrente(employees);
        m_registro.insert(int(row.intero(QStringLiteral("CodDipendente"))), row);
    }
    return true;
}

// Reads one table of the agent in a single query and groups its rows by employee, keeping the
// order of `ordine` within each employee. importaDipendente can then fetch them without a query
// per employee.
QHash<int, QList<RigaDati>> cls_CUD_2::righePerDipendente(const QString& table,
                                                          const QString& ordine) {
    QHash<int, QList<RigaDati>> righe;
    QSqlQuery q = m_working.queryWhole(QStringLiteral("SELECT * FROM ") + table +
                                           QStringLiteral(" WHERE CodErogante = ? ORDER BY "
                                                          "CodDipendente, ") +
                                           ordine,
                                       {m_stato.CodErogante});
    while (q.next()) {
        RigaDati row = RigaDati::corrente(q);
        righe[int(row.intero(QStringLiteral("CodDipendente")))] << std::move(row);
    }
    return righe;
}

// Loads one employee into the shared state; false means the employee is skipped. That happens when
// it is not in the register, or restriction 1 finds flst not equal to 1. It also happens when its
// payroll values fail to load, which counts one error in m_stato.errori. The last case is the kind
// check below.
bool cls_CUD_2::CaricaDatiPercipiente(int restrizione, int dipendente) {
    const auto it = m_registro.constFind(dipendente);
    if (it == m_registro.constEnd())
        return false;
    if (restrizione == 1 && it->intero(QStringLiteral("flst")) != 1)
        return false;
    m_stato.CodDipendente = dipendente;
    m_stato.registro = *it;
    if (!m_caricatore->CaricaDPGenPLUS(dipendente, kFonteElaborati, m_stato.valori)) {
        ++m_stato.errori;
        return false;
    }
    const ValoriDP& v = m_stato.valori;
    const QString kind = v.testo(122);
    // An employee of kind E or N in item 122 is skipped when item 1065 is zero, item 150 is not
    // "S", item 121 is blank and item 1149 is not 1.
    if ((kind == QLatin1String("E") || kind == QLatin1String("N")) && v.numero(1065).isZero() &&
        v.testo(150) != QLatin1String("S") && v.testo(121).trimmed().isEmpty() &&
        !v.uguale(1149, 1))
        return false;
    // The other data are loaded only for employees that passed every check.
    m_anagrafica.CaricaAltriDati();
    return true;
}

// Replaces items 1065, 1026, 1002, 1006, 1007, 1076, 1061, 1064 and 1010–1021 with the certificate
// row's DP columns, e.g. column DP1065 into item 1065. A blank column gives zero and a non-numeric
// one throws.
void cls_CUD_2::CaricaDatiO1M(const RigaDati& riga) {
    QList<int> codes{1065, 1026, 1002, 1006, 1007, 1076, 1061, 1064};
    for (int code = 1010; code <= 1021; ++code)
        codes << code;
    for (int code : codes)
        m_stato.valori.impostaNumero(code, riga.importo(QStringLiteral("DP%1").arg(code)));
    // The certificate's own branch gives the INPS number of this certification.
    m_anagrafica.CaricaAltriDati();
}

// modo 1 deletes the selected employees' certifications and modo 0 imports them; any other value
// returns false. Employee codes are five characters wide.
bool cls_CUD_2::ImportaCULD(int erogante, const QString& dipendenti, int restrizione, int modo) {
    m_conteggio = 0;
    m_riuscita = false;
    const QStringList codes = codiciFissi(dipendenti, 5);
    // The deletion runs before the empty-selection check, so an empty selection there deletes
    // nothing rather than warning.
    if (modo == 1)
        return cancellaCodici(erogante, codes);
    if (modo != 0)
        return false;
    if (codes.isEmpty()) {
        m_ui.warning(QStringLiteral("Nessun percipiente selezionato!"), base::programTitle());
        return false;
    }
    return importa(erogante, codes, restrizione);
}

// After confirmation, deletes every row whose field starts with D from the selected employees'
// certifications. The rows are found by fiscal code, and the deletion runs in one transaction.
bool cls_CUD_2::cancellaCodici(int erogante, const QStringList& dipendenti) {
    if (!m_ui.confirm(QStringLiteral("Verranno cancellati tutti i modelli legati al codice "
                                     "fiscale dei percipienti selezionati.\r\nSi conferma "
                                     "l'operazione?"),
                      base::programTitle()))
        return false;
    try {
        db::Transaction transaction(m_working);
        QStringList fiscalCodes;
        // A code whose register query returns no valid value adds no fiscal code.
        for (const QString& code : dipendenti) {
            const QVariant cf = m_working.scalar(
                QStringLiteral("SELECT Cofi FROM z_AnaDP WHERE CodErogante = ? AND "
                               "CodDipendente = ?"),
                {erogante, code.toInt()});
            // The certifications carry the code in upper case (the suite's server compares
            // without case; ours do not).
            if (cf.isValid())
                fiscalCodes << db::nzText(cf).trimmed().toUpper();
        }
        const QString d = m_working.dialect().left(QStringLiteral("Campo"), 1);
        // Codes go 500 per DELETE to bound the number of placeholders: 1200 codes make statements
        // of 500, 500 and 200.
        for (qsizetype i = 0; i < fiscalCodes.size(); i += kGruppoCodici) {
            const QStringList group = fiscalCodes.mid(i, kGruppoCodici);
            QVariantList values{2017, erogante};
            for (const QString& cf : group)
                values << cf;
            m_working.execute(QStringLiteral("DELETE FROM MOD_CU WHERE Anno = ? AND "
                                             "CodErogante = ? AND CodFisc IN (") +
                                  db::markers(group.size()) + QStringLiteral(") AND ") + d +
                                  QStringLiteral(" = 'D' AND Tipo = 'C'"),
                              values);
        }
        transaction.commit();
        m_riuscita = true;
    } catch (const base::AppError& error) {
        base::reportError(m_ui, error, QStringLiteral("ImportaCULD"),
                          base::ModuleKind::ModuloDiClasse, QStringLiteral("cls_CUD_2"));
    }
    return false;
}

// The whole agent import runs again when the connection asks for a retry. m_conteggio is reset at
// each attempt, so a repeated run does not count twice.
bool cls_CUD_2::importa(int erogante, const QStringList& dipendenti, int restrizione) {
    return db::retryWhenAsked(m_working, [&] {
        m_conteggio = 0;
        return importaErogante(erogante, dipendenti, restrizione);
    });
}

// One transaction covers the whole agent. It deletes the selected employees' imported D rows,
// except DA, then loads the agent, orders the employees and imports each one. A counted error or a
// cancellation leaves it uncommitted, which takes back the deletions too.
bool cls_CUD_2::importaErogante(int erogante, QStringList dipendenti, int restrizione) {
    int errori = 0;
    try {
        db::Transaction transaction(m_working);
        db::lockAgent(m_working, erogante, m_ui, QStringLiteral("IMPORTAZIONE LAVORO DIPENDENTE"));
        const db::Dialect& d = m_working.dialect();
        for (qsizetype i = 0; i < dipendenti.size(); i += kGruppoCodici) {
            const QStringList group = dipendenti.mid(i, kGruppoCodici);
            QVariantList values{2017, erogante};
            for (const QString& code : group)
                values << code.toInt();
            // Only rows with Importa = 1 go, so rows with another Importa value and the DA rows
            // outlast the reimport.
            m_working.execute(
                QStringLiteral("DELETE FROM MOD_CU WHERE Anno = ? AND "
                               "CodErogante = ? AND CodDipendente IN (") +
                    db::markers(group.size()) + QStringLiteral(") AND Importa = 1 AND ") +
                    d.left(QStringLiteral("Campo"), 1) + QStringLiteral(" = 'D' AND ") +
                    d.left(QStringLiteral("Campo"), 2) + QStringLiteral(" <> 'DA' AND Tipo = 'C'"),
                values);
        }
        // Returning here, before the commit, leaves the deletions above uncommitted.
        if (!CaricaErogante(erogante)) {
            m_ui.warning(QStringLiteral("Impossibile importare!\r\n  Erogante: %1\r\nErogante "
                                        "non presente in anagrafica.")
                             .arg(erogante),
                         base::programTitle());
            return false;
        }
        if (m_stato.erogante.testo(QStringLiteral("Picf")).trimmed().isEmpty()) {
            m_ui.warning(QStringLiteral("Impossibile importare!\r\n  Erogante: %1\r\nMancanza "
                                        "codice fiscale erogante.")
                             .arg(erogante),
                         base::programTitle());
            return false;
        }
        // The progress maximum is the employee count plus one.
        m_ui.progressBegin(QStringLiteral("IMPORTAZIONE LAVORO DIPENDENTE"),
                           int(dipendenti.size()) + 1);
        selection::LivelliOrdinamento livelli;
        selection::OrdinaDipendenti ordinamento(m_working, m_ui, m_utente);
        // The selection goes back to the ordering as one joined fixed-width string. When the
        // ordering returns nothing, the employees keep their given order.
        const QString ordinati = ordinamento.esegui(
            {kTipoSelezioneLD, erogante, restrizione, dipendenti.join(QString()), true}, livelli);
        if (!ordinati.isEmpty())
            dipendenti = codiciFissi(ordinati, 5);
        // The ordering's work rows are done with: left to the commit, they would make the
        // ordering of another clerk under the same user wait for this whole import.
        m_working.execute(QStringLiteral("DELETE FROM W_Ordinamenti WHERE IDUtente = ?"),
                          {m_utente});
        // The sheets remembered here are forgotten after the loop and also on the error path.
        m_store.RicordaFogli(erogante);

        int step = 0;
        for (const QString& code : std::as_const(dipendenti)) {
            if (m_ui.cancelled())
                break;
            m_ui.progressStep(++step, QStringLiteral("Erogante: %1").arg(erogante));
            m_ui.processEvents();
            errori += importaDipendente(code.toInt(), restrizione);
        }
        // Errors that procedures recorded in the shared state, such as failed payroll loads, block
        // the commit like import errors.
        errori += m_stato.errori;
        m_store.DimenticaFogli();
        m_ui.progressEnd();
        if (m_ui.cancelled()) { // the transaction takes back every employee of the run
            m_conteggio = 0;
            m_ui.reportCancelled(0, 1);
            return false;
        }
        if (errori == 0)
            transaction.commit();
    } catch (const base::AppError& error) {
        m_store.DimenticaFogli();
        m_ui.progressEnd();
        ++errori;
        // On a requested retry the error is not reported; retryWhenAsked runs the import again.
        if (m_working.retryAsked())
            return false; // taken back; the import runs again
        base::reportError(m_ui, error, QStringLiteral("ImportaCULD"),
                          base::ModuleKind::ModuloDiClasse, QStringLiteral("cls_CUD_2"));
    }
    // An errored run without an exception also returns false for a retry when the connection asks
    // for one.
    if (errori != 0 && m_working.retryAsked())
        return false;
    return concludiImportazione(errori);
}

// With errors the count is reset and the user warned. Otherwise success is recorded, and the
// result is the user's answer about opening the sheet, so a declined answer returns false after a
// good import.
bool cls_CUD_2::concludiImportazione(int errori) {
    if (errori != 0) {
        m_conteggio = 0;
        m_ui.warning(QStringLiteral("Si sono verificati degli errori durante l'importazione!"
                                    "\rImportazione non eseguita."),
                     base::programTitle());
        return false;
    }
    m_riuscita = true;
    return chiediApertura();
}

bool cls_CUD_2::chiediApertura() {
    return m_ui.confirm(QStringLiteral("Sono stati inserite n.%1 comunicazioni.\r\nSi desidera "
                                       "aprire il quadro Lavoro Dipendente?")
                            .arg(m_conteggio),
                        base::programTitle());
}

// Imports one employee: one certification per Z_TabO1M row with a non-zero DP1065, then one from
// the employee's own payroll values. The errors are summed.
int cls_CUD_2::importaDipendente(int dipendente, int restrizione) {
    // Annotations are reset for each employee so that lines of the previous one are not carried
    // over.
    m_stato.AzzeraNote();
    if (!CaricaDatiPercipiente(restrizione, dipendente))
        return 0;
    m_note.VerificaNote(false);
    // The family and certificate rows are read once per agent, on the first employee that passes
    // the checks, and reused for the rest.
    if (!m_righeErogante) {
        m_righeErogante =
            RigheErogante{righePerDipendente(QStringLiteral("z_AnaFami"), QStringLiteral("Progr")),
                          righePerDipendente(QStringLiteral("Z_TabO1M"), QStringLiteral("Nuri"))};
    }
    const QList<RigaDati> famiglia = m_righeErogante->famiglie.value(dipendente);
    const QList<RigaDati> certificati = m_righeErogante->certificati.value(dipendente);

    CertificazioneLD certificazione(m_working, m_ui, m_stato, m_scrittore, m_anagrafica, m_note);
    int errori = 0;
    for (const RigaDati& riga : certificati) {
        if (riga.importo(QStringLiteral("DP1065")).isZero())
            continue;
        // The certificate's amounts replace the payroll ones for this certification only.
        CaricaDatiO1M(riga);
        errori += certificazione.ImportaPercipienteLD(famiglia, m_conteggio);
        // The employee is reloaded to restore the payroll values that CaricaDatiO1M overwrote. A
        // failed reload ends the employee with one extra error.
        if (!CaricaDatiPercipiente(restrizione, dipendente))
            return errori + 1;
        // Item 122 is set to E and item 150 cleared for the certifications that follow, before the
        // annotations are checked again.
        m_stato.valori.impostaTesto(122, QStringLiteral("E"));
        m_stato.valori.impostaTesto(150, QString());
        m_note.VerificaNote(false);
    }
    // The final certification uses the employee's own values and comes after all certificate rows.
    errori += certificazione.ImportaPercipienteLD(famiglia, m_conteggio);
    return errori;
}

// For each selected agent, writes only the DB000000 name row, in module 1, for each employee
// without one in the year. The name is the surname and first name in upper case.
bool cls_CUD_2::CreaCUVuoto(const QString& eroganti, const QString& dipendenti) {
    m_conteggio = 0;
    m_riuscita = false;
    const QStringList agents = codiciFissi(eroganti, 3);
    if (agents.isEmpty()) {
        m_ui.warning(QStringLiteral("Nessun erogante selezionato!"), base::programTitle());
        return false;
    }
    QStringList employees = codiciFissi(dipendenti, 5);
    // An empty employee selection is an error only with one agent. With several agents, every
    // employee in each agent's register is used.
    if (employees.isEmpty() && agents.size() == 1) {
        m_ui.warning(QStringLiteral("Nessun percipiente selezionato!"), base::programTitle());
        return false;
    }
    int errori = 0;
    for (const QString& agent : agents) {
        const int erogante = agent.toInt();
        try {
            db::Transaction transaction(m_working);
            if (!CaricaErogante(erogante))
                continue;
            QList<int> codes;
            if (agents.size() > 1) {
                codes = m_registro.keys();
                // The register keys are sorted so employees are written in code order.
                std::sort(codes.begin(), codes.end());
            } else {
                for (const QString& code : std::as_const(employees))
                    codes << code.toInt();
            }
            for (int code : std::as_const(codes)) {
                const auto it = m_registro.constFind(code);
                if (it == m_registro.constEnd())
                    continue;
                const QString cf = it->testo(QStringLiteral("Cofi")).trimmed().toUpper();
                const int esistenti =
                    m_working
                        .scalar(QStringLiteral("SELECT COUNT(*) AS C FROM MOD_CU WHERE Anno = ? "
                                               "AND CodErogante = ? AND Campo = 'DB000000' AND "
                                               "Tipo = 'C' AND CodFisc = ?"),
                                {2017, erogante, cf})
                        .toInt();
                // An employee whose fiscal code already has a DB000000 row is skipped, so a second
                // run creates nothing new.
                if (esistenti != 0)
                    continue;
                m_scrittore.azzeraErrori();
                m_scrittore.percipiente(cf, code);
                m_scrittore.scrivi(1, QStringLiteral("DB000000"),
                                   it->testo(QStringLiteral("Cogd")).trimmed().toUpper() +
                                       QStringLiteral(" ") +
                                       it->testo(QStringLiteral("Nomd")).trimmed().toUpper());
                // errori accumulates over agents, so once one agent counted an error no later
                // agent is committed.
                errori += m_scrittore.errori();
                // The employee is counted even when its write failed.
                ++m_conteggio;
            }
            if (errori == 0)
                transaction.commit();
        } catch (const base::AppError& error) {
            base::reportError(m_ui, error, QStringLiteral("CreaCUVuoto"),
                              base::ModuleKind::ModuloDiClasse, QStringLiteral("cls_CUD_2"));
            ++errori;
        }
    }
    return concludiImportazione(errori);
}

// Splits the selections (agents 3 characters, payees 5) and hands them to ImportazioneLA. The
// callback loads each agent without the employee register.
bool cls_CUD_2::ImportaCULA(const OpzioniLA& opzioni) {
    ImportazioneLA importazione(m_working, m_ui, m_stato, m_scrittore, m_anagrafica);
    ImportazioneLA::Opzioni o;
    o.eroganti = codiciFissi(opzioni.eroganti, 3);
    o.percipienti = codiciFissi(opzioni.percipienti, 5);
    o.codiceNonSoggette = opzioni.codiceNonSoggette;
    o.soloNomi = opzioni.soloNomi;
    o.ordinePerNome = opzioni.ordinePerNome;
    const bool ok = importazione.ImportaCULA(
        o, [this](int erogante) { return CaricaErogante(erogante, false); });
    m_conteggio = importazione.conteggio();
    m_riuscita = ok;
    return ok;
}

// Serves the three bulk deletions. After confirmation, deletes each quadro of the agent through
// the field store with noBis set, in one transaction. A store failure returns false without
// committing.
bool cls_CUD_2::cancellaQuadri(int erogante, const QStringList& quadri, const QString& domanda,
                               const QString& titolo, const QString& procedura) {
    if (!m_ui.confirm(domanda, titolo))
        return false;
    try {
        db::Transaction transaction(m_working);
        m_store.clearError();
        // The first quadro initialises the store, so `quadri` must not be empty; every caller
        // passes at least one.
        m_store.Init(quadri.first(), erogante);
        for (const QString& quadro : quadri) {
            store::DeleteSelectionCU d;
            d.quadro = quadro;
            d.noBis = true;
            m_store.Delete(erogante, d);
        }
        if (m_store.failed())
            return false;
        transaction.commit();
        return true;
    } catch (const base::AppError& error) {
        base::reportError(m_ui, error, procedura, base::ModuleKind::ModuloDiClasse,
                          QStringLiteral("cls_CUD_2"));
    }
    return false;
}

bool cls_CUD_2::CancellaCULA(int erogante) {
    return cancellaQuadri(erogante, {QStringLiteral("AU")},
                          QStringLiteral("Si desidera veramente cancellare tutte le "
                                         "comunicazioni\r\ndi Lavoro Autonomo per l'erogante "
                                         "selezionato?\r\nL'operazione non potrà essere "
                                         "annullata!"),
                          QStringLiteral("Eliminazione massiva LA"),
                          QStringLiteral("CancellaCULA"));
}

bool cls_CUD_2::CancellaCULD(int erogante) {
    return cancellaQuadri(
        erogante,
        {QStringLiteral("DB"), QStringLiteral("DC"), QStringLiteral("DN"), QStringLiteral("DF")},
        QStringLiteral("Si desidera veramente cancellare tutte le "
                       "comunicazioni\r\ndi Lavoro Dipendente per l'erogante "
                       "selezionato?\r\nL'operazione non potrà essere "
                       "annullata!"),
        QStringLiteral("Eliminazione massiva LD"), QStringLiteral("CancellaCULD"));
}

bool cls_CUD_2::CancellaCUAnagrafica(int erogante) {
    return cancellaQuadri(
        erogante,
        {QStringLiteral("DA"), QStringLiteral("DB"), QStringLiteral("DC"), QStringLiteral("DN"),
         QStringLiteral("DF"), QStringLiteral("AU")},
        QStringLiteral("Si desidera veramente cancellare tutti dati anagrafici\r\nper "
                       "l'erogante selezionato?\r\nVerranno eliminate anche tutte le "
                       "comunicazioni\r\nLavoro Dipendente e Autonomo ad essi "
                       "associate!\r\n\r\nL'operazione non potrà essere annullata!"),
        QStringLiteral("Eliminazione massiva Anagrafica"), QStringLiteral("CancellaCUAnagrafica"));
}

bool cls_CUD_2::FondiCULD(int erogante, const QString& codiciFiscali, bool tutti) {
    FusioneLD fusione(m_working, m_ui, m_store);
    // Fiscal codes arrive as 16-character fields and are trimmed, so a shorter code padded with
    // spaces becomes its plain value.
    QStringList codes = codiciFissi(codiciFiscali, 16);
    for (QString& cf : codes)
        cf = cf.trimmed();
    return fusione.FondiCULD(erogante, codes, tutti);
}

// For each agent, fills DC001047 and DC001048 from register columns s19 and s31 in every
// employee-income sheet that has DC001041 and lacks them. An agent is committed only when neither
// the store nor the writer reported an error.
bool cls_CUD_2::CompilaTipoRapporto(const QString& eroganti) {
    const QStringList agents = codiciFissi(eroganti, 3);
    m_ui.progressBegin(QStringLiteral("COMPILAZIONE AUTOMATICA"), int(agents.size()) + 1);
    bool ok = true;
    int step = 0;
    for (const QString& agent : agents) {
        const int erogante = agent.toInt();
        m_ui.progressStep(++step,
                          QStringLiteral("Erogante: %1").arg(erogante, 3, 10, QLatin1Char('0')));
        try {
            db::Transaction transaction(m_working);
            if (!CaricaErogante(erogante))
                continue;
            m_store.clearError();
            // The writer's error count is reset for each agent, so failures of one agent do not
            // block the next.
            m_scrittore.azzeraErrori();
            const QStringList codes = m_store.ListaCodFisc(QStringLiteral("LD"), erogante);
            for (const QString& cf : codes) {
                // Sheets are numbered from 1 to the payee's highest and are read one at a time.
                const int fogli = m_store.MaxFoglioLD(erogante, store::kTipoCU, cf);
                for (int k = 1; k <= fogli; ++k) {
                    store::SelectionCU s;
                    s.modulo = k;
                    s.codFisc = cf;
                    m_store.Init(QStringLiteral("LD"), erogante, s);
                    QHash<QString, QString> campi;
                    int dipendente = 0;
                    for (const store::FieldRow& row : m_store.Recordset()) {
                        campi.insert(row.campo, row.valore);
                        // The sheet's employee is the first non-zero code among its rows.
                        if (dipendente == 0)
                            dipendente = row.codDipendente;
                    }
                    if (campi.value(QStringLiteral("DC001041")).isEmpty())
                        continue;
                    // An employee missing from the register gives an empty row, so scrivi writes
                    // nothing for it.
                    const RigaDati registro = m_registro.value(dipendente);
                    m_scrittore.percipiente(cf, dipendente);
                    // A field that already exists is left as it is, even when its value is empty.
                    if (!campi.contains(QStringLiteral("DC001047")))
                        m_scrittore.scrivi(k, QStringLiteral("DC001047"),
                                           registro.testo(QStringLiteral("s19")));
                    if (!campi.contains(QStringLiteral("DC001048")))
                        m_scrittore.scrivi(k, QStringLiteral("DC001048"),
                                           registro.testo(QStringLiteral("s31")));
                }
            }
            if (m_store.failed() || m_scrittore.errori() != 0) {
                ok = false;
                continue;
            }
            transaction.commit();
        } catch (const base::AppError& error) {
            base::reportError(m_ui, error, QStringLiteral("CompilaTipoRapporto"),
                              base::ModuleKind::ModuloDiClasse, QStringLiteral("cls_CUD_2"));
            ok = false;
        }
    }
    m_ui.progressEnd();
    // The event is recorded only when every agent succeeded. It carries the first agent's code, or
    // 0 when none was selected.
    if (ok) {
        const QString testo =
            QStringLiteral("Compilazione automatica Tipo Rapporto Gestione Separata");
        QString dettaglio = testo;
        shell::RegistraEvento(m_working, m_ui, m_utente, m_working.databaseName(),
                              shell::kEventoModifica, agents.isEmpty() ? 0 : agents.first().toInt(),
                              0, testo, dettaglio, 0);
    }
    return ok;
}

} // namespace cu
