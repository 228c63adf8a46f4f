#include "cli/Commands.h"

#include "base/Dates.h"
#include "editors/CodiceFiscale.h"

#include <QRegularExpression>

namespace cli {

namespace {

const QString kCheck = QStringLiteral("cf check CODE");
const QString kCompute = QStringLiteral("cf compute SURNAME NAME DD/MM/YYYY SEX MUNICIPALITY_CODE");

int controlla(CommandContext& context) {
    if (context.args.size() != 1)
        return context.usage(QStringLiteral("cf check vuole un codice"), kCheck);
    const bool valido = editors::CodiceFiscale::controllo(context.args.first());
    context.out << (valido ? "valido" : "non valido") << '\n';
    return valido ? kSuccess : kFailure;
}

int calcola(CommandContext& context) {
    if (context.args.size() != 5)
        return context.usage(QStringLiteral("cf compute vuole cinque argomenti"), kCompute);
    const QString& cognome = context.args[0];
    const QString& nome = context.args[1];
    const QString sesso = context.args[3].trimmed().toUpper();
    const QString comune = context.args[4].trimmed().toUpper();
    const std::optional<QDate> nascita = base::parseDate(context.args[2]);
    const QString titolo = QStringLiteral("Calcolo codice fiscale");
    auto rifiuta = [&](const char* messaggio) {
        context.ui.warning(QString::fromUtf8(messaggio), titolo);
        return int(kFailure);
    };
    if (cognome.trimmed().isEmpty() || nome.trimmed().isEmpty())
        return rifiuta("Errore in Cognome o Nome!");
    if (!nascita)
        return rifiuta("Errore in data di nascita!");
    if (sesso != QLatin1String("M") && sesso != QLatin1String("F"))
        return rifiuta("Errore in sesso!");
    static const QRegularExpression codiceComune(QStringLiteral("^[A-Z][0-9]{3}$"));
    if (!codiceComune.match(comune).hasMatch())
        return rifiuta("Errore in Comune o provincia di nascita!");
    context.out << editors::CodiceFiscale::calcola(cognome, nome, *nascita, sesso, comune) << '\n';
    return kSuccess;
}

} // namespace

void appendCfCommands(QList<Command>& commands) {
    commands << Command{QStringLiteral("cf check"), kCheck,
                        QStringLiteral("controlla il carattere di controllo di un codice fiscale "
                                       "o di una partita IVA"),
                        &controlla};
    commands << Command{QStringLiteral("cf compute"), kCompute,
                        QStringLiteral("calcola il codice fiscale dai dati anagrafici"), &calcola};
}

} // namespace cli
