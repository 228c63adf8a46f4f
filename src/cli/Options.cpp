/*
 * Parses the arguments that follow a command name into valued options, flags and positional
 * arguments, and converts option text to integers and code lists. parse() walks the arguments once
 * and adds to the object's containers, so a second call adds to the results of the first. Callers
 * then read the results through has, value, flag, positional and intValue. Every error comes back
 * as false, with an Italian message meant for the usage text.
 */
#include "cli/Options.h"

namespace cli {

// Only these four names count as global. A command that meets one among its own arguments rejects
// it with a hint to move it before the command.
bool isGlobalOption(const QString& name) {
    return name == QLatin1String("data") || name == QLatin1String("server") ||
           name == QLatin1String("user") || name == QLatin1String("yes");
}

bool Options::parse(const QStringList& args, const QSet<QString>& withValue,
                    const QSet<QString>& flags, QString* error) {
    for (int i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Anything not starting with -- is positional, and a bare "--" is kept as a positional
        // argument itself. It does not end option parsing, so later --name arguments are still
        // options.
        if (!arg.startsWith(QLatin1String("--")) || arg == QLatin1String("--")) {
            m_positional << arg;
            continue;
        }
        QString name = arg.mid(2);
        QString inlineValue;
        // --name=value is split at the first '=', so --out=a=b gives the name out and the value
        // a=b.
        const qsizetype eq = name.indexOf(QLatin1Char('='));
        if (eq >= 0) {
            inlineValue = name.mid(eq + 1);
            name = name.left(eq);
        }
        // A valued option takes its inline value or else the next argument, whatever that looks
        // like, so "--agents --st" stores "--st" as the value. A repeated option keeps its last
        // value.
        if (withValue.contains(name)) {
            if (eq >= 0) {
                m_values.insert(name, inlineValue);
            } else if (i + 1 < args.size()) {
                m_values.insert(name, args[++i]);
            } else {
                *error = QStringLiteral("manca il valore dell'opzione --%1").arg(name);
                return false;
            }
        } else if (flags.contains(name) && eq < 0) {
            m_flags.insert(name);
        } else if (isGlobalOption(name)) {
            *error = QStringLiteral("--%1 è un'opzione globale e va scritta prima del comando: "
                                    "sostituto [opzioni globali] COMANDO [argomenti]")
                         .arg(name);
            return false;
        } else {
            *error = QStringLiteral("opzione sconosciuta: --%1").arg(name);
            return false;
        }
    }
    return true;
}

bool Options::intValue(const QString& name, int fallback, int* result, QString* error) const {
    if (!m_values.contains(name)) {
        *result = fallback;
        return true;
    }
    bool ok = false;
    // Surrounding spaces are tolerated. An empty string, a decimal or a number beyond int range
    // fails toInt.
    const int parsed = m_values.value(name).trimmed().toInt(&ok);
    if (!ok) {
        *error = QStringLiteral("--%1 vuole un numero intero").arg(name);
        return false;
    }
    *result = parsed;
    return true;
}

bool parseCodeList(const QString& text, int width, QList<int>* codes) {
    codes->clear();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return false;
    QStringList parts;
    // Commas take precedence. "1,,2" keeps the empty middle part, which then fails to parse and
    // rejects the whole list.
    if (trimmed.contains(QLatin1Char(','))) {
        parts = trimmed.split(QLatin1Char(','), Qt::KeepEmptyParts);
    } else if (trimmed.size() > width && trimmed.size() % width == 0) {
        for (qsizetype i = 0; i < trimmed.size(); i += width)
            parts << trimmed.mid(i, width);
    } else {
        parts << trimmed;
    }
    for (const QString& part : parts) {
        bool ok = false;
        const int code = part.trimmed().toInt(&ok);
        // A negative code or a non-number fails the whole call. Codes already appended stay in the
        // list, so the return value must be checked before the list is used.
        if (!ok || code < 0)
            return false;
        codes->append(code);
    }
    return true;
}

} // namespace cli
