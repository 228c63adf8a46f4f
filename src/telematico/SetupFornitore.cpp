/*
 * Reads the software-house setup row from the general database and picks the supplier of record A.
 * read tries up to three queries in turn and stops at the first that returns a row, copying st1
 * with its nullness, st3 and the o9 flag. chooseFornitore then takes the fiscal code from st3,
 * else from the intermediary, else from the agent, upper-cased and cut to 16 characters.
 */
#include "telematico/SetupFornitore.h"

#include "db/Connection.h"
#include "db/DatabaseNames.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace telematico {

namespace {

// A column absent from the result reads as a null QVariant, so it is reported as null instead of
// failing.
QString column(const QSqlQuery& q, const char* name, bool* isNull = nullptr) {
    const int index = q.record().indexOf(QString::fromLatin1(name));
    const QVariant value = index < 0 ? QVariant() : q.value(index);
    if (isNull)
        *isNull = value.isNull();
    return db::nzText(value);
}

// Any non-empty text other than 0 or false counts as set, case-insensitively. "1" and " TRUE " are
// true; "", " 0 " and "False" are false.
bool isTrue(const QString& text) {
    const QString t = text.trimmed().toLower();
    return !t.isEmpty() && t != QLatin1String("0") && t != QLatin1String("false");
}

} // namespace

SetupFornitore SetupFornitore::read(db::Connection& general, int user) {
    const QString table = general.table(db::names::Generale, QStringLiteral("A_GlobSetup"));
    const QString dialectNull = QStringLiteral("''");
    const db::Dialect& d = general.dialect();
    // The user's row qualifies only if st1, st2 or st3 is non-empty. The dialect maps null to ''
    // so that null and empty compare alike.
    const QString withSupplier =
        QStringLiteral(" AND ((") + d.isNull(QStringLiteral("st1"), dialectNull) +
        QStringLiteral(" <> '') OR (") + d.isNull(QStringLiteral("st2"), dialectNull) +
        QStringLiteral(" <> '') OR (") + d.isNull(QStringLiteral("st3"), dialectNull) +
        QStringLiteral(" <> ''))");
    struct Attempt {
        QString sql;
        QVariantList values;
    };
    QList<Attempt> attempts;
    // A user of 0 or below skips the personal query and starts from the row with ID 0.
    if (user > 0)
        attempts << Attempt{QStringLiteral("SELECT * FROM ") + table +
                                QStringLiteral(" WHERE ID = ?") + withSupplier,
                            {user}};
    attempts << Attempt{QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ID = 0"),
                        {}};
    // The last attempt takes the row with the lowest ID, whatever its contents.
    attempts << Attempt{QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY ID ") +
                            d.limit(1),
                        {}};
    SetupFornitore setup;
    for (const Attempt& attempt : attempts) {
        QSqlQuery q = general.query(attempt.sql, attempt.values);
        if (!q.next())
            continue;
        setup.found = true;
        setup.st1 = column(q, "st1", &setup.st1IsNull);
        setup.st3 = column(q, "st3");
        setup.o9 = isTrue(column(q, "o9"));
        break;
    }
    return setup;
}

Fornitore chooseFornitore(const SetupFornitore& setup, const QString& intermediaryCf,
                          const QString& agentCf) {
    Fornitore fornitore;
    if (!setup.st3.trimmed().isEmpty()) {
        fornitore.codiceFiscale = setup.st3.trimmed().toUpper().left(16);
        // A null st1 gives type 10. A numeric st1 is zero-padded to two digits, so "1" gives "01";
        // any other st1 is cut to two characters and upper-cased, so "ab" gives "AB".
        const QString tipo = setup.st1IsNull ? QStringLiteral("10") : setup.st1.trimmed();
        bool numeric = false;
        const int n = tipo.left(2).toInt(&numeric);
        fornitore.tipo =
            numeric ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : tipo.left(2).toUpper();
        fornitore.found = true;
    } else if (!intermediaryCf.trimmed().isEmpty()) {
        fornitore.tipo = QStringLiteral("10");
        fornitore.codiceFiscale = intermediaryCf.trimmed().toUpper().left(16);
        fornitore.found = true;
    } else if (!agentCf.trimmed().isEmpty()) {
        fornitore.tipo = QStringLiteral("01");
        fornitore.codiceFiscale = agentCf.trimmed().toUpper().left(16);
        fornitore.found = true;
    }
    // When all three sources are blank, found stays false.
    return fornitore;
}

} // namespace telematico
