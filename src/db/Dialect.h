#pragma once

#include "db/ColumnType.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace db {

enum class BackendType { Sqlite, Postgres };

// Renders what differs between backends. Values never pass through here: they are bound.
// Only expressions built from code constants and column names are given to these functions.
class Dialect {
public:
    virtual ~Dialect() = default;

    virtual BackendType type() const = 0;

    // The name of `table` of database `database`, as seen from a connection whose own
    // database is `ownDatabase`.
    virtual QString qualified(const QString& ownDatabase, const QString& database,
                              const QString& table) const = 0;

    virtual QString left(const QString& expr, int count) const = 0;
    // A test that `column` begins with `code`, with markers for the values prefixValues gives.
    // On the server a field code (capitals and digits) is a range of codes, which an index of
    // the column answers, where a cut of its first letters is read from every row; the
    // embedded engine keeps the cut its planner figures are seeded for.
    virtual QString startsWith(const QString& column, const QString& code) const;
    virtual QVariantList prefixValues(const QString& code) const;
    QString substring(const QString& expr, int start, int count) const;
    QString substringFrom(const QString& expr, int start) const;
    QString concat(const QStringList& parts) const;
    QString isNull(const QString& expr, const QString& defaultExpr) const;
    // A whole number written with `width` digits and leading zeros.
    virtual QString zeroPadded(const QString& intExpr, int width) const = 0;
    virtual QString year(const QString& dateExpr) const = 0;
    QString limit(int rows) const;

    virtual QString beginTransaction() const = 0;
    virtual QString columnType(ColumnType type) const = 0;

    // The statement that carries out one of the suite's stored procedures on our backends,
    // with one "?" placeholder per argument.
    QString procedureCall(const QString& ownDatabase, const QString& procedure,
                          int argumentCount) const;

    static std::unique_ptr<Dialect> create(BackendType type);
};

class SqliteDialect : public Dialect {
public:
    BackendType type() const override { return BackendType::Sqlite; }
    QString qualified(const QString& ownDatabase, const QString& database,
                      const QString& table) const override;
    QString left(const QString& expr, int count) const override;
    QString zeroPadded(const QString& intExpr, int width) const override;
    QString year(const QString& dateExpr) const override;
    QString beginTransaction() const override;
    QString columnType(ColumnType type) const override;
};

class PostgresDialect : public Dialect {
public:
    BackendType type() const override { return BackendType::Postgres; }
    QString qualified(const QString& ownDatabase, const QString& database,
                      const QString& table) const override;
    QString left(const QString& expr, int count) const override;
    QString startsWith(const QString& column, const QString& code) const override;
    QVariantList prefixValues(const QString& code) const override;
    QString zeroPadded(const QString& intExpr, int width) const override;
    QString year(const QString& dateExpr) const override;
    QString beginTransaction() const override;
    QString columnType(ColumnType type) const override;
};

} // namespace db
