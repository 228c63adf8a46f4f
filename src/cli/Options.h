#pragma once

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace cli {

// The options of one command: "--name value" pairs, "--flag" switches and positional
// arguments. Which names take a value is declared, so that a value is never taken for a
// positional argument or the other way round.
class Options {
public:
    // Parses `args`; `withValue` and `flags` list the accepted names (without "--").
    // Returns false and sets `error` for an unknown option or a missing value.
    bool parse(const QStringList& args, const QSet<QString>& withValue, const QSet<QString>& flags,
               QString* error);

    bool has(const QString& name) const {
        return m_values.contains(name) || m_flags.contains(name);
    }
    QString value(const QString& name, const QString& fallback = {}) const {
        return m_values.value(name, fallback);
    }
    bool flag(const QString& name) const { return m_flags.contains(name); }
    const QStringList& positional() const { return m_positional; }

    // An integer option; false with `error` set when it is given and not a whole number.
    bool intValue(const QString& name, int fallback, int* result, QString* error) const;

private:
    QMap<QString, QString> m_values;
    QSet<QString> m_flags;
    QStringList m_positional;
};

// The options given before the command ("data" for --data): a command that meets one among
// its own arguments says where it goes.
bool isGlobalOption(const QString& name);

// Splits a code list given comma-separated ("1,2,30") or as the fixed-width concatenated
// codes the system uses ("001002030" with width 3). Returns false for anything else.
bool parseCodeList(const QString& text, int width, QList<int>* codes);

} // namespace cli
