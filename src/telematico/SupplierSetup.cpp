/*
 * Loads the software-house setup row from the general database and derives the supplier of record
 * A from it. read tries the user's row with supplier data, then the row with ID 0, then the lowest
 * ID, and copies st1 with its nullness, st3 and o9 from the first row it finds. chooseSupplier
 * prefers st3, then the intermediary's fiscal code, then the agent's, upper-casing each and
 * cutting it to 16 characters.
 */
#include "telematico/SupplierSetup.h"

#include "db/Connection.h"
#include "db/DatabaseNames.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace telematico {

namespace {

// A column missing from the row is read as a null value instead of raising an error.
QString column(const QSqlQuery& q, const char* name, bool* isNull = nullptr) {
    const int index = q.record().indexOf(QString::fromLatin1(name));
    const QVariant value = index < 0 ? QVariant() : q.value(index);
    if (isNull)
        *isNull = value.isNull();
    return db::nzText(value);
}

// Case and surrounding spaces are ignored. Only empty text, "0" and "false" read as false, so "N"
// reads as true.
bool isTrue(const QString& text) {
    const QString t = text.trimmed().toLower();
    return !t.isEmpty() && t != QLatin1String("0") && t != QLatin1String("false");
}

} // namespace

SupplierSetup SupplierSetup::read(db::Connection& general, int user) {
    const QString table = general.table(db::names::Generale, QStringLiteral("A_GlobSetup"));
    const QString dialectNull = QStringLiteral("''");
    const db::Dialect& d = general.dialect();
    // Null columns become '' through the dialect, so a user's row passes only when at least one of
    // st1, st2 or st3 holds text.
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
    // No personal attempt is made for a user of 0 or below.
    if (user > 0)
        attempts << Attempt{QStringLiteral("SELECT * FROM ") + table +
                                QStringLiteral(" WHERE ID = ?") + withSupplier,
                            {user}};
    attempts << Attempt{QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE ID = 0"),
                        {}};
    // The fallback takes whichever row has the lowest ID.
    attempts << Attempt{QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" ORDER BY ID ") +
                            d.limit(1),
                        {}};
    SupplierSetup setup;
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

Supplier chooseSupplier(const SupplierSetup& setup, const QString& intermediaryCf,
                        const QString& agentCf) {
    Supplier supplier;
    if (!setup.st3.trimmed().isEmpty()) {
        supplier.fiscalCode = setup.st3.trimmed().toUpper().left(16);
        // With st1 null the type is 10. A numeric st1 is zero-padded, so "7" gives "07"; a
        // non-numeric st1 keeps two characters upper-cased, so "x1" gives "X1".
        const QString type = setup.st1IsNull ? QStringLiteral("10") : setup.st1.trimmed();
        bool numeric = false;
        const int n = type.left(2).toInt(&numeric);
        supplier.type =
            numeric ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : type.left(2).toUpper();
        supplier.found = true;
    } else if (!intermediaryCf.trimmed().isEmpty()) {
        supplier.type = QStringLiteral("10");
        supplier.fiscalCode = intermediaryCf.trimmed().toUpper().left(16);
        supplier.found = true;
    } else if (!agentCf.trimmed().isEmpty()) {
        supplier.type = QStringLiteral("01");
        supplier.fiscalCode = agentCf.trimmed().toUpper().left(16);
        supplier.found = true;
    }
    // When every source is blank, found is false and the type keeps its default.
    return supplier;
}

} // namespace telematico
