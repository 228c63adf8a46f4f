/*
 * Defines the cf check and cf compute commands for codici fiscali. check prints valido or non
 * valido on standard output and gives the reason on the Ui as a warning. compute checks its five
 * positional arguments in order and stops at the first bad one. It then looks up the municipality
 * code in the general database's register and prints the computed code. Both commands exit with
 * failure on rejection, so a script can test the status.
 */
#include "cli/Commands.h"

#include "base/Dates.h"
#include "base/ErrorReport.h"
#include "db/DatabaseNames.h"
#include "editors/CodiceFiscale.h"
#include "editors/RegistroComuni.h"

#include <QRegularExpression>
#include <optional>

namespace cli {

namespace {

const QString kCheck = QStringLiteral("cf check CODE");
const QString kCompute = QStringLiteral("cf compute SURNAME NAME DD/MM/YYYY SEX MUNICIPALITY_CODE");

int controlla(CommandContext& context) {
    // Exactly one argument, the code to check; no options are parsed.
    if (context.args.size() != 1)
        return context.usage(QStringLiteral("cf check vuole un codice"), kCheck);
    const QString motivo = editors::CodiceFiscale::motivoNonValido(context.args.first());
    const bool valido = motivo.isEmpty();
    context.out << (valido ? "valido" : "non valido") << '\n';
    // Flushing before the warning keeps the verdict on standard output ahead of the reason on
    // standard error when both go to one terminal.
    context.out.flush();
    if (!valido)
        context.ui.warning(QStringLiteral("Codice non valido: ") + motivo,
                           QStringLiteral("Controllo codice fiscale"));
    return valido ? kSuccess : kFailure;
}

// Whether the general database's register holds the municipality code; nothing when the
// register cannot be read (already reported).
std::optional<bool> comuneRegistrato(CommandContext& context, const QString& codice) {
    auto general = context.open(db::names::Generale);
    if (!general)
        return std::nullopt;
    // A register lookup error is reported with this module's name and becomes nothing. calcola
    // turns that into failure without a second message.
    try {
        return editors::codiceComuneRegistrato(*general, codice);
    } catch (const base::AppError& error) {
        base::reportError(context.ui, error, QStringLiteral("calcola"), base::ModuleKind::Modulo,
                          QStringLiteral("CfCommands"));
        return std::nullopt;
    }
}

int calcola(CommandContext& context) {
    if (context.args.size() != 5)
        return context.usage(QStringLiteral("cf compute vuole cinque argomenti"), kCompute);
    const QString& cognome = context.args[0];
    const QString& nome = context.args[1];
    // Sex and municipality are trimmed and upper-cased, so " f " and "a123" are accepted. Surname
    // and name are passed on unchanged.
    const QString sesso = context.args[3].trimmed().toUpper();
    const QString comune = context.args[4].trimmed().toUpper();
    const std::optional<QDate> nascita = base::parseDate(context.args[2]);
    const QString titolo = QStringLiteral("Calcolo codice fiscale");
    // Each rejection shows a warning under the same title and returns kFailure, converted to int
    // to match the return type of calcola.
    auto rifiuta = [&](const char* messaggio) {
        context.ui.warning(QString::fromUtf8(messaggio), titolo);
        return int(kFailure);
    };
    // Checks run in argument order: names, date, sex, municipality format, register. Only the
    // first error is reported.
    if (cognome.trimmed().isEmpty() || nome.trimmed().isEmpty())
        return rifiuta("Errore in Cognome o Nome!");
    if (!nascita)
        return rifiuta("Errore in data di nascita!");
    if (sesso != QLatin1String("M") && sesso != QLatin1String("F"))
        return rifiuta("Errore in sesso!");
    // A municipality code is one letter and three digits, such as A123. The format is checked
    // before the database is opened.
    static const QRegularExpression codiceComune(QStringLiteral("^[A-Z][0-9]{3}$"));
    if (!codiceComune.match(comune).hasMatch())
        return rifiuta("Errore in Comune o provincia di nascita!");
    const std::optional<bool> registrato = comuneRegistrato(context, comune);
    if (!registrato)
        return kFailure;
    // A well-formed code that is missing from the register gets the same message as a malformed
    // one.
    if (!*registrato)
        return rifiuta("Errore in Comune o provincia di nascita!");
    context.out << editors::CodiceFiscale::calcola(cognome, nome, *nascita, sesso, comune) << '\n';
    return kSuccess;
}

} // namespace

void appendCfCommands(QList<Command>& commands) {
    commands << Command{QStringLiteral("cf check"), kCheck,
                        QStringLiteral("controlla un codice fiscale o una partita IVA; il motivo "
                                       "del rifiuto va sullo standard error"),
                        &controlla};
    commands << Command{QStringLiteral("cf compute"), kCompute,
                        QStringLiteral("calcola il codice fiscale dai dati anagrafici; il comune "
                                       "deve essere nel registro dei comuni"),
                        &calcola};
}

} // namespace cli
