/*
 * Adds sheets to the 770 quadri filled sheet by sheet, and for SS fills the first row from the
 * agent's stored ST and SV rows. NuovoFoglio asks where the sheet goes, then in one transaction
 * makes room when inserting at the current position and creates the sheet by its first field.
 * Afterwards it reloads the sheet list, shows the new sheet and reloads the cells. CalcolaValori
 * sums stored amounts by column and types them into the shown sheet's cells, leaving saving to the
 * clerk.
 */
#include "editors/QuadriFogli770.h"

#include "base/ItalianFormat.h"
#include "base/Ui.h"
#include "db/Connection.h"
#include "store/clsDati.h"

#include <QSqlQuery>

namespace editors {

QuadroFogli770::QuadroFogli770(const ContestoEditor& contesto, const QString& quadro,
                               bool accodaSoltanto)
    : Editor770(contesto, {quadro, quadro, QString(), false, QStringLiteral("Quadro") + quadro}),
      m_accodaSoltanto(accodaSoltanto) {}

bool QuadroFogli770::NuovoFoglio() {
    // Nothing is added while editing is under way.
    if (m_inModifica)
        return false;
    int posizione = 0; // 0: after the last sheet
    if (m_accodaSoltanto) {
        if (!m_ctx.ui.confirm(QStringLiteral("Si desidera inserire un nuovo foglio?") +
                                  QLatin1Char('\n') +
                                  QStringLiteral("Il foglio verrà accodato all'ultimo foglio "
                                                 "presente."),
                              didascalia()))
            return false;
    } else {
        const base::Ui::Answer risposta = m_ctx.ui.message(
            QStringLiteral("Si desidera inserire un foglio nella posizione corrente?") +
                QLatin1Char('\n') +
                QStringLiteral("Rispondendo [No] il foglio verrà accodato all'ultimo foglio "
                               "presente."),
            base::Ui::Icon::Question, base::Ui::Buttons::YesNoCancel, didascalia());
        if (risposta == base::Ui::Answer::Cancel)
            return false;
        // When no sheet is shown foglioCorrente gives 0, so even a Yes leaves posizione at 0 and
        // the sheet goes after the last one.
        if (risposta == base::Ui::Answer::Yes)
            posizione = foglioCorrente();
    }
    // The sheet exists by its first field, empty until the clerk fills it.
    const QStringList campi = m_griglia->campiInOrdine({m_def.quadro});
    int nuovo = 0;
    // An empty field list skips the transaction; any false return inside counts the insertion as
    // failed.
    const bool riuscito = !campi.isEmpty() && inTransazione([&](store::clsDati& dati) {
        if (posizione > 0 && !dati.InserisciRecord(m_ctx.erogante, m_def.quadro, posizione))
            return false;
        // Appending after sheets up to 3 gives sheet 4; inserting at position 2 gives sheet 2,
        // after InserisciRecord has made room for it.
        nuovo = posizione > 0 ? posizione : dati.MaxFoglio(m_def.quadro, m_ctx.erogante) + 1;
        store::FieldValue testa;
        testa.campo = campi.first();
        // The new sheet's first record carries only the field code, with no value.
        return !dati.failed() && dati.NuovoFoglio(m_ctx.erogante, nuovo, testa) >= 1;
    });
    if (!riuscito) {
        m_ctx.ui.critical(kInserimentoNonRiuscito, didascalia());
        return false;
    }
    // The list is reloaded before mostra, so the new sheet number is already in it.
    CaricaListaFogli();
    m_elenco.mostra(nuovo);
    ricarica();
    return true;
}

bool QuadroSS::CalcolaValori() {
    // A shown sheet is needed: the sums go into its cells.
    if (foglioCorrente() <= 0 ||
        !m_ctx.ui.confirm(QStringLiteral("Si desidera calcolare i valori in automatico?"),
                          didascalia()))
        return false;
    base::Importo sezioneI, sezioneII, comunale, interessi;
    try {
        const db::Dialect& d = m_ctx.working.dialect();
        // Rows of the agent for the year with an empty Tipo whose field code begins with ST or SV;
        // the prefix test comes from the dialect so the query fits the database in use.
        QSqlQuery q = m_ctx.working.query(
            QStringLiteral("SELECT Campo, Bis, Valore FROM MOD_770 WHERE CodErogante = ? AND "
                           "Anno = ? AND Tipo = ? AND ") +
                d.left(QStringLiteral("Campo"), 2) + QStringLiteral(" IN (?, ?)"),
            {m_ctx.erogante, store::kAnno, QString(), QStringLiteral("ST"), QStringLiteral("SV")});
        while (q.next()) {
            const QString campo = q.value(0).toString();
            // mid(5) below takes the last three characters as the column, so codes of any other
            // length are skipped.
            if (campo.size() != 8)
                continue;
            const QString colonna = campo.mid(5);
            // A value that does not parse counts as zero.
            const base::Importo importo =
                base::parseNumberText(q.value(2).toString()).value_or(base::Importo{});
            if (colonna == QLatin1String("008"))
                interessi += importo;
            else if (colonna != QLatin1String("002"))
                continue;
            else if (campo.startsWith(QLatin1String("SV")))
                comunale += importo;
            else if (q.value(1).toInt() < 14)
                sezioneI += importo;
            else
                sezioneII += importo;
        }
    } catch (const std::exception& errore) {
        segnalaErrore(errore, QStringLiteral("CalcolaValori"));
        return false;
    }
    // Editing begins before the cells are written, so the sums go in as typed changes the clerk
    // still has to save.
    Modifica();
    const std::pair<const char*, base::Importo> valori[] = {{"SS001001", sezioneI},
                                                            {"SS001002", sezioneII},
                                                            {"SS001003", comunale},
                                                            {"SS001004", interessi}};
    for (const auto& [campo, importo] : valori) {
        const int indice = m_griglia->indiceDi(QString::fromLatin1(campo));
        // A code with no cell in the grid is skipped.
        if (indice >= 0)
            testoDigitato(indice, base::toItalianAmount(importo));
    }
    return true;
}

} // namespace editors
